/*
 * Feeds fixed Unix times to LeaderboardWindow and checks the key of each window, the timestamp
 * text and the reading of window names. Since the time is an argument, no row depends on the
 * clock.
 */
#include "server/LeaderboardWindow.h"

#include <gtest/gtest.h>

using tumblor::server::LeaderboardWindow;
using tumblor::server::Window;

TEST(LeaderboardWindow, KeysAreTheUtcDayAndTheIsoWeek) {
  struct Case {
    std::int64_t at;
    const char* day;
    const char* week;
  } cases[] = {
      {0, "1970-01-01", "1970-W01"},                      // a Thursday
      {1609631999, "2021-01-02", "2020-W53"},             // Saturday: the week of 2020's last Thursday
      {1609718399, "2021-01-03", "2020-W53"},             // Sunday 23:59:59
      {1609718400, "2021-01-04", "2021-W01"},             // Monday 00:00:00
      {1735516800, "2024-12-30", "2025-W01"},             // a Monday whose Thursday is in 2025
      {1767225599, "2025-12-31", "2026-W01"},             // Wednesday
      {1709164800, "2024-02-29", "2024-W09"},             // leap day
      {1793491199, "2026-10-31", "2026-W44"},             // Saturday
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.day);
    EXPECT_EQ(LeaderboardWindow::KeyAt(Window::Day, c.at), c.day);
    // The week key carries the ISO year, which can differ from the year in the day key. 1609718399
    // and 1609718400 are one second apart, yet both keys change between them.
    EXPECT_EQ(LeaderboardWindow::KeyAt(Window::Week, c.at), c.week);
    EXPECT_EQ(LeaderboardWindow::KeyAt(Window::AllTime, c.at), "all");
  }
  EXPECT_EQ(LeaderboardWindow::Timestamp(1609718399), "2021-01-03T23:59:59Z");
  EXPECT_EQ(LeaderboardWindow::FromName("week"), Window::Week);
  // An unknown name gives an empty result, not a default window.
  EXPECT_FALSE(LeaderboardWindow::FromName("month"));
}
