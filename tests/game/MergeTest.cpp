// Merge resolution: groups after a landing, chains through gravity, several groups in one pass,
// scores and persisted counters, coins, the top merge and the rewarded video.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "Play.h"
#include "ads/AD_GoogleRewardedAds.h"
#include "game/BrickNumber.h"
#include "progress/UserProgress.h"

using namespace tumblor;
using tumblor::testing::Board;
using tumblor::testing::Play;
using tumblor::testing::Placed;

namespace {

// Follows bricks until they are destroyed: where each was last seen and the frame it began
// to move in.
class LastSeen {
 public:
  explicit LastSeen(std::vector<NumberedBrick*> bricks) {
    for (NumberedBrick* brick : bricks) watched_.push_back({brick, brick->Rect().anchoredPosition});
  }
  // Runs frames until every watched brick is gone; false if one outlives the limit.
  bool RunUntilGone(Play& play, int frameLimit = 600) {
    for (int frame = 0; frame < frameLimit; ++frame) {
      bool anyAlive = false;
      for (Watched& w : watched_)
        if (w.brick) {
          if (w.firstMoved < 0 && w.brick->Rect().anchoredPosition != w.last) w.firstMoved = frame;
          w.last = w.brick->Rect().anchoredPosition;
          anyAlive = true;
        }
      if (!anyAlive) return true;
      play.game.Frames(1);
    }
    return false;
  }
  // How far brick i was, when last seen, from where it was heading.
  float DistanceTo(size_t i, platform::Vec2 target) const {
    platform::Vec2 d = watched_[i].last - target;
    return std::sqrt(d.x * d.x + d.y * d.y);
  }
  int FirstMoved(size_t i) const { return watched_[i].firstMoved; }

