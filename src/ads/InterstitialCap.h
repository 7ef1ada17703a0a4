#pragma once
// How often a full-screen ad may interrupt the player: none before the player's first drop of
// the session, then at most one per `Rules::seconds` of real time. Rewarded videos are the
// player's own choice and never pass through here.
#include <optional>

namespace ads {

class InterstitialCap {
 public:
  // Authored in the ad configuration; the defaults hold where it says nothing.
  struct Rules {
    double seconds = 120;
    bool afterFirstDrop = true;
  };

  // The player has dropped a brick (or made a move) in this session.
  void PlayerDropped() { dropped_ = true; }
  // True lets an interstitial through and starts the next window at `now`; false refuses it.
  bool Admit(const Rules& rules, double now);

 private:
  bool dropped_ = false;
  std::optional<double> lastAdmitted_;
};

}  // namespace ads
