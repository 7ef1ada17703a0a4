#pragma once
// Local date and time as the game reads it: the system clock, or a clock set by a test or
// the automation driver, which then runs on with the frame loop's unscaled time.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

struct Time;

struct LocalDateTime {
  int year = 1970, month = 1, day = 1, hour = 0, minute = 0, second = 0;

  // "YYYY-MM-DDTHH:MM:SS"
  static std::optional<LocalDateTime> Parse(std::string_view text);
  // Seconds since 1970-01-01 00:00:00 of the same wall-clock reading.
  std::int64_t ToSeconds() const;
  static LocalDateTime FromSeconds(std::int64_t seconds);
  // Pattern letters: yyyy, yy, MM, dd, HH, mm, ss; anything else is copied.
  std::string Format(std::string_view pattern) const;
  bool operator==(const LocalDateTime&) const = default;
};

class LocalClock {
 public:
  explicit LocalClock(const Time& time) : time_(time) {}
  LocalDateTime Now() const;
  std::int64_t NowSeconds() const;
  // Milliseconds since 1970-01-01 00:00:00 of the same wall-clock reading.
  std::int64_t NowMilliseconds() const;
  // Fixes the clock at `when`; it then advances with unscaled frame time.
  void Set(const LocalDateTime& when);
  void Advance(double seconds);
  bool IsFixed() const { return fixed_; }

 private:
  const Time& time_;
  bool fixed_ = false;
  double baseSeconds_ = 0;
  double baseUnscaledTime_ = 0;
};

}  // namespace platform
