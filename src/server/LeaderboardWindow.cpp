/*
 * Maps a moment in Unix seconds to the span that holds it, giving the span's key or first second,
 * and writes moments as text. DayOf first reduces the moment to its UTC day, and both keys and
 * starts are worked out from that day, so the two agree for the same moment.
 */
#include "server/LeaderboardWindow.h"

#include <chrono>
#include <cstdio>

namespace tumblor::server {

namespace {

using namespace std::chrono;

// floor rounds towards the past, so -1 falls on 1969-12-31; a plain cast would round it up to
// 1970-01-01.
sys_days DayOf(std::int64_t unixSeconds) { return floor<days>(sys_seconds{seconds{unixSeconds}}); }

std::string DateText(sys_days day) {
  const year_month_day date{day};
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02u-%02u", static_cast<int>(date.year()),
                static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()));
  return text;
}

// The ISO week: it belongs to the year of its Thursday, and week 1 holds the year's first one.
std::string WeekText(sys_days day) {
  // iso_encoding runs from 1 for Monday to 7 for Sunday, so this is 0 to 6.
  const unsigned fromMonday = weekday{day}.iso_encoding() - 1;
  const sys_days thursday = day - days{fromMonday} + days{3};
  const year isoYear = year_month_day{thursday}.year();
  // Friday 2027-01-01 has its Thursday on 2026-12-31, which is 364 days after 1 January 2026; 364
  // / 7 + 1 is 53, so the key is "2026-W53".
  const int week = static_cast<int>((thursday - sys_days{isoYear / January / 1}).count() / 7) + 1;
  char text[32];
  std::snprintf(text, sizeof text, "%04d-W%02d", static_cast<int>(isoYear), week);
  return text;
}

}  // namespace

std::string_view LeaderboardWindow::Name(Window window) {
  switch (window) {
    case Window::AllTime:
      return "all";
    case Window::Week:
      return "week";
    case Window::Day:
      return "day";
  }
  return "all";
}

std::optional<Window> LeaderboardWindow::FromName(std::string_view name) {
  // Searching by Name keeps the two directions in step; the case of the letters must match.
  for (Window window : kAll)
    if (Name(window) == name) return window;
  return std::nullopt;
}

std::string LeaderboardWindow::KeyAt(Window window, std::int64_t unixSeconds) {
  switch (window) {
    case Window::AllTime:
      return "all";
    case Window::Week:
      return WeekText(DayOf(unixSeconds));
    case Window::Day:
      return DateText(DayOf(unixSeconds));
  }
  return "all";
}

std::int64_t LeaderboardWindow::StartAt(Window window, std::int64_t unixSeconds) {
  const sys_days day = DayOf(unixSeconds);
  switch (window) {
    case Window::AllTime:
      return 0;
    case Window::Week:
      // Midnight UTC of the week's Monday: a Sunday, encoded 7, goes back 6 days.
      return duration_cast<seconds>((day - days{weekday{day}.iso_encoding() - 1}).time_since_epoch()).count();
    case Window::Day:
      return duration_cast<seconds>(day.time_since_epoch()).count();
  }
  return 0;
}

std::string LeaderboardWindow::Timestamp(std::int64_t unixSeconds) {
  const sys_days day = DayOf(unixSeconds);
  // From 0 to 86399, even before 1970, because the day was rounded down. 61804 gives 17 hours, 10
  // minutes and 4 seconds.
  const std::int64_t ofDay = unixSeconds - duration_cast<seconds>(day.time_since_epoch()).count();
  char text[32];
  std::snprintf(text, sizeof text, "T%02d:%02d:%02dZ", static_cast<int>(ofDay / 3600), static_cast<int>(ofDay / 60 % 60),
                static_cast<int>(ofDay % 60));
  return DateText(day) + text;
}

}  // namespace tumblor::server