 private:
  struct Watched {
    platform::Ref<NumberedBrick> brick;
    platform::Vec2 last;
    int firstMoved = -1;
  };
  std::vector<Watched> watched_;
};

// A tenth of a cell: an absorbed brick seen this close to its target had reached it.
constexpr float kNearlyThere = 19;

TEST(Merge, FourLandingNextToFourAbsorbsItScoresAndCounts) {
  Play play([](platform::Context& ctx) {
    ctx.Prefs().SetInt("RankGlobal", 100);
    ctx.Prefs().SetInt("Merge250BlockQuest", 3);
  });
  auto& controller = play.Controller();
  play.Place({{0, 0, 4}});
  LastSeen partner({controller.BrickAt({0, 0})});
  play.Aim(4);
  play.game.Drop(1);
  ASSERT_TRUE(partner.RunUntilGone(play));
  // It slid into the landed brick before it vanished (seen last one frame before the end).
  EXPECT_LT(partner.DistanceTo(0, controller.GetBrickPosition(Coords{1, 0})), kNearlyThere);
  ASSERT_TRUE(play.game.Settle());

  EXPECT_EQ(play.CurrentBoard(), Play::BoardOf({{1, 0, 8}}));
  EXPECT_EQ(controller.BrickAt({1, 0})->ColorIndex(), 2);
  EXPECT_EQ(controller.gameState->Score(), 8);
  EXPECT_EQ(play.Setting("RankGlobal"), 108);
  EXPECT_EQ(play.Setting("Merge250BlockQuest"), 4);
}

TEST(Merge, GroupTakesThePowerOfTwoClosestToItsSizeAndPartnersSlideIntoTheLandingCell) {
  struct Case {
    const char* name;
    std::vector<Placed> placed;
    int merged;  // the landed 2 becomes this in cell (1, 1), then falls into (1, 0)
    std::vector<int> steps;  // per partner, in placing order: how many moves it waits
  };
  const Case cases[] = {
      {"pair", {{0, 0, 16}, {1, 0, 2}}, 4, {0}},
      {"three: below and left", {{0, 0, 16}, {0, 1, 2}, {1, 0, 2}}, 8, {0, 0}},
      // (2, 0) is two cells from the landing cell: it moves first and the others join it.
      {"five: two partners a step further", {{0, 0, 16}, {0, 1, 2}, {1, 0, 2}, {2, 0, 2}, {2, 1, 2}}, 8, {1, 1, 0, 1}},
  };
  for (const Case& c : cases) {
    Play play;
    auto& controller = play.Controller();
    play.Place(c.placed);
    std::vector<NumberedBrick*> twos;
    for (const Placed& p : c.placed)
      if (p.number == 2) twos.push_back(controller.BrickAt({p.x, p.y}));
    // One step of the absorption: a move plus the frame it waits before starting.
    const float stepFrames = twos.front()->moveDuration * 60 + 1;
    LastSeen partners(twos);
    play.Aim(2);
    play.game.Drop(1);
    ASSERT_TRUE(partners.RunUntilGone(play)) << c.name;
    int earliest = partners.FirstMoved(0);
    for (size_t i = 0; i < c.steps.size(); ++i) earliest = std::min(earliest, partners.FirstMoved(i));
    for (size_t i = 0; i < c.steps.size(); ++i) {
      EXPECT_LT(partners.DistanceTo(i, controller.GetBrickPosition(Coords{1, 1})), kNearlyThere)
          << c.name << " partner " << i;
      EXPECT_NEAR(partners.FirstMoved(i) - earliest, c.steps[i] * stepFrames, 1.5f) << c.name << " partner " << i;
    }
    ASSERT_TRUE(play.game.Settle());
    EXPECT_EQ(play.CurrentBoard(), Play::BoardOf({{0, 0, 16}, {1, 0, c.merged}})) << c.name;
    EXPECT_EQ(controller.gameState->Score(), c.merged) << c.name;
  }
}

TEST(Merge, ChainThroughGravityScoresEachStep) {
  Play play;
  auto& controller = play.Controller();
  std::vector<int> scores;
  controller.gameState->StateUpdate.Add([&] { scores.push_back(controller.gameState->Score()); });
  play.Place({{0, 0, 8}, {1, 0, 16}});
  ASSERT_TRUE(play.DropNumber(0, 8));
  EXPECT_EQ(play.CurrentBoard(), Play::BoardOf({{0, 0, 32}}));
  EXPECT_EQ(scores, (std::vector<int>{16, 48}));
  EXPECT_EQ(play.Setting("Merge250BlockQuest"), 2);
}

TEST(Merge, BricksAboveAnEmptiedCellFallInOneSweepAndMergeWhereTheyLand) {
  Play play;
  play.Place({{1, 0, 4}, {1, 1, 16}, {1, 2, 64}, {2, 0, 16}});
  const int landings = play.LandingSounds();
  ASSERT_TRUE(play.DropNumber(0, 4));
  // The 16 fell onto the floor beside the other 16; the 64 came down with it.
  EXPECT_EQ(play.CurrentBoard(), Play::BoardOf({{0, 0, 8}, {1, 0, 32}, {1, 1, 64}}));
  EXPECT_EQ(play.Controller().gameState->Score(), 8 + 32);
  // One sound for the drop and one for the sweep that moved both bricks.
  EXPECT_EQ(play.LandingSounds(), landings + 2);
}

TEST(Merge, OfTwoGroupsInOnePassOnlyTheLastToFinishIsUpgraded) {
  // A pair in column 0, and an L of three 4s at the right whose far brick needs two steps.
  const std::vector<Placed> placed{{0, 0, 2}, {0, 1, 2}, {3, 0, 4}, {4, 0, 4}, {4, 1, 4}};
  for (bool lFirst : {false, true}) {
    Play play;
    auto& controller = play.Controller();
    play.Place(placed);
    std::vector<Coords> cells{{0, 0}, {3, 0}};
    if (lFirst) std::swap(cells[0], cells[1]);
    int completions = 0;
    controller.Merges().Merge(cells, [&] {
      ++completions;
      controller.isAnimating = false;
    });
    ASSERT_TRUE(play.game.Settle());
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(play.CurrentBoard(), Play::BoardOf({{0, 0, 2}, {3, 0, 16}})) << "L first: " << lFirst;
    EXPECT_EQ(controller.gameState->Score(), 16);
  }
}

TEST(Merge, TwoGroupsFormedAfterAFallInOneTurn) {
  Play play;
  // After the 4 lands and merges, the 16 above the emptied cell falls onto the other 16 while
  // the new 8 sits on an 8: two groups in the next pass, the second one finishing last.
  play.Place({{0, 0, 16}, {0, 1, 4}, {0, 2, 16}, {1, 0, 8}});
  ASSERT_TRUE(play.DropNumber(1, 4));
  EXPECT_EQ(play.CurrentBoard(), Play::BoardOf({{0, 0, 32}, {1, 0, 8}}));
  EXPECT_EQ(play.Controller().gameState->Score(), 8 + 32);
}

TEST(Merge, ExactRecordNumbersBumpTheirCounters) {
  const std::vector<std::string> counters{"Reach512Quest", "R_1024", "R_2048", "R_4096", "R_8192", "R_16384"};
  struct Case {
    int half;
    const char* counter;  // nullptr: none
  };
  const Case cases[] = {{2, nullptr},        {128, nullptr},  {256, "Reach512Quest"}, {512, "R_1024"},
                        {1024, "R_2048"},    {2048, "R_4096"}, {4096, "R_8192"},      {8192, "R_16384"},
                        {16384, nullptr}};
  for (const Case& c : cases) {
    Play play;
    play.Place({{0, 0, c.half}});
    ASSERT_TRUE(play.DropNumber(1, c.half));
    ASSERT_EQ(play.game.NumberAt(1, 0), c.half * 2);
    for (const std::string& counter : counters)
      EXPECT_EQ(play.Setting(counter), c.counter && counter == c.counter ? 1 : 0) << c.half * 2 << " " << counter;
  }
}

TEST(Merge, JumpPast512CountsOnlyTheNumberReached) {
  Play play;
  // A 256 landing between three 256s: a group of four multiplies by four.
  play.Place({{0, 0, 2}, {0, 1, 256}, {1, 0, 256}, {2, 0, 4}, {2, 1, 256}});
  ASSERT_TRUE(play.DropNumber(1, 256));
  EXPECT_EQ(play.CurrentBoard(), Play::BoardOf({{0, 0, 2}, {1, 0, 1024}, {2, 0, 4}}));
  EXPECT_EQ(play.Setting("R_1024"), 1);
  EXPECT_EQ(play.Setting("Reach512Quest"), 0);
}

TEST(MergeCoins, NeverPaidAtZeroProbability) {
  Play play;
  auto& controller = play.Controller();
  controller.SetCoinProbability(0);
  // Pairs whose merged bricks never match their neighbours.
  for (int column = 0; column < 5; ++column) {
    int half = 4 << (2 * column);
    play.Place({{column, 0, half}});
    ASSERT_TRUE(play.DropNumber(column, half));
    ASSERT_EQ(play.game.NumberAt(column, 1), 0);
  }
  EXPECT_EQ(play.Setting("Merge250BlockQuest"), 5);
  EXPECT_EQ(UserProgress::Current().Coins(), 0);
  EXPECT_EQ(play.game.ctx->Find("CoinVFX(Clone)"), nullptr);
}

TEST(MergeCoins, AlwaysPaidAtProbabilityOneWithTheEffectAtTheBrickForASecondAndAHalf) {
  Play play;
  auto& controller = play.Controller();
  controller.SetCoinProbability(1);
  play.Place({{0, 0, 4}});
  play.Aim(4);
  play.game.Drop(1);
  platform::GameObject* effect = nullptr;
  for (int frame = 0; frame < 120 && !effect; ++frame) {
    play.game.Frames(1);
    effect = play.game.ctx->Find("CoinVFX(Clone)");
  }
  ASSERT_NE(effect, nullptr);
  EXPECT_EQ(UserProgress::Current().Coins(), 1);
  EXPECT_EQ(effect->Parent(), controller.fieldTransform->Parent());
  platform::Vec2 at = effect->Rect().WorldPosition();
  platform::Vec2 brick = controller.BrickAt({1, 0})->Rect().WorldPosition();
  EXPECT_NEAR(at.x, brick.x, 0.01f);
  EXPECT_NEAR(at.y, brick.y, 0.01f);

  platform::Ref<platform::GameObject> shown(effect);
  int frames = 0;
  while (shown && frames < 200) {
    play.game.Frames(1);
    ++frames;
  }
  EXPECT_NEAR(frames / 60.0f, 1.5f, 1.5f / 60.0f);

  // Every merge pays: two more in a chain.
  ASSERT_TRUE(play.game.Settle());
  play.Place({{2, 0, 16}});
  ASSERT_TRUE(play.DropNumber(1, 8));
  EXPECT_EQ(play.CurrentBoard(), Play::BoardOf({{1, 0, 32}}));
  EXPECT_EQ(UserProgress::Current().Coins(), 3);
}

// Column 3 full to the top, the top brick an 8 under which `below` sits.
std::vector<Placed> FullColumnUnder8(int below) {
  return {{3, 0, 2}, {3, 1, 4}, {3, 2, 2}, {3, 3, 4}, {3, 4, 2}, {3, 5, below}, {3, 6, 8}};
}

TEST(TopMerge, EqualAimingNumberDoublesTheTopBrickRenumbersBothAndResolvesMerges) {
  struct Case {
    int below;
    std::vector<int> column;  // column 3 afterwards, bottom up
    int score;
  };
  const Case cases[] = {
      {4, {2, 4, 2, 4, 2, 4, 16}, 0},  // the doubling alone scores nothing
      {16, {2, 4, 2, 4, 2, 32, 0}, 32},  // the 16 merges on down and falls
  };
  for (const Case& c : cases) {
    Play play;
    auto& controller = play.Controller();
    play.Place(FullColumnUnder8(c.below));
    ASSERT_TRUE(controller.isThird);
    play.Aim(8);
    NumberedBrick* aiming = controller.dummyBrick.Get();
    play.Touch(3);
    play.Release(3);
    ASSERT_TRUE(play.game.Settle());

    Board expected = Play::BoardOf({});
    expected[3] = c.column;
    EXPECT_EQ(play.CurrentBoard(), expected) << "below " << c.below;
    EXPECT_EQ(controller.gameState->Score(), c.score);
    const int next = controller.nextBrick->Number();
    EXPECT_TRUE(next == 2 || next == 4 || next == 8 || next == 16) << next;
    EXPECT_EQ(controller.dummyBrick.Get(), aiming) << "the aiming brick was replaced";
    EXPECT_EQ(aiming->Number(), next);
    EXPECT_EQ(aiming->ColorIndex(), GameController_Tumblor::GetColorIndex(next));
    EXPECT_FALSE(aiming->Owner().ActiveSelf());
    EXPECT_TRUE(play.game.ctx->GetLog().Contains("isFirst : 3"));
    EXPECT_EQ(play.LogCount("FullMerge : " + std::to_string(next)), 1);
    EXPECT_EQ(controller.isThird, c.column[6] != 0);
    EXPECT_FALSE(controller.IsGameOver());

    // The board takes the next drop as usual.
    ASSERT_TRUE(play.DropNumber(0, 64));
    EXPECT_EQ(play.game.NumberAt(0, 0), 64);
  }
}

TEST(TopMerge, DifferentAimingNumberChangesNothingAndTheNextTouchWorks) {
  Play play;
  auto& controller = play.Controller();
  play.Place(FullColumnUnder8(4));
  play.Aim(16);
  const Board before = play.CurrentBoard();
  play.Touch(3);
  play.Release(3);
  ASSERT_TRUE(play.game.Settle());
  EXPECT_EQ(play.CurrentBoard(), before);
  EXPECT_EQ(controller.nextBrick->Number(), 16);
  EXPECT_EQ(controller.dummyBrick->Number(), 16);
  EXPECT_EQ(play.LogCount("FullMerge : "), 0);
  EXPECT_EQ(controller.gameState->Score(), 0);

  play.Touch(0);
  play.Release(0);
  ASSERT_TRUE(play.game.Settle());
  Board expected = before;
  expected[0][0] = 16;
  EXPECT_EQ(play.CurrentBoard(), expected);
}

TEST(VideoAds, WatchedVideoPaysOneHundredCoinsAndASkippedOneNothing) {
  for (bool watched : {true, false}) {
    Play play;
    play.Controller().VideoAds();
    ads::AD_GoogleRewardedAds::Class().CompleteRewardAds.Invoke(watched);
    EXPECT_EQ(UserProgress::Current().Coins(), watched ? 100 : 0);
    EXPECT_TRUE(play.game.ctx->GetLog().Contains(watched ? "Rewarded_Google : True" : "Rewarded_Google : False"));
  }
}

}  // namespace

