/*
 * Starts the game on a chosen date with a stored claim date and claim index, then checks which
 * calendar tile is offered, what a claim pays and what is stored afterwards. Calendar wraps that
 * start and turns the screen into short strings, so a whole calendar or claim panel compares in
 * one line. The two stored values drive the cases: the date decides whether the run of days goes
 * on, and the index counts the tiles already claimed, so it also points at the next one from zero.
 * A plain claim pays at once, while a doubled one waits for the video's answer. Opening the screen
 * comes before any reading of the tiles.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RewardGame.h"
#include "meta/DailyReward.h"

using namespace tumblor;
using tumblor::testing::RewardGame;

namespace {

struct Stored {
  const char* rewardTime;  // nullptr: no claim yet
  // Zero-based index of the next tile to claim; a negative value leaves the key unwritten, as on a
  // fresh install.
  int rewardClaim;
};

// The game started on `today` with the calendar as stored; the daily reward opens itself.
std::function<void(platform::Context&)> WithCalendar(Stored stored) {
  // Captured by value, because the returned function runs after this parameter is gone.
  return [stored](platform::Context& ctx) {
    if (stored.rewardTime) ctx.Prefs().SetString("REWARDTIME", stored.rewardTime);
    if (stored.rewardClaim >= 0) ctx.Prefs().SetInt("REWARDCLAIM", stored.rewardClaim);
  };
}

class Calendar {
 public:
  // The game closes the screen the start-up opened; the calendar is opened again from the menu.
  Calendar(const char* today, Stored stored) : game(today, WithCalendar(stored)) { game.Open("DailyReward"); }

  // Which tiles say "Today" and which show their claimed mark, as "T" / "D" / "." per tile.
  std::string Tiles() {
    // Seven characters, day one first: "DT....." is day one claimed and day two on offer. A "?"
    // marks a tile that is both claimed and still captioned "Today".
    std::string tiles;
    for (int day = 1; day <= 7; ++day) {
      const std::string tile = "Day" + std::to_string(day);
      bool today = game.TextAt(tile + "/Text") == "Today", done = game.Shown(tile + "/Done");
      // A claimed tile may keep its "Today" caption, so the highlight has to match the text only
      // on unclaimed ones.
      if (!done) {
        EXPECT_EQ(today, game.Shown(tile + "/Animation")) << tile << ": highlight and text disagree";
      }
      tiles += today ? (done ? '?' : 'T') : (done ? 'D' : '.');
    }
    return tiles;
  }
  // The fallback of -1 tells a key that was never written from a stored index of 0.
  int Claim() { return game.Ctx().Prefs().GetInt("REWARDCLAIM", -1); }
  std::string ClaimTime() { return game.Ctx().Prefs().GetString("REWARDTIME", "<none>"); }
  // The claim panel's items that are shown, with their amounts.
  std::string Panel() {
    // Items are joined in a fixed order and hidden ones left out, so a mixed gift reads "Coins
    // 1999 Hammers 5 Swaps 5".
    std::string shown;
    for (const char* item : {"Coins", "Hammers", "Swaps"})
      if (game.Shown(std::string("ClaimPanel/Card/collectItemList/") + item))
        shown += std::string(shown.empty() ? "" : " ") + item + " " +
                 game.TextAt(std::string("collectItemList/") + item + "/Amount");
    return shown;
  }
  int Hammers() { return game.Hub().gs_HammerPower(); }
  int Swaps() { return game.Hub().gs_SettingPower(); }

  RewardGame game;
};

}  // namespace

// The run goes on only when the last claim was made yesterday: 31/05/24 with index 3 opened on 1
// June gives "DDDT...". A two-day gap, a future date or an unreadable one puts the index back to
// 0.
TEST(DailyReward, OpeningFindsTodaysTileFromTheLastClaimDateAndSpendsTheButtonsOnceClaimed) {
  struct Case {
    const char* name;
    const char* today;
    Stored stored;
    const char* tiles;
    // The index stored after the screen has opened, not the one put in. An index of 9 stays 9 in
    // storage although the first tile is the one offered.
    int claim;
    bool spent = false;  // the claim buttons give way to the claimed sign
  };
  const Case cases[] = {
      {"fresh install", "2024-05-01T10:00:00", {nullptr, -1}, "T......", 0},
      {"next day", "2024-05-15T08:00:00", {"14/05/24", 1}, "DT.....", 1},
      {"a missed day", "2024-05-16T08:00:00", {"14/05/24", 1}, "T......", 0},
      {"across a month", "2024-06-01T08:00:00", {"31/05/24", 3}, "DDDT...", 3},
      {"across a year", "2025-01-01T08:00:00", {"31/12/24", 4}, "DDDDT..", 4},
      {"leap day", "2024-02-29T08:00:00", {"28/02/24", 2}, "DDT....", 2},
      {"day six", "2024-05-15T08:00:00", {"14/05/24", 5}, "DDDDDT.", 5},
      {"day seven", "2024-05-15T08:00:00", {"14/05/24", 6}, "DDDDDDT", 6},
      {"already claimed today", "2024-05-15T20:00:00", {"15/05/24", 2}, "DD.....", 2, true},
      {"the clock set back", "2024-05-15T08:00:00", {"20/05/24", 3}, "T......", 0},
      {"a claim index out of range", "2024-05-15T08:00:00", {"14/05/24", 9}, "T......", 9},
      {"a stored date that is no date", "2024-05-15T08:00:00", {"xx/05/24", 2}, "T......", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Calendar calendar(c.today, c.stored);
    EXPECT_EQ(calendar.Tiles(), c.tiles);
    EXPECT_EQ(calendar.Claim(), c.claim);
    // Opening the calendar claims nothing by itself.
    EXPECT_FALSE(calendar.game.Shown("ClaimPanel"));
    EXPECT_EQ(calendar.game.Shown("ClaimedToday"), c.spent);
  }
}

TEST(DailyReward, AFreshClaimPays100AndMovesToTheSecondDay) {
  Calendar calendar("2024-05-01T10:00:00", {nullptr, -1});
  calendar.game.Press("Claim");
  EXPECT_EQ(calendar.ClaimTime(), "01/05/24");
  EXPECT_EQ(calendar.Panel(), "Coins 100");
  EXPECT_EQ(calendar.game.Coins(), 100) << "paid with the claim";
  EXPECT_EQ(calendar.Claim(), 1);
  calendar.game.Press("Collect");
  EXPECT_EQ(calendar.game.Coins(), 100) << "the collect only shows it";
  EXPECT_EQ(calendar.Claim(), 1);
  // Paid, the card closes itself back to the menu that opened it.
  EXPECT_FALSE(calendar.game.Shown("RewardScreen"));
  EXPECT_TRUE(calendar.game.Shown("MenuScreen"));
  calendar.game.Open("DailyReward");
  EXPECT_EQ(calendar.Tiles(), "D......");
  EXPECT_FALSE(calendar.game.Shown("ClaimPanel"));
  EXPECT_TRUE(calendar.game.Shown("ClaimedToday")) << "the claim buttons read as spent";

  // Once a day: neither claim does anything more, and the doubled one shows no video.
  const int videos = calendar.game.RewardedRequests();
  // The index already points at day two here, so it is the claim date that must hold both buttons
  // back.
  calendar.game.Press("Claim");
  calendar.game.Press("Claim2X");
  EXPECT_FALSE(calendar.game.Shown("ClaimPanel"));
  EXPECT_EQ(calendar.game.RewardedRequests(), videos);
}

// The stored index picks the gift, so index 1 pays the second tile. Doubling applies to each item
// of a mixed gift: 1999 coins, 5 hammers and 5 swaps become 3998, 10 and 10.
TEST(DailyReward, EachTilePaysItsGiftAndTheSeventhStartsTheCalendarAgain) {
  struct Case {
    int claim;
    bool doubled;
    const char* panel;
    int coins, hammers, swaps;
  };
  const Case cases[] = {
      {1, false, "Coins 150", 150, 0, 0},     {2, false, "Hammers 5", 0, 5, 0},
      {3, true, "Coins 900", 900, 0, 0},      {5, false, "Swaps 5", 0, 0, 5},
      {6, false, "Coins 1999 Hammers 5 Swaps 5", 1999, 5, 5},
      {6, true, "Coins 3998 Hammers 10 Swaps 10", 3998, 10, 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.claim) + (c.doubled ? " doubled" : ""));
    Calendar calendar("2024-05-15T08:00:00", {"14/05/24", c.claim});
    // Power-up stocks are compared as differences, so the test does not depend on what a new game
    // starts with.
    const int hammers = calendar.Hammers(), swaps = calendar.Swaps();
    if (c.doubled) {
      calendar.game.Press("Claim2X");
      // Nothing is claimed until the video has answered.
      EXPECT_FALSE(calendar.game.Shown("ClaimPanel"));
      ASSERT_TRUE(calendar.game.AnswerVideo(true));
      EXPECT_TRUE(calendar.game.Ctx().GetLog().Contains("Rewarded_Google : True"));
    } else {
      calendar.game.Press("Claim");
    }
    EXPECT_EQ(calendar.Panel(), c.panel);
    calendar.game.Press("Collect");
    EXPECT_EQ(calendar.game.Coins(), c.coins);
    EXPECT_EQ(calendar.Hammers() - hammers, c.hammers);
    EXPECT_EQ(calendar.Swaps() - swaps, c.swaps);
    // After the seventh tile the index wraps: (6 + 1) % 7 = 0.
    EXPECT_EQ(calendar.Claim(), (c.claim + 1) % 7);
  }
}

TEST(DailyReward, AVideoThatDidNotPayLeavesTheDayUnclaimed) {
  Calendar calendar("2024-05-15T08:00:00", {"14/05/24", 1});
  calendar.game.Press("Claim2X");
  ASSERT_TRUE(calendar.game.AnswerVideo(false));
  EXPECT_TRUE(calendar.game.Ctx().GetLog().Contains("Rewarded_Google : False"));
  EXPECT_FALSE(calendar.game.Shown("ClaimPanel"));
  // The old date must survive a failed video, or the plain claim that follows would be refused as
  // a second one today.
  EXPECT_EQ(calendar.ClaimTime(), "14/05/24");
  calendar.game.Press("Claim");
  EXPECT_EQ(calendar.Panel(), "Coins 150");
}

// The video is still unanswered when the plain claim goes through. Its later success must find the
// day spent: coins stay at 150 rather than growing, and the index moves from 1 to 2 once, not
// twice.
TEST(DailyReward, ALateVideoAnswerAfterAPlainClaimPaysNothingMore) {
  Calendar calendar("2024-05-15T08:00:00", {"14/05/24", 1});
  calendar.game.Press("Claim2X");
  calendar.game.Press("Claim");
  calendar.game.Press("Collect");
  ASSERT_TRUE(calendar.game.AnswerVideo(true));
  EXPECT_FALSE(calendar.game.Shown("ClaimPanel"));
  EXPECT_EQ(calendar.game.Coins(), 150);
  EXPECT_EQ(calendar.Claim(), 2);
}

TEST(DailyReward, AClaimWhosePanelIsClosedWithoutCollectIsPaidAndTomorrowOffersTheNextTile) {
  Calendar calendar("2024-05-15T08:00:00", {"14/05/24", 1});
  calendar.game.Press("Claim");
  calendar.game.Press("Close");
  EXPECT_EQ(calendar.game.Coins(), 150);
  // One day exactly, from 15 May 08:00 to 16 May 08:00, so the claim just made counts as
  // yesterday's and index 2 offers the third tile.
  calendar.game.Ctx().Clock().Advance(24 * 60 * 60);
  calendar.game.Open("DailyReward");
  EXPECT_EQ(calendar.Tiles(), "DDT....");
}

// A claimed tile keeps "Today" (or its day) on top: the tick must sit clear of that caption's
// box, and of the picture, on every tile.
TEST(DailyReward, AClaimedTilesTickClearsItsCaptionAndItsPicture) {
  Calendar calendar("2024-05-01T10:00:00", {nullptr, -1});
  calendar.game.Press("Claim");
  // The screen has not been reopened since the claim; after a reopening the same tile reads "D".
  ASSERT_EQ(calendar.Tiles(), "?......") << "day one is claimed and still says Today";
  // Two boxes are apart when one ends at or before the other's start on either axis, so touching
  // edges pass.
  auto apart = [](platform::RectF a, platform::RectF b) {
    return a.x + a.width <= b.x || b.x + b.width <= a.x || a.y + a.height <= b.y || b.y + b.height <= a.y;
  };
  for (int day = 1; day <= 7; ++day) {
    SCOPED_TRACE(day);
    platform::GameObject* tile = calendar.game.Ctx().Find("RewardScreen/Card/Day" + std::to_string(day));
    ASSERT_NE(tile, nullptr);
    auto rect = [&](const char* part) { return tile->FindChild(part)->Rect().WorldRect(); };
    const platform::RectF tick = rect("Done/Tick");  // hidden on the unclaimed days, placed all the same
    EXPECT_TRUE(apart(tick, rect("Text")));
    EXPECT_TRUE(apart(tick, rect("Image")));
  }
}
