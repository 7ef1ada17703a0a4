/*
 * Converts between calendar fields, text and a count of seconds, and reads the time from either
 * the system or a clock that has been set. All counts are of the wall-clock reading, treated as if
 * it were UTC, so the conversions need no time zone. Now goes through NowSeconds, and once Set or
 * Advance has fixed the clock, both readings follow the unscaled time of the shared Time object.
 */
#include "platform/LocalClock.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>

#include "platform/Time.h"

namespace platform {

namespace {
// False when the field runs past the text or holds anything but digits, leaving `out` untouched.
bool ReadNumber(std::string_view text, size_t at, size_t length, int& out) {
  if (at + length > text.size()) return false;
  auto first = text.data() + at, last = first + length;
  // from_chars alone takes a sign, so "-0" would pass as a two-digit field.
  if (!std::all_of(first, last, [](char c) { return c >= '0' && c <= '9'; })) return false;
  std::from_chars(first, last, out);
  return true;
}

std::string Digits(int value, int width) {
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "%0*d", width, value);
  return buffer;
}

std::string TwoDigits(int value) { return Digits(value % 100, 2); }
}  // namespace

std::optional<LocalDateTime> LocalDateTime::Parse(std::string_view text) {
  LocalDateTime t;
  if (text.size() != 19 || text[4] != '-' || text[7] != '-' || text[10] != 'T' || text[13] != ':' ||
      text[16] != ':')
    return std::nullopt;
  if (!ReadNumber(text, 0, 4, t.year) || !ReadNumber(text, 5, 2, t.month) || !ReadNumber(text, 8, 2, t.day) ||
      !ReadNumber(text, 11, 2, t.hour) || !ReadNumber(text, 14, 2, t.minute) || !ReadNumber(text, 17, 2, t.second))
    return std::nullopt;
  if (t.month < 1 || t.month > 12 || t.day < 1 || t.day > 31 || t.hour > 23 || t.minute > 59 || t.second > 59)
    return std::nullopt;
  // Reject dates like 02-31 by a round trip through the calendar.
  if (FromSeconds(t.ToSeconds()) != t) return std::nullopt;
  return t;
}

// Out-of-range days are carried over by timegm, so 2023-02-31 comes back from FromSeconds as
// 2023-03-03 and Parse sees the difference.
std::int64_t LocalDateTime::ToSeconds() const {
  std::tm tm{};
  tm.tm_year = year - 1900;
  tm.tm_mon = month - 1;
  tm.tm_mday = day;
  tm.tm_hour = hour;
  tm.tm_min = minute;
  tm.tm_sec = second;
  return static_cast<std::int64_t>(timegm(&tm));
}

LocalDateTime LocalDateTime::FromSeconds(std::int64_t seconds) {
  std::time_t raw = static_cast<std::time_t>(seconds);
  std::tm tm{};
  gmtime_r(&raw, &tm);
  return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
}

std::string LocalDateTime::Format(std::string_view pattern) const {
  std::string out;
  for (size_t i = 0; i < pattern.size();) {
    auto rest = pattern.substr(i);
    // The longer year pattern is tested first; otherwise yyyy would match yy twice and 2024 would
    // print as 2424.
    if (rest.starts_with("yyyy")) { out += Digits(year, 4); i += 4; }
    else if (rest.starts_with("yy")) { out += TwoDigits(year); i += 2; }
    else if (rest.starts_with("MM")) { out += TwoDigits(month); i += 2; }
    else if (rest.starts_with("dd")) { out += TwoDigits(day); i += 2; }
    else if (rest.starts_with("HH")) { out += TwoDigits(hour); i += 2; }
    else if (rest.starts_with("mm")) { out += TwoDigits(minute); i += 2; }
    else if (rest.starts_with("ss")) { out += TwoDigits(second); i += 2; }
    else { out += pattern[i]; ++i; }
  }
  return out;
}

std::int64_t LocalClock::NowSeconds() const {
  if (fixed_) return static_cast<std::int64_t>(baseSeconds_ + (time_.unscaledTime - baseUnscaledTime_));
  std::time_t raw = std::time(nullptr);
  std::tm local{};
  localtime_r(&raw, &local);
  // Reading the local fields back as if they were UTC keeps the zone offset in the count.
  return static_cast<std::int64_t>(timegm(&local));
}

std::int64_t LocalClock::NowMilliseconds() const {
  if (fixed_)
    return static_cast<std::int64_t>(std::floor((baseSeconds_ + (time_.unscaledTime - baseUnscaledTime_)) * 1000));
  auto now = std::chrono::system_clock::now();
  std::time_t raw = std::chrono::system_clock::to_time_t(now);
  std::tm local{};
  localtime_r(&raw, &local);
  auto sinceEpoch = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count();
  // tm_gmtoff is the zone's seconds east of UTC: at UTC+2 this adds 7,200,000 ms.
  return sinceEpoch + static_cast<std::int64_t>(local.tm_gmtoff) * 1000;
}

LocalDateTime LocalClock::Now() const { return LocalDateTime::FromSeconds(NowSeconds()); }

// Set to 12:00:00 while unscaledTime is 5, the clock reads 12:00:02 when unscaledTime is 7.5.
void LocalClock::Set(const LocalDateTime& when) {
  fixed_ = true;
  baseSeconds_ = static_cast<double>(when.ToSeconds());
  baseUnscaledTime_ = time_.unscaledTime;
}

void LocalClock::Advance(double seconds) {
  // A clock still on system time is first fixed at its current whole second, since baseSeconds_
  // counts only when fixed.
  if (!fixed_) Set(Now());
  baseSeconds_ += seconds;
}

}  // namespace platform