// ---- Near the 32-bit limit -------------------------------------------------------------------

TEST(MergeNearTheLimit, BricksStopDoublingAndCountersAndCoinsStopAtTheTop) {
  constexpr int kMax = std::numeric_limits<std::int32_t>::max();
  Play play([](platform::Context& ctx) {
    ctx.Prefs().SetInt("RankGlobal", kMax - 5);
    ctx.Prefs().SetInt("Merge250BlockQuest", kMax);
    ctx.Prefs().SetString("UserProgress", R"({"coins":2147483647})");
  });
  play.Controller().SetCoinProbability(1);
  play.Place({{0, 0, BrickNumber::kLargest}});
  ASSERT_TRUE(play.DropNumber(0, BrickNumber::kLargest));
  EXPECT_EQ(play.game.NumberAt(0, 0), BrickNumber::kLargest);
  EXPECT_EQ(play.Controller().gameState->Score(), BrickNumber::kLargest);
  ASSERT_TRUE(play.DropNumber(0, BrickNumber::kLargest));
  EXPECT_EQ(play.CurrentBoard(), Play::BoardOf({{0, 0, BrickNumber::kLargest}}));

  struct Expected {
    const char* what;
    std::int64_t value;
  };
  const Expected expected[] = {
      {"score", play.Controller().gameState->Score()}, {"topScore", play.Controller().gameState->TopScore()},
      {"RankGlobal", play.Setting("RankGlobal")},      {"Merge250BlockQuest", play.Setting("Merge250BlockQuest")},
      {"coins", UserProgress::Current().Coins()},
  };
  for (const Expected& e : expected) EXPECT_EQ(e.value, kMax) << e.what;
}

TEST(MergeNearTheLimit, ATopMergeOfTheLargestNumberKeepsIt) {
  Play play;
  play.Place({{3, 0, 2}, {3, 1, 4}, {3, 2, 2}, {3, 3, 4}, {3, 4, 2}, {3, 5, 8}, {3, 6, BrickNumber::kLargest}});
  play.Aim(BrickNumber::kLargest);
  play.Touch(3);
  play.Release(3);
  ASSERT_TRUE(play.game.Settle());
  EXPECT_EQ(play.game.NumberAt(3, 6), BrickNumber::kLargest);
}
