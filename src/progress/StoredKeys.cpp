/*
 * Looks up, checks and writes the values of the stored key table. Integer reads go through
 * ReadIfStored, which applies the row's range rule; text reads go through ReadText, which applies
 * its format, and ReadDate and ReadTicks then parse the accepted text. Values that fail are
 * reported through ReportInvalid and left as they are in the store. Write is a set followed by a
 * save, while Keep leaves the save to a later caller.
 */
#include "progress/StoredKeys.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <set>
#include <string_view>
#include <variant>

#include "platform/Context.h"
#include "platform/Languages.h"

namespace tumblor {

namespace {

// The keys already reported in this run: a value read every frame is named once.
struct Reported {
  std::set<std::string, std::less<>> keys;
};

bool Digits(std::string_view text, int& out) {
  // The digit test keeps out the minus sign that from_chars would accept. A number too large for
  // int passes it but fails in from_chars, so the result is still false.
  if (text.empty() || !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
    return false;
  return std::from_chars(text.data(), text.data() + text.size(), out).ec == std::errc();
}

std::optional<std::int64_t> ParseTicks(const std::string& text) {
  std::int64_t ticks = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), ticks);
  // from_chars stops at the first character it cannot use and still reports success, so the end
  // must be checked as well: "12x" would otherwise read as 12.
  if (text.empty() || error != std::errc() || end != text.data() + text.size() || ticks < 0) return std::nullopt;
  return ticks;
}

// "http://HOST[:PORT]" or https, nothing after: the client adds the API's paths.
bool ServerUrl(std::string_view text) {
  for (std::string_view scheme : {"http://", "https://"}) {
    if (!text.starts_with(scheme)) continue;
    const std::string_view rest = text.substr(scheme.size());
    const auto colon = rest.find(':');
    int port = 0;
    const bool portValid = colon == std::string_view::npos ||
                           (Digits(rest.substr(colon + 1), port) && port >= 1 && port <= 65535);
    const std::string_view host = rest.substr(0, colon);
    return !host.empty() && portValid && std::all_of(host.begin(), host.end(), [](char c) {
      return std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '-';
    });
  }
  return false;
}

bool ValidText(const StoredKey& key, const std::string& text) {
  switch (key.format) {
    case StoredKey::Format::Date: return StoredKeys::ParseDate(text).has_value();
    case StoredKey::Format::Ticks: return ParseTicks(text).has_value();
    case StoredKey::Format::ServerUrl: return ServerUrl(text);
    case StoredKey::Format::Language: return platform::Languages::Find(text) != nullptr;
    case StoredKey::Format::Any: return true;
  }
  return true;
}

}  // namespace

std::span<const StoredKey> StoredKeys::All() { return kStoredKeyTable; }

const StoredKey* StoredKeys::Find(std::string_view name) {
  // Compares the text of the names, not their pointers. The result points into the table itself,
  // so callers may keep it and compare it by address with the named rows.
  auto found = std::find_if(kStoredKeyTable.begin(), kStoredKeyTable.end(), [name](const StoredKey& key) { return key.name == name; });
  return found == kStoredKeyTable.end() ? nullptr : &*found;
}

void StoredKeys::ReportInvalid(platform::Context& run, const StoredKey& key, const std::string& reason) {
  // insert reports false for a name already in the set, so a key's later problems stay silent in
  // this run, even when the reason differs.
  if (!run.Global<Reported>().keys.insert(key.name).second) return;
  run.GetLog().Warning(std::string(key.name) + " : " + reason);
}

int StoredKeys::ReadInt(platform::Context& run, const StoredKey& key) {
  // Only an absent key gets its default written; an invalid stored value stays. HammerPower, when
  // absent, is stored as 2 and flushed, then read back below.
  if (!run.Prefs().HasKey(key.name) && key.writesDefault) Write(run, key, key.defaultValue);
  return ReadIfStored(run, key).value_or(key.defaultValue);
}

