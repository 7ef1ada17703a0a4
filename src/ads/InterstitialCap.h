#pragma once
// When a full-screen ad may interrupt the player: only at a break in play, the places the
// rules name (by default the way out of a finished game's game-over card), at most once per
// finished game; none before the player's first drop of the session, and at most one per
// `Rules::seconds` of real time. Rewarded videos are the player's own choice and never pass
// through here.
//
// | request                     | refused when                                              |
// |-----------------------------|-----------------------------------------------------------|
// | from a place                | the place is no break; no game ended since the last       |
// |                             | request at a break (onePerFinishedGame); the timing below |
// | naming no place (the bare   | the timing: before the first drop (afterFirstDrop), or    |
// | facade operation)           | within `seconds` of the last interstitial let through     |
//
// A request at a break uses up its game's break even when the timing then refuses it: the
// break is over, and the next place that asks is not one. The window outlasts the session: the
// last interstitial of an earlier one (CarryOver) holds the first requests of this one too.
#include <optional>
#include <set>

#include "ads/AdPlace.h"

namespace ads {

class InterstitialCap {
 public:
  // Authored in the ad configuration; the defaults hold where it says nothing.
  struct Rules {
    double seconds = 120;
    bool afterFirstDrop = true;
    std::set<AdPlace> places{AdPlace::GameOver};
    bool onePerFinishedGame = true;

    bool operator==(const Rules&) const = default;
  };

  enum class Verdict { Admitted, NotABreak, BreakUsed, Capped };

  // The player has dropped a brick (or made a move) in this session.
  void PlayerDropped() { dropped_ = true; }
  // A game has ended: its break may bring one interstitial.
  void GameFinished() { breakOpen_ = true; }
  // Admitted lets an interstitial through and starts the next window at `now`; any other
  // verdict refuses it, saying why.
  Verdict Admit(const Rules& rules, double now, std::optional<AdPlace> place);
  bool CarriedOver() const { return carriedOver_; }
  // Once a session, before its first request at `now`: an earlier session let its last
  // interstitial through `secondsAgo` before (none when absent; a clock set back below it
  // counts as just now, so that it never lifts the cap).
  void CarryOver(double now, std::optional<double> secondsAgo);

 private:
  Verdict AdmitAt(const Rules& rules, AdPlace place);
  Verdict AdmitInTime(const Rules& rules, double now);

  bool dropped_ = false;
  bool breakOpen_ = false;
  std::optional<double> lastAdmitted_;
  bool carriedOver_ = false;
};

}  // namespace ads
