#pragma once
// Every key the game keeps in the settings store, in one table: the type of its value, what
// an absent or invalid value reads as, the values that count as valid, and the layer that
// writes it. Reads go through here, so a value that no build of the game wrote (edited by
// hand, or from a damaged store) never reaches the game: it reads as its default, or as the
// nearest valid number where a number is plainly too large or too small, and the log gets
// one warning naming the key (once per run and key).
//
// The progress record ("UserProgress") and the saved game states (under their game ids) are
// JSON texts that their own readers check member by member.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "platform/LocalClock.h"

namespace platform {
class Context;
}

namespace tumblor {

// One stored key: the type of its value, what an absent or invalid value reads as, the values
// that count as valid, and the layer that writes it.
struct StoredKey {
  enum class Type { Integer, Text };
  // What a valid text looks like.
  enum class Format { Any, Date, Ticks, ServerUrl };
  // What an integer outside [min, max] reads as.
  enum class OutOfRange { Nearest, Default };

  const char* name;
  Type type;
  const char* owner;
  int defaultValue = 0;
  int min = 0, max = INT32_MAX;
  OutOfRange outOfRange = OutOfRange::Nearest;
  Format format = Format::Any;
  bool writesDefault = false;  // an absent key is written with its default on first read

  // Makers for the table's rows.
  // A count that starts at 0 and only grows.
  static constexpr StoredKey Count(const char* name, const char* owner) {
    return {.name = name, .type = Type::Integer, .owner = owner};
  }
  // A stock of power-ups: 2 when first read, written at once.
  static constexpr StoredKey Stock(const char* name, const char* owner) {
    return {.name = name, .type = Type::Integer, .owner = owner, .defaultValue = 2, .writesDefault = true};
  }
  // One of the integers 0..max; anything else reads as the default.
  static constexpr StoredKey Choice(const char* name, const char* owner, int defaultValue, int max) {
    return {.name = name, .type = Type::Integer, .owner = owner, .defaultValue = defaultValue, .max = max,
            .outOfRange = OutOfRange::Default};
  }
  static constexpr StoredKey Text(const char* name, const char* owner, Format format = Format::Any) {
    return {.name = name, .type = Type::Text, .owner = owner, .format = format};
  }
};

class StoredKeys {
 public:
  // ---- The table ---------------------------------------------------------------------------
  // Quest progress and claimed marks.
  static constexpr StoredKey CompleteAllQuest = StoredKey::Count("CompleteAllQuest", "meta");
  static constexpr StoredKey Complete1SpinQuest = StoredKey::Count("Complete1SpinQuest", "meta");
  static constexpr StoredKey Reach512Quest = StoredKey::Count("Reach512Quest", "game");
  static constexpr StoredKey Merge250BlockQuest = StoredKey::Count("Merge250BlockQuest", "game");
  static constexpr StoredKey UseHammerQuest = StoredKey::Count("UseHammerQuest", "powers");
  static constexpr StoredKey Done_CompleteAllQuest = StoredKey::Count("Done_CompleteAllQuest", "meta");
  static constexpr StoredKey Done_Complete1SpinQuest = StoredKey::Count("Done_Complete1SpinQuest", "meta");
  static constexpr StoredKey Done_Reach512Quest = StoredKey::Count("Done_Reach512Quest", "meta");
  static constexpr StoredKey Done_Merge250BlockQuest = StoredKey::Count("Done_Merge250BlockQuest", "meta");
  static constexpr StoredKey Done_UseHammerQuest = StoredKey::Count("Done_UseHammerQuest", "meta");
  // Power-up stocks.
  static constexpr StoredKey HammerPower = StoredKey::Stock("HammerPower", "powers");
  static constexpr StoredKey SettingPower = StoredKey::Stock("SettingPower", "powers");
  // Records: merges that made exactly that number, and the sum of all merged numbers.
  static constexpr StoredKey R_1024 = StoredKey::Count("R_1024", "game");
  static constexpr StoredKey R_2048 = StoredKey::Count("R_2048", "game");
  static constexpr StoredKey R_4096 = StoredKey::Count("R_4096", "game");
  static constexpr StoredKey R_8192 = StoredKey::Count("R_8192", "game");
  static constexpr StoredKey R_16384 = StoredKey::Count("R_16384", "game");
  static constexpr StoredKey RankGlobal = StoredKey::Count("RankGlobal", "game");
  // The daily reward: the day tile to claim next, and "dd/MM/yy" of the last claim.
  static constexpr StoredKey REWARDCLAIM = StoredKey::Choice("REWARDCLAIM", "meta", 0, 6);
  static constexpr StoredKey REWARDTIME = StoredKey::Text("REWARDTIME", "meta", StoredKey::Format::Date);
  // The wheel: device-clock ticks of its last stop.
  static constexpr StoredKey LastOpenSpin = StoredKey::Text("LastOpenSpin", "meta", StoredKey::Format::Ticks);
  // The device clock's second of the last interstitial let through: the cap's window holds
  // across starts. Written and read by the ads layer, which sits beside this one.
  static constexpr StoredKey LastInterstitial = StoredKey::Text("LastInterstitial", "ads", StoredKey::Format::Ticks);
  // The sound toggle: on only while it holds 1, and when absent.
  static constexpr StoredKey Sfx = {.name = "Sfx", .type = StoredKey::Type::Integer, .owner = "ui", .defaultValue = 1,
                                    .min = INT32_MIN};
  // The selector's last game mode, by preset name.
  static constexpr StoredKey SelectorGame = StoredKey::Text("SelectorGame", "game");
  // The rate-us dialog's store address; unset opens the shipped one.
  static constexpr StoredKey StoreUrl = StoredKey::Text("StoreUrl", "ui");
  // The network clock's server, "host:port"; unset asks the shipped pool.
  static constexpr StoredKey NtpServer = StoredKey::Text("NtpServer", "meta");
  // Teaching shown once: 1 once the first game's hint has had its merge (or a game ended),
  // 1 once the path-move mode's rules card has been seen.
  static constexpr StoredKey FirstGameHintDone = StoredKey::Choice("FirstGameHintDone", "ui", 0, 1);
  static constexpr StoredKey PathMoveRulesSeen = StoredKey::Choice("PathMoveRulesSeen", "ui", 0, 1);
  // The ranking server, "http://HOST[:PORT]" or "https://HOST[:PORT]" (no path); unset or
  // invalid keeps this device's board alone. Its client's player id and token (a secret: never
  // logged) from the one registration, and the finished games not yet stored there, as a JSON
  // array of {"gameId", "record"} (read by the client itself).
  static constexpr StoredKey ServicesUrl = StoredKey::Text("ServicesUrl", "services", StoredKey::Format::ServerUrl);
  static constexpr StoredKey ServicesPlayerId = StoredKey::Count("ServicesPlayerId", "services");
  static constexpr StoredKey ServicesToken = StoredKey::Text("ServicesToken", "services");
  static constexpr StoredKey ServicesQueue = StoredKey::Text("ServicesQueue", "services");

