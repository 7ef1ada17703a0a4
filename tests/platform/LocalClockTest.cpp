/*
 * Checks LocalDateTime's conversions between calendar fields and text, and LocalClock's running
 * from a date that was set. Parse is strict about the exact layout and about days that exist, and
 * gives nullopt otherwise. The clock takes its progress from a Time object, so the test moves time
 * by hand and does not wait.
 */
#include "platform/LocalClock.h"

#include <gtest/gtest.h>

#include "platform/Time.h"

using namespace platform;

TEST(LocalDateTime, ParseReadsEveryField) {
  EXPECT_EQ(LocalDateTime::Parse("2024-02-29T23:58:07"), (LocalDateTime{2024, 2, 29, 23, 58, 7}));
  // A default LocalDateTime is the start of 1970, not a set of zeros that would be no valid date.
  EXPECT_EQ(LocalDateTime::Parse("1970-01-01T00:00:00"), LocalDateTime{});
}

TEST(LocalDateTime, ParseRejectsMalformedAndImpossibleText) {
  // Many entries keep the right length of 19 characters, so a length check alone would let them
  // through. The February entries need the full leap year rule: 2100 divides by 4 but not by 400
  // and has no 29th.
  for (const char* text : {
           "",
           "2024-03-07",
           "2024-03-07T05:04:09Z",   // trailing zone
           "2024-03-07 05:04:09",    // space for T
           "2024/03/07T05:04:09",
           "2024-3-07T05:04:009",
           "2024-03-07T05:04: 9",
           "-999-03-07T05:04:09",    // a sign is no digit
           "2024-03-07T05:-0:09",   // "-0" reads as 0
           "2024-03-07T-1:04:09",
           "+024-03-07T05:04:09",
           "2024-0x-07T05:04:09",
           "2024-00-07T05:04:09",    // impossible fields
           "2024-13-07T05:04:09",
           "2024-03-00T05:04:09",
           "2024-03-32T05:04:09",
           "2024-03-07T24:00:00",
           "2024-03-07T05:60:09",
           "2024-03-07T05:04:60",
           "2023-02-29T05:04:09",    // no such day that year
           "2100-02-29T05:04:09",
           "2024-04-31T05:04:09",
       }) {
    EXPECT_EQ(LocalDateTime::Parse(text), std::nullopt) << text;
  }
}

TEST(LocalDateTime, FormatFillsThePatternLetters) {
  struct Case {
    LocalDateTime when;
    const char* pattern;
    const char* expected;
  };
  // Two-digit years keep the leading zero, as in 2109 giving "09". Case matters, since MM is the
  // month and mm the minute, and the single y in "Day" is copied as it stands.
  for (const auto& [when, pattern, expected] : {
           Case{{2024, 3, 7, 5, 4, 9}, "dd/MM/yy", "07/03/24"},
           Case{{2000, 12, 31, 0, 0, 0}, "dd/MM/yy", "31/12/00"},
           Case{{2109, 1, 1, 0, 0, 0}, "dd/MM/yy", "01/01/09"},
           Case{{2024, 3, 7, 5, 4, 9}, "yyyy-MM-dd HH:mm:ss", "2024-03-07 05:04:09"},
           Case{{2024, 3, 7, 5, 4, 9}, "Day dd.", "Day 07."},  // other letters are copied
       }) {
    EXPECT_EQ(when.Format(pattern), expected) << pattern;
  }
}

TEST(LocalDateTime, FormattedTextParsesBack) {
  // The second date has only small values. Year 5 must be written as 0005, because Parse expects
  // four digits there.
  for (const LocalDateTime when : {LocalDateTime{2024, 2, 29, 23, 59, 59}, LocalDateTime{5, 6, 7, 8, 9, 10}}) {
    EXPECT_EQ(LocalDateTime::Parse(when.Format("yyyy-MM-ddTHH:mm:ss")), when);
  }
}

TEST(LocalClock, AFixedClockRunsOnWithUnscaledTimeAndAdvance) {
  Time time;
  time.Advance(100);  // the clock starts from the moment it is set, not from the run's start
  LocalClock clock(time);
  EXPECT_FALSE(clock.IsFixed());
  // Until this call the clock is not fixed. From here it counts only time that passes in the Time
  // object or is added through Advance.
  clock.Set({2024, 2, 28, 23, 59, 30});
  EXPECT_TRUE(clock.IsFixed());
  EXPECT_EQ(clock.Now(), (LocalDateTime{2024, 2, 28, 23, 59, 30}));

  time.timeScale = 0;  // a paused game does not stop the calendar
  time.Advance(45.5f);
  // 23:59:30 plus 45.5 seconds passes midnight into the 29th, as 2024 is a leap year. The half
  // second is dropped, leaving 15.
  EXPECT_EQ(clock.Now(), (LocalDateTime{2024, 2, 29, 0, 0, 15}));
  // A whole day of 86400 seconds is added without moving the Time object.
  clock.Advance(86400);
  EXPECT_EQ(clock.Now(), (LocalDateTime{2024, 3, 1, 0, 0, 15}));
  EXPECT_EQ(clock.NowSeconds(), (LocalDateTime{2024, 3, 1, 0, 0, 15}).ToSeconds());
}
