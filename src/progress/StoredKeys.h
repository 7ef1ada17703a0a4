#pragma once
// Every key the game keeps in the settings store, in one table: the type of its value, what
// an absent or invalid value reads as, the values that count as valid, and the layer that
// writes it. Reads go through here, so a value that no build of the game wrote (edited by
// hand, or from a damaged store) never reaches the game: it reads as its default, or as the
// nearest valid number where a number is plainly too large or too small, and the log gets
// one warning naming the key (once per run and key).
//
// The progress record ("UserProgress") and the saved game states (under their game ids, not
// listed here) are JSON texts that their own readers check member by member.
#include <array>
#include <climits>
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
  enum class Format { Any, Date, Ticks, ServerUrl, Language };
  // What an integer outside [min, max] reads as (one stored as text: the default, or absent).
  enum class OutOfRange { Nearest, Default, Absent };
  // Far past any display, or a window size no one would choose.
  static constexpr int kFar = 1 << 16;
  static constexpr int kMinWindowSide = 90;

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
  // An integer that reads as absent unless within [min, max] (StoredKeys::ReadIfStored).
  static constexpr StoredKey Bounded(const char* name, const char* owner, int min, int max) {
    return {.name = name, .type = Type::Integer, .owner = owner, .min = min, .max = max, .outOfRange = OutOfRange::Absent};
  }
  static constexpr StoredKey Text(const char* name, const char* owner, Format format = Format::Any) {
    return {.name = name, .type = Type::Text, .owner = owner, .format = format};
  }
};

// ---- The table ----------------------------------------------------------------------------
// Every stored key, once. StoredKeys names each row (StoredKeys::HammerPower) and All() is this
// list itself, so a key cannot be read that the table lacks.
inline constexpr std::array kStoredKeyTable = {
    // The progress record: a JSON object that UserProgress reads member by member.
    StoredKey::Text("UserProgress", "progress"),
    // Quest progress and claimed marks.
    StoredKey::Count("CompleteAllQuest", "meta"),
    StoredKey::Count("Complete1SpinQuest", "meta"),
    StoredKey::Count("Reach512Quest", "game"),
    StoredKey::Count("Merge250BlockQuest", "game"),
    StoredKey::Count("UseHammerQuest", "powers"),
    StoredKey::Count("Done_CompleteAllQuest", "meta"),
    StoredKey::Count("Done_Complete1SpinQuest", "meta"),
    StoredKey::Count("Done_Reach512Quest", "meta"),
    StoredKey::Count("Done_Merge250BlockQuest", "meta"),
    StoredKey::Count("Done_UseHammerQuest", "meta"),
    // Power-up stocks.
    StoredKey::Stock("HammerPower", "powers"),
    StoredKey::Stock("SettingPower", "powers"),
    // Records: merges that made exactly that number, and the sum of all merged numbers.
    StoredKey::Count("R_1024", "game"),
    StoredKey::Count("R_2048", "game"),
    StoredKey::Count("R_4096", "game"),
    StoredKey::Count("R_8192", "game"),
    StoredKey::Count("R_16384", "game"),
    StoredKey::Count("RankGlobal", "game"),
    // The daily reward: the day tile to claim next, and "dd/MM/yy" of the last claim.
    StoredKey::Choice("REWARDCLAIM", "meta", 0, 6),
    StoredKey::Text("REWARDTIME", "meta", StoredKey::Format::Date),
    // The wheel: device-clock ticks of its last stop.
    StoredKey::Text("LastOpenSpin", "meta", StoredKey::Format::Ticks),
    // The device clock's second of the last interstitial let through: the cap's window holds
    // across starts. Written and read by the ads layer, which sits beside this one.
    StoredKey::Text("LastInterstitial", "ads", StoredKey::Format::Ticks),
    // The sound toggle: on only while it holds 1, and when absent.
    StoredKey{.name = "Sfx", .type = StoredKey::Type::Integer, .owner = "ui", .defaultValue = 1, .min = INT32_MIN},
    // The selector's last game mode, by preset name.
    StoredKey::Text("SelectorGame", "game"),
    // The rate-us dialog's store address; unset opens the shipped one.
    StoredKey::Text("StoreUrl", "ui"),
    // The network clock's server, "host:port"; unset asks the shipped pool.
    StoredKey::Text("NtpServer", "meta"),
    // Teaching shown once: 1 once the first game's hint has had its merge (or a game ended),
    // 1 once the path-move mode's rules card has been seen.
    StoredKey::Choice("FirstGameHintDone", "ui", 0, 1),
    StoredKey::Choice("PathMoveRulesSeen", "ui", 0, 1),
    // The ranking server, "http://HOST[:PORT]" or "https://HOST[:PORT]" (no path); unset or
    // invalid keeps this device's board alone. Its client's player id and token (a secret: never
    // logged) from the one registration, and the finished games not yet stored there, as a JSON
    // array of {"gameId", "record"} (read by the client itself).
    StoredKey::Text("ServicesUrl", "services", StoredKey::Format::ServerUrl),
    StoredKey::Count("ServicesPlayerId", "services"),
    StoredKey::Text("ServicesToken", "services"),
    StoredKey::Text("ServicesQueue", "services"),
    // The language the player chose in the menu, by catalogue code ("pt_BR"); unset follows the
    // system's (the browser's) preferred languages.
    StoredKey::Text("Language", "progress", StoredKey::Format::Language),
    // 1: a window wider than tall takes the board's wide arrangement (set by hand until every
    // screen has one); else it letterboxes the portrait one.
    StoredKey::Choice("LandscapeLayout", "scene", 0, 1),
    // The desktop window's last place and size, as the player left it. A part out of range (a size
    // no one would choose, a place far past any display) reads as absent: the window then opens
    // sized to the display.
    StoredKey::Bounded("WindowX", "app", -StoredKey::kFar, StoredKey::kFar),
    StoredKey::Bounded("WindowY", "app", -StoredKey::kFar, StoredKey::kFar),
    StoredKey::Bounded("WindowWidth", "app", StoredKey::kMinWindowSide, StoredKey::kFar),
    StoredKey::Bounded("WindowHeight", "app", StoredKey::kMinWindowSide, StoredKey::kFar),
};