  static std::span<const StoredKey> All();
  // The row named `name`, or null for a key the table does not hold.
  static const StoredKey* Find(std::string_view name);

  // ---- Reads and writes --------------------------------------------------------------------
  static int ReadInt(platform::Context& run, const StoredKey& key);
  // Nothing when absent or not valid.
  static std::optional<std::string> ReadText(platform::Context& run, const StoredKey& key);
  // A Date key's value as a date, or nothing.
  static std::optional<platform::LocalDateTime> ReadDate(platform::Context& run, const StoredKey& key);
  // A Ticks key's value, or nothing.
  static std::optional<std::int64_t> ReadTicks(platform::Context& run, const StoredKey& key);
  // Writes and flushes at once.
  static void Write(platform::Context& run, const StoredKey& key, int value);
  // Sets without flushing: the value goes to disk with the next save of the store.
  static void Keep(platform::Context& run, const StoredKey& key, int value);
  static void Write(platform::Context& run, const StoredKey& key, const std::string& value);

  // "dd/MM/yy" read back as a date; nothing for any other text or a day the calendar lacks.
  static std::optional<platform::LocalDateTime> ParseDate(const std::string& text);

 private:
  static void ReportInvalid(platform::Context& run, const StoredKey& key, const std::string& reason);
};

}  // namespace tumblor