std::optional<int> StoredKeys::ReadIfStored(platform::Context& run, const StoredKey& key) {
  const platform::Settings::Value* value = run.Prefs().Find(key.name);
  if (!value) return std::nullopt;
  const int* number = std::get_if<int>(value);
  if (number && *number >= key.min && *number <= key.max) return *number;
  std::optional<int> read;
  // By row: HammerPower at -5 is clamped to 0, REWARDCLAIM at 9 becomes its default 0, and
  // WindowWidth at 50 stays absent. An integer key holding text has no number to clamp, so a
  // Nearest row falls to the default as well.
  if (key.outOfRange == StoredKey::OutOfRange::Nearest && number) read = std::clamp(*number, key.min, key.max);
  else if (key.outOfRange != StoredKey::OutOfRange::Absent) read = key.defaultValue;
  const std::string what = number ? std::to_string(*number) + " is out of range" : "stored as text";
  ReportInvalid(run, key, what + ", read as " + (read ? std::to_string(*read) : "absent"));
  return read;
}

std::optional<std::string> StoredKeys::ReadText(platform::Context& run, const StoredKey& key) {
  const platform::Settings::Value* value = run.Prefs().Find(key.name);
  if (!value) return std::nullopt;
  const std::string* text = std::get_if<std::string>(value);
  // The row's outOfRange rule plays no part for texts: a wrong type or a bad format reads as
  // absent.
  if (!text) {
    ReportInvalid(run, key, "stored as an integer, read as absent");
    return std::nullopt;
  }
  if (ValidText(key, *text)) return *text;
  ReportInvalid(run, key, "\"" + *text + "\" is not valid, read as absent");
  return std::nullopt;
}

std::optional<platform::LocalDateTime> StoredKeys::ReadDate(platform::Context& run, const StoredKey& key) {
  auto text = ReadText(run, key);
  // ParseDate runs a second time here, since ReadText checks the format but hands back only the
  // text.
  return text ? ParseDate(*text) : std::nullopt;
}

std::optional<std::int64_t> StoredKeys::ReadTicks(platform::Context& run, const StoredKey& key) {
  auto text = ReadText(run, key);
  return text ? ParseTicks(*text) : std::nullopt;
}

void StoredKeys::Write(platform::Context& run, const StoredKey& key, int value) {
  Keep(run, key, value);
  run.Prefs().Save();
}

void StoredKeys::Keep(platform::Context& run, const StoredKey& key, int value) { run.Prefs().SetInt(key.name, value); }

void StoredKeys::Write(platform::Context& run, const StoredKey& key, const std::string& value) {
  run.Prefs().SetString(key.name, value);
  run.Prefs().Save();
}

std::optional<platform::LocalDateTime> StoredKeys::ParseDate(const std::string& text) {
  // The day is read as a number ("5" and "05" alike); month and year are two digits each.
  const size_t first = text.find('/'), second = first == std::string::npos ? first : text.find('/', first + 1);
  // Fixes where the slashes stand. "05/03/24" has them at 2 and 5 and is 5 + 3 = 8 long, so it
  // passes; "5/3/24" has them at 1 and 3 and fails, as the month needs two digits.
  if (second == std::string::npos || text.size() != second + 3 || second != first + 3) return std::nullopt;
  const std::string_view all(text);
  platform::LocalDateTime date;
  int year = 0;
  if (!Digits(all.substr(0, first), date.day) || !Digits(all.substr(first + 1, 2), date.month) ||
      !Digits(all.substr(second + 1, 2), year))
    return std::nullopt;
  // Two-digit years always fall in 2000 to 2099: "24" gives 2024.
  date.year = 2000 + year;
  // 31/02 and the like would roll over into another month: not a date.
  if (platform::LocalDateTime::FromSeconds(date.ToSeconds()) != date) return std::nullopt;
  return date;
}

}  // namespace tumblor
