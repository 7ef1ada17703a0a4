#pragma once
// A player's progress as one JSON text, to move it to another device: the stored keys that
// make it (the progress record with coins, owned and worn themes and unlocked modes; the tool
// stocks; quests; records; the daily reward's streak; what was taught) and the best score of
// every game mode. What belongs to this device alone stays: its window, sound, ranking server
// and identity, clocks of ads and the wheel, boards in progress.
//
// Restore replaces this device's progress with a snapshot's in one settings transaction, all
// or nothing, and reads the progress record again; a text that is not a snapshot changes
// nothing.
#include <optional>
#include <span>
#include <string>

#include "progress/StoredKeys.h"

namespace platform {
class Context;
}

namespace tumblor {

class ProgressSnapshot {
 public:
  ProgressSnapshot() = delete;
  static constexpr int kVersion = 1;

  // The keys a snapshot carries.
  static std::span<const StoredKey* const> Keys();
  static std::string Take(platform::Context& run);
  // False, with nothing changed, when `text` is not a snapshot this build reads.
  static bool Restore(platform::Context& run, const std::string& text);
  // The best of the game state stored under `key`, when the key holds one.
  static std::optional<int> StoredBest(platform::Context& run, const std::string& key);
};

}  // namespace tumblor
