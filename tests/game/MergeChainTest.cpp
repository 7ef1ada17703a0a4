// The merge chain and gravity on a bare board: which groups collapse where, what a pass tells
// its hooks, how gravity compacts the columns, and a chain whose target is taken away.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Play.h"
#include "ShippedAssets.h"
#include "game/BaseGameController.h"
#include "game/BrickNumber.h"
#include "game/MergeChain.h"
#include "game/NumberedBrick.h"
#include "platform/Context.h"

using namespace tumblor;
using tumblor::testing::Board;
using tumblor::testing::Placed;
using tumblor::testing::Play;
using tumblor::testing::ShippedAssets;

namespace {

// A 5 x 7 board of 500 x 700 units with bricks made on it directly, and a chain whose hooks
// write down what they are told.
class BareBoard {
 public:
  // Sets the controller up by hand on a plain object, so no game rules or turn flow run beside the
  // chain. The hooks capture `this`, so the fixture has to stay where it was constructed for as
  // long as the chain may call them.
  BareBoard() : ctx(ShippedAssets()) {
    auto& field = ctx.CreateObject("Field", &ctx.SceneRoot());
    field.Rect().sizeDelta = {500, 700};
    board = &field.AddComponent<BaseGameController>();
    board->fieldTransform = &field;
    // The outer index is x and the inner one y, with y = 0 at the bottom. A null reference marks
    // an empty cell.
    board->field.assign(5, std::vector<platform::Ref<NumberedBrick>>(7));
    // `upgraded` notes the number it is handed, while `mergeShown` reads the brick's own number at
    // that moment. Comparing the two lists therefore also checks that the brick already carries
    // its new number when it is shown.
    chain = std::make_unique<MergeChain>(
        *board, MergeChain::Hooks{.passStarted = [this] { ++passes; },
                                  .mergingSound = [this] { ++mergingSounds; },
                                  .upgraded = [this](NumberedBrick&, int number) { upgrades.push_back(number); },
                                  .mergeShown = [this](NumberedBrick& brick) { shown.push_back(brick.Number()); },
                                  .landingSound = [this] { ++landingSounds; }});
  }

  // Number, drawn position and grid slot are set together, so the brick starts at rest in its cell
  // and a later move can only come from the chain.
  NumberedBrick& Put(Placed placed) {
    auto& object = ctx.CreateObject("Brick", board->fieldTransform.Get());
    auto& brick = object.AddComponent<NumberedBrick>();
    BrickNumber::Set(brick, placed.number);
    object.Rect().anchoredPosition = board->GetBrickPosition(Coords{placed.x, placed.y});
    board->SetBrickAt({placed.x, placed.y}, &brick);
    return brick;
  }
  void Put(const std::vector<Placed>& bricks) {
    for (const Placed& placed : bricks) Put(placed);
  }
  // Reads the grid and not the drawn positions, so a fall shows here before its animation ends. An
  // empty cell reads 0.
  Board Current() const {
    Board current(5, std::vector<int>(7, 0));
    for (int x = 0; x < 5; ++x)
      for (int y = 0; y < 7; ++y)
        if (NumberedBrick* brick = board->BrickAt({x, y})) current[x][y] = brick->Number();
    return current;
  }
  // Frames until `done` holds, at most ten seconds of game time.
  bool RunUntil(const std::function<bool()>& done) {
    // `done` is asked before each frame, so a condition that already holds costs no frame.
    for (int frame = 0; frame < 600 && !done(); ++frame) ctx.RunFrame(1.0f / 60.0f);
    // Asked once more so that a condition met by the very last frame still counts; `done` must
    // therefore have no side effects.
    return done();
  }

