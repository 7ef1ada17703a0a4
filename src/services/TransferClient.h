#pragma once
// The ranking server's transfer codes, as the game asks for them: a code made for this
// player's progress snapshot, and a code redeemed for another's snapshot and identity. Each
// call answers once, on the main thread, with what the menu's dialog needs to tell the player.
#include <cstdint>
#include <functional>
#include <string>

namespace tumblor {

class PlayGamesServerClient;

class TransferClient {
 public:
  enum class Outcome {
    Done,
    NotRegistered,  // this device has no ranking identity yet (its registration is under way)
    Offline,        // no answer, or the server failed
    Unknown,        // no such code: mistyped
    Used,
    Expired,
    Limited,        // too many tries: wait `retryAfter` seconds
    Refused,        // any other refusal (logged with the server's reason)
  };
  struct Answer {
    Outcome outcome = Outcome::Offline;
    std::string code, expiresAt;  // a code made; expiresAt as "2027-01-05T19:40:00Z"
    std::int64_t playerId = 0;    // a code redeemed: its identity and snapshot
    std::string token, snapshot;
    int retryAfter = 0;
  };
  using Done = std::function<void(const Answer&)>;

  TransferClient() = delete;
  static void Make(PlayGamesServerClient& server, const std::string& snapshot, Done done);
  // `code` as the keypad made it: 8 characters of the alphabet.
  static void Redeem(PlayGamesServerClient& server, const std::string& code, Done done);
};

}  // namespace tumblor