// The row named `name`; a name the table lacks does not compile.
consteval const StoredKey& StoredKeyRow(std::string_view name) {
  for (const StoredKey& key : kStoredKeyTable)
    if (std::string_view(key.name) == name) return key;
  throw "not a stored key";
}

class StoredKeys {
 public:
  // ---- The table's rows by name -----------------------------------------------------------
  static constexpr const StoredKey& UserProgress = StoredKeyRow("UserProgress");
  static constexpr const StoredKey& CompleteAllQuest = StoredKeyRow("CompleteAllQuest");
  static constexpr const StoredKey& Complete1SpinQuest = StoredKeyRow("Complete1SpinQuest");
  static constexpr const StoredKey& Reach512Quest = StoredKeyRow("Reach512Quest");
  static constexpr const StoredKey& Merge250BlockQuest = StoredKeyRow("Merge250BlockQuest");
  static constexpr const StoredKey& UseHammerQuest = StoredKeyRow("UseHammerQuest");
  static constexpr const StoredKey& Done_CompleteAllQuest = StoredKeyRow("Done_CompleteAllQuest");
  static constexpr const StoredKey& Done_Complete1SpinQuest = StoredKeyRow("Done_Complete1SpinQuest");
  static constexpr const StoredKey& Done_Reach512Quest = StoredKeyRow("Done_Reach512Quest");
  static constexpr const StoredKey& Done_Merge250BlockQuest = StoredKeyRow("Done_Merge250BlockQuest");
  static constexpr const StoredKey& Done_UseHammerQuest = StoredKeyRow("Done_UseHammerQuest");
  static constexpr const StoredKey& HammerPower = StoredKeyRow("HammerPower");
  static constexpr const StoredKey& SettingPower = StoredKeyRow("SettingPower");
  static constexpr const StoredKey& R_1024 = StoredKeyRow("R_1024");
  static constexpr const StoredKey& R_2048 = StoredKeyRow("R_2048");
  static constexpr const StoredKey& R_4096 = StoredKeyRow("R_4096");
  static constexpr const StoredKey& R_8192 = StoredKeyRow("R_8192");
  static constexpr const StoredKey& R_16384 = StoredKeyRow("R_16384");
  static constexpr const StoredKey& RankGlobal = StoredKeyRow("RankGlobal");
  static constexpr const StoredKey& REWARDCLAIM = StoredKeyRow("REWARDCLAIM");
  static constexpr const StoredKey& REWARDTIME = StoredKeyRow("REWARDTIME");
  static constexpr const StoredKey& LastOpenSpin = StoredKeyRow("LastOpenSpin");
  static constexpr const StoredKey& LastInterstitial = StoredKeyRow("LastInterstitial");
  static constexpr const StoredKey& Sfx = StoredKeyRow("Sfx");
  static constexpr const StoredKey& SelectorGame = StoredKeyRow("SelectorGame");
  static constexpr const StoredKey& StoreUrl = StoredKeyRow("StoreUrl");
  static constexpr const StoredKey& NtpServer = StoredKeyRow("NtpServer");
  static constexpr const StoredKey& FirstGameHintDone = StoredKeyRow("FirstGameHintDone");
  static constexpr const StoredKey& PathMoveRulesSeen = StoredKeyRow("PathMoveRulesSeen");
  static constexpr const StoredKey& ServicesUrl = StoredKeyRow("ServicesUrl");
  static constexpr const StoredKey& ServicesPlayerId = StoredKeyRow("ServicesPlayerId");
  static constexpr const StoredKey& ServicesToken = StoredKeyRow("ServicesToken");
  static constexpr const StoredKey& ServicesQueue = StoredKeyRow("ServicesQueue");
  static constexpr const StoredKey& Language = StoredKeyRow("Language");
  static constexpr const StoredKey& WindowX = StoredKeyRow("WindowX");
  static constexpr const StoredKey& WindowY = StoredKeyRow("WindowY");
  static constexpr const StoredKey& WindowWidth = StoredKeyRow("WindowWidth");
  static constexpr const StoredKey& WindowHeight = StoredKeyRow("WindowHeight");
  static constexpr const StoredKey& LandscapeLayout = StoredKeyRow("LandscapeLayout");

  static std::span<const StoredKey> All();
  // The row named `name`, or null for a key the table does not hold.
  static const StoredKey* Find(std::string_view name);

  // ---- Reads and writes --------------------------------------------------------------------
  static int ReadInt(platform::Context& run, const StoredKey& key);
  // The stored integer, if valid; nothing when absent, and for a Bounded key nothing when
  // invalid. Other keys' invalid values read as ReadInt says.
  static std::optional<int> ReadIfStored(platform::Context& run, const StoredKey& key);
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