  // Declared before the chain so that it is destroyed after it: the chain works on a board that
  // lives in this context.
  platform::Context ctx;
  BaseGameController* board = nullptr;
  std::unique_ptr<MergeChain> chain;
  int passes = 0, mergingSounds = 0, landingSounds = 0;
  std::vector<int> upgrades, shown;
};

TEST(MergeChain, GroupsCollapseIntoTheCellTheyWereFoundFrom) {
  struct Case {
    const char* name;
    std::vector<Placed> placed;
    std::vector<Coords> cells;
    std::vector<Placed> after;
    std::vector<int> upgrades;
    int passes;
  };
  // In each case the passes are one more than the upgrades, since the last pass finds nothing to
  // merge. In the gravity case 8 + 8 makes 16 at (0, 1), which falls to (0, 0) beside the other 16
  // and makes 32: two upgrades, three passes. In the two-group case the pair of 2s collapses but
  // its target stays a 2. The last case also starts from (3, 3), an empty cell.
  const Case cases[] = {
      // The upper 4 is the target; the merged 8 then falls into the emptied cell.
      {"pair", {{0, 0, 4}, {0, 1, 4}}, {{0, 1}}, {{0, 0, 8}}, {8}, 2},
      {"three take four times", {{0, 0, 2}, {1, 0, 2}, {0, 1, 2}}, {{0, 0}}, {{0, 0, 8}}, {8}, 2},
      {"chain through gravity",
       {{0, 0, 8}, {0, 1, 8}, {1, 0, 16}},
       {{0, 1}},
       {{0, 0, 32}},
       {16, 32},
       3},
      {"of two groups only the last to finish is upgraded",
       {{0, 0, 2}, {0, 1, 2}, {3, 0, 4}, {4, 0, 4}, {4, 1, 4}},
       {{0, 0}, {3, 0}},
       {{0, 0, 2}, {3, 0, 16}},
       {16},
       2},
      {"nothing equal touches", {{0, 0, 2}, {1, 0, 4}}, {{0, 0}, {1, 0}, {3, 3}}, {{0, 0, 2}, {1, 0, 4}}, {}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BareBoard bare;
    bare.Put(c.placed);
    int completions = 0;
    bare.chain->Merge(c.cells, [&] { ++completions; });
    ASSERT_TRUE(bare.RunUntil([&] { return completions > 0; }));
    // RunUntil stops at the first completion; one more frame gives a wrongly repeated one the
    // chance to be counted.
    bare.ctx.RunFrame(1.0f / 60.0f);

    EXPECT_EQ(completions, 1);
    EXPECT_EQ(bare.Current(), Play::BoardOf(c.after));
    EXPECT_EQ(bare.upgrades, c.upgrades);
    EXPECT_EQ(bare.shown, c.upgrades) << "each upgrade is shown before gravity";
    EXPECT_EQ(bare.mergingSounds, static_cast<int>(c.upgrades.size()));
    EXPECT_EQ(bare.passes, c.passes);
  }
}

TEST(MergeChain, GravityCompactsEachColumnInOneSweepAndLeavesHiddenBricks) {
  BareBoard bare;
  auto& board = *bare.board;
  // Column 0 has gaps below and between its bricks, so the 2 and the 4 must close up to y = 0 and
  // y = 1 in their old order.
  bare.Put({{0, 2, 2}, {0, 4, 4}, {1, 1, 8}, {3, 5, 16}});
  NumberedBrick& hidden = bare.Put(Placed{4, 6, 32});
  hidden.Owner().SetActive(false);

  int still = 0;
  // No cells to merge from, and `true` asks for gravity first, so the sweep is the only work here.
  bare.chain->Merge({}, [&] { ++still; }, true);
  EXPECT_EQ(bare.Current(), Play::BoardOf({{0, 0, 2}, {0, 1, 4}, {1, 0, 8}, {3, 0, 16}, {4, 6, 32}}))
      << "the grid changes at once";
  ASSERT_TRUE(bare.RunUntil([&] { return still > 0; }));

  EXPECT_EQ(bare.landingSounds, 1) << "one sound for the whole sweep";
  EXPECT_EQ(hidden.Rect().anchoredPosition, board.GetBrickPosition(Coords{4, 6}));
  // The grid changed before any frame ran; by completion the drawn brick must have caught up with
  // it.
  EXPECT_EQ(board.BrickAt({0, 1})->Rect().anchoredPosition, board.GetBrickPosition(Coords{0, 1}));

  bool calledAtOnce = false;
  // No frame runs between this call and the check, so the callback has to come from inside Merge
  // itself.
  bare.chain->Merge({}, [&] { calledAtOnce = true; }, true);
  EXPECT_TRUE(calledAtOnce) << "a compact board with nothing to merge is still at once";
}

TEST(MergeChain, GravityFirstMergesWhereTheBricksLand) {
  BareBoard bare;
  // The gap at (1, 0) lets the 4 above fall beside the other 4; the 8 on it then meets the
  // merged 8.
  bare.Put({{0, 0, 4}, {1, 1, 4}, {1, 2, 8}});
  int still = 0;
  bare.chain->Merge({}, [&] { ++still; }, true);
  ASSERT_TRUE(bare.RunUntil([&] { return still > 0; }));
  EXPECT_EQ(still, 1);
  // The result stands in column 1 because the fallen 4 is the target: the resting 4 at (0, 0)
  // moves into (1, 0), not the other way round.
  EXPECT_EQ(bare.Current(), Play::BoardOf({{1, 0, 16}}));
  EXPECT_EQ(bare.upgrades, (std::vector<int>{8, 16}));
}

TEST(MergeChain, AChainWhoseTargetIsTakenAwayStillSettles) {
  BareBoard bare;
  NumberedBrick& target = bare.Put(Placed{0, 1, 4});
  bare.Put({{0, 0, 4}, {1, 2, 2}});
  int completions = 0;
  bare.chain->Merge({{0, 1}}, [&] { ++completions; });
  // Destroyed before any frame has run, so the merge is started but cannot have finished.
  bare.ctx.Destroy(&target.Owner());  // as a power-up might, while the partner is on its way
  ASSERT_TRUE(bare.RunUntil([&] { return completions > 0; }));
  EXPECT_EQ(completions, 1);
  // With no target left to carry the 8, the merge must end without an upgrade, yet still reach its
  // completion.
  EXPECT_TRUE(bare.upgrades.empty());
  // The partner from (0, 0) is gone as well, and the 2 has dropped from (1, 2) to the floor.
  EXPECT_EQ(bare.Current(), Play::BoardOf({{1, 0, 2}})) << "the board still fell into place";
}

}  // namespace
