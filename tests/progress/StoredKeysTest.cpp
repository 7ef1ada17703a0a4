/*
 * Puts values of the right and wrong type or range under known keys and checks what StoredKeys
 * reads back and how often it warns. Store fills a fresh Context, ReadAs picks the reader that
 * suits the key, and WarningsNaming counts the log lines about it. The later tests walk the whole
 * key list and check a negative balance inside the UserProgress record.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <variant>

#include "platform/Context.h"
#include "progress/StoredKeys.h"
#include "progress/UserProgress.h"

using namespace tumblor;

namespace {

using Stored = std::variant<std::monostate, int, std::string>;  // monostate: no such key
using Read = std::variant<int, std::optional<std::string>, std::optional<int>>;

// rfind with position 0 matches only at the start of the line. The " : " is part of the match, so
// a key whose name begins another key's name does not count that one's warnings.
int WarningsNaming(platform::Context& run, const std::string& key) {
  int n = 0;
  for (auto& line : run.GetLog().Lines())
    n += line.level == platform::Log::Level::Warning && line.text.rfind(key + " : ", 0) == 0;
  return n;
}

// With monostate neither branch runs, so the key stays absent.
void Store(platform::Context& run, const char* key, const Stored& value) {
  if (auto* number = std::get_if<int>(&value)) run.Prefs().SetInt(key, *number);
  if (auto* text = std::get_if<std::string>(&value)) run.Prefs().SetString(key, *text);
}

Read ReadAs(platform::Context& run, const StoredKey& key) {
  // This test comes before the one on type: the window keys hold integers too, but have to come
  // back as an optional. Variants with different alternatives compare unequal, so ReadInt's plain
  // int would not match Number(600).
  if (key.outOfRange == StoredKey::OutOfRange::Absent) return StoredKeys::ReadIfStored(run, key);
  if (key.type == StoredKey::Type::Integer) return StoredKeys::ReadInt(run, key);
  return StoredKeys::ReadText(run, key);
}

struct Case {
  const char* name;
  // A reference, so the key must outlive the table; the static members of StoredKeys do.
  const StoredKey& key;
  Stored stored;
  Read read;
  bool warns;
};

}  // namespace

TEST(StoredKeys, ValuesNoBuildWroteReadAsTheirDefaultOrNearestWithOneWarningNamingTheKey) {
  using K = StoredKeys;
  using Text = std::optional<std::string>;
  using Number = std::optional<int>;
  // The read column fixes the alternative as well as the value. Text() and Number() are empty
  // optionals, meaning nothing usable, while 0 is a real reading. A stock of -5 goes to the
  // nearest allowed value, 0, but one stored as "abc" goes to the default, 2.
  const Case cases[] = {
      {"StockAbsentIsTwo", K::HammerPower, {}, 2, false},
      {"StockKept", K::HammerPower, 7, 7, false},
      {"StockNegativeIsNone", K::HammerPower, -5, 0, true},
      {"StockAsTextIsTheDefault", K::SettingPower, std::string("abc"), 2, true},
      {"CounterNegativeIsZero", K::Merge250BlockQuest, -7, 0, true},
      {"CounterAtItsTop", K::RankGlobal, INT32_MAX, INT32_MAX, false},
      {"ClaimDayKept", K::REWARDCLAIM, 6, 6, false},
      {"ClaimDayPastTheCalendar", K::REWARDCLAIM, 1000, 0, true},
      {"ClaimDayNegative", K::REWARDCLAIM, -1, 0, true},
      {"SoundOff", K::Sfx, 0, 0, false},
      {"SoundAsText", K::Sfx, std::string("on"), 1, true},
      {"ClaimDate", K::REWARDTIME, std::string("05/03/26"), Text("05/03/26"), false},
      {"ClaimDateDayWithoutZero", K::REWARDTIME, std::string("5/03/26"), Text("5/03/26"), false},
      {"ClaimDateNotADate", K::REWARDTIME, std::string("99/99/99"), Text(), true},
      {"ClaimDateNotInTheCalendar", K::REWARDTIME, std::string("31/02/26"), Text(), true},
      {"ClaimDateAsInteger", K::REWARDTIME, 50326, Text(), true},
      {"ClaimDateAbsent", K::REWARDTIME, {}, Text(), false},
      {"WheelStop", K::LastOpenSpin, std::string("638000000000000000"), Text("638000000000000000"), false},
      {"WheelStopOf40Digits", K::LastOpenSpin, std::string(40, '9'), Text(), true},
      {"WheelStopNegative", K::LastOpenSpin, std::string("-5"), Text(), true},
      {"WheelStopNotANumber", K::LastOpenSpin, std::string("12ab"), Text(), true},
      {"FreeText", K::NtpServer, std::string("127.0.0.1:1234"), Text("127.0.0.1:1234"), false},
      {"ServerUrl", K::ServicesUrl, std::string("http://127.0.0.1:8787"), Text("http://127.0.0.1:8787"), false},
      {"ServerUrlTlsNoPort", K::ServicesUrl, std::string("https://scores.example.org"), Text("https://scores.example.org"), false},
      {"ServerUrlWithAPath", K::ServicesUrl, std::string("http://host/v1"), Text(), true},
      {"ServerUrlPortPastRange", K::ServicesUrl, std::string("http://host:70000"), Text(), true},
      {"ServerUrlNoScheme", K::ServicesUrl, std::string("127.0.0.1:8787"), Text(), true},
      {"ServerUrlNoHost", K::ServicesUrl, std::string("http://:8787"), Text(), true},
      {"WindowSideKept", K::WindowWidth, 600, Number(600), false},
      {"WindowSideTooSmallIsAbsent", K::WindowHeight, 20, Number(), true},
      {"WindowPlaceAsTextIsAbsent", K::WindowX, std::string("120"), Number(), true},
      {"WindowPlaceFarOffIsAbsent", K::WindowY, -(1 << 20), Number(), true},
      {"WindowPlaceAbsent", K::WindowX, {}, Number(), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new Context for each case starts with an empty log, so a warning from an earlier row with
    // the same key is not counted.
    platform::Context run;
    Store(run, c.key.name, c.stored);
    EXPECT_EQ(ReadAs(run, c.key), c.read);
    EXPECT_EQ(ReadAs(run, c.key), c.read);  // a second read: the same, and no second line
    EXPECT_EQ(WarningsNaming(run, c.key.name), c.warns ? 1 : 0);
  }
}

TEST(StoredKeys, OnlyStocksWriteTheirDefaultWhenAbsentAndEveryNameIsListedOnce) {
  platform::Context run;
  for (const StoredKey& key : StoredKeys::All()) {
    SCOPED_TRACE(key.name);
    if (key.type == StoredKey::Type::Integer) StoredKeys::ReadInt(run, key);
    // Text keys are not read here, so they must be absent and have writesDefault false. An integer
    // key appears in the store only if the read put its default there.
    EXPECT_EQ(run.Prefs().HasKey(key.name), key.writesDefault);
    int named = 0;
    // The names are compared as strings, not as pointers. The key meets itself once in the list,
    // so 1 means no other key shares its name.
    for (const StoredKey& other : StoredKeys::All()) named += std::string(other.name) == key.name;
    EXPECT_EQ(named, 1);
  }
}

TEST(StoredKeys, ANegativeStoredBalanceReadsAsNoCoinsWithOneWarning) {
  platform::Context run;
  run.Prefs().SetString("UserProgress", R"({"coins":-500})");
  // The floor at zero belongs to loading the stored record. A negative balance set through
  // SetCoins during a run is kept as it is.
  EXPECT_EQ(UserProgress::Of(run).Coins(), 0);
  EXPECT_EQ(WarningsNaming(run, "UserProgress"), 1);
}
