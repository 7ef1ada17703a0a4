// The turn: aiming with touches on the column strips, the release, the fall, the landing, busy
// states that swallow input, game over, and the keyboard under the tap scheme.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Play.h"
#include "platform/Input.h"

using namespace tumblor;
using tumblor::testing::Play;

namespace {

TEST(Turn, BrickFallsOneCellPerStepFromTheTopAndLandsOnTheStepAfterTheFloor) {
  Play play;
  auto& controller = play.Controller();
  NumberedBrick* aiming = controller.dummyBrick.Get();
  play.Touch(0);
  EXPECT_EQ(controller.currentBrick, (Coords{0, 6}));
  EXPECT_EQ(controller.BrickAt({0, 6}), aiming);
  EXPECT_FALSE(aiming->Owner().ActiveSelf());

  play.Release(0);
  EXPECT_EQ(play.LogCount("OnDown : False"), 1);
  // The first step happens on the release itself.
  EXPECT_EQ(controller.currentBrick, (Coords{0, 5}));
  EXPECT_TRUE(aiming->Owner().ActiveSelf());
  EXPECT_EQ(controller.BrickAt({0, 6}), nullptr);

  const float step = 1.0f / controller.fallSpeed;
  const float frame = tumblor::testing::GameHarness::kFrame;
  const int landings = play.LandingSounds();
  int frames = 0, steps = 1, landedAfter = -1;
  while (frames < 120 && landedAfter < 0) {
    int rowBefore = controller.currentBrick.y;
    play.game.Frames(1);
    ++frames;
    if (play.LandingSounds() > landings) {
      landedAfter = frames;
      break;
    }
    if (controller.currentBrick.y == rowBefore) continue;
    ++steps;
    EXPECT_EQ(controller.currentBrick.y, rowBefore - 1) << "more than one cell in a frame";
    EXPECT_EQ(controller.BrickAt(controller.currentBrick), aiming);
    // Drawn on its way from its cell to the next: it glides, never ahead of the grid by a cell.
    const platform::Vec2 drawn = aiming->Rect().anchoredPosition;
    const platform::Vec2 cell = controller.GetBrickPosition(controller.currentBrick);
    EXPECT_EQ(drawn.x, cell.x);
    EXPECT_LE(drawn.y, cell.y);
    if (controller.currentBrick.y > 0) {
      EXPECT_GT(drawn.y, controller.GetBrickPosition(Coords{0, controller.currentBrick.y - 1}).y);
    }
    // Step k (counting the release as step 1) comes k - 1 fall periods after the release.
    EXPECT_NEAR(frames * frame, (steps - 1) * step, frame) << "step " << steps;
  }
  EXPECT_EQ(steps, 6);
  EXPECT_EQ(controller.BrickAt({0, 0}), aiming);
  // The landing is the step after the one that reached the floor.
  EXPECT_NEAR(landedAfter * frame, 6 * step, frame);
  ASSERT_TRUE(play.game.Settle());
  EXPECT_EQ(play.CurrentBoard(), Play::BoardOf({{0, 0, aiming->Number()}}));
}

// The column alternates 2 and 4 so that the placed bricks cannot merge, and the 8 differs from the
// 4 at row 5. The brick therefore stays in the top cell, and one full column does not end the
// game.
TEST(Turn, OverAColumnFullToRowFiveTheBrickLandsOnTheReleaseInTheTopCell) {
  Play play;
  play.Place({{3, 0, 2}, {3, 1, 4}, {3, 2, 2}, {3, 3, 4}, {3, 4, 2}, {3, 5, 4}});
  play.Aim(8);
  auto& controller = play.Controller();
  NumberedBrick* aiming = controller.dummyBrick.Get();
  // Landings are counted from here, so that only a sound made by this release can satisfy the
  // check.
  const int landings = play.LandingSounds();
  play.Touch(3);
  play.Release(3);
  EXPECT_EQ(play.LandingSounds(), landings + 1) << "not landed on the release";
  EXPECT_EQ(controller.BrickAt({3, 6}), aiming);
  EXPECT_TRUE(aiming->Owner().ActiveSelf());
  ASSERT_TRUE(play.game.Settle());
  EXPECT_EQ(play.game.NumberAt(3, 6), 8);
  EXPECT_FALSE(controller.IsGameOver());
  // isThird is the top-row flag of column 3.
  EXPECT_TRUE(controller.isThird) << "top-row flag not recomputed at the end of the turn";
}

TEST(Turn, DraggingAcrossStripsMovesAimAndHighlightAndTheReleaseDropsThere) {
  Play play;
  auto& controller = play.Controller();
  // The number is noted before the drop, because the aiming brick takes on the next number once
  // the turn is over.
  int number = controller.dummyBrick->Number();
  play.Touch(1);
  play.DragTo(2);
  play.DragTo(3);
  // Each strip the drag enters takes the aiming brick over from the strip before it. A brick left
  // behind in a top cell would count as part of the grid.
  EXPECT_EQ(controller.BrickAt({1, 6}), nullptr);
  EXPECT_EQ(controller.BrickAt({2, 6}), nullptr);
  EXPECT_EQ(controller.BrickAt({3, 6}), controller.dummyBrick.Get());
  for (int column = 0; column < 5; ++column) EXPECT_FLOAT_EQ(play.StripAlpha(column), column == 3 ? 0.3f : 0) << column;

  play.Release(3);
  for (int column = 0; column < 5; ++column) EXPECT_FLOAT_EQ(play.StripAlpha(column), 0) << column;
  ASSERT_TRUE(play.game.Settle());
  EXPECT_EQ(play.CurrentBoard(), Play::BoardOf({{3, 0, number}}));
}

TEST(Turn, ReleaseWithoutATouchSinceTheLastDropDoesNothing) {
  Play play;
  auto& controller = play.Controller();
  // The first round has had no touch at all, the second comes after a touch that a full turn has
  // used up. Both must refuse the release through the strip as well as a direct OnDown.
  for (int turn = 0; turn < 2; ++turn) {
    const int next = controller.nextBrick->Number();
    // A refused release must not even reach the log line, so the count of "OnDown" lines has to
    // stay the same.
    const int downLines = play.LogCount("OnDown : ");
    play.Release(2);
    controller.OnDown();
    play.game.Frames(30);
    EXPECT_FALSE(controller.isFalling || controller.isWaitAnim || controller.isAnimating) << "turn " << turn;
    EXPECT_EQ(controller.nextBrick->Number(), next);
    EXPECT_EQ(play.LogCount("OnDown : "), downLines);
    // A full turn, after which the touch is spent.
    ASSERT_TRUE(play.DropNumber(4, 64 << turn));
  }
  EXPECT_EQ(play.CurrentBoard(), Play::BoardOf({{4, 0, 64}, {4, 1, 128}}));
}

TEST(Turn, ReleaseBeforeAnyColumnWasChosenIsSpentWithoutADropOrTopMerge) {
  Play play;
  auto& controller = play.Controller();
  // Column 0 is the column chosen at start, so touching it chooses nothing; its top cell is
  // taken, so the aim cannot enter it either.
  play.Place({{0, 0, 2}, {0, 1, 4}, {0, 2, 2}, {0, 3, 4}, {0, 4, 2}, {0, 5, 4}, {0, 6, 8}});
  // The aim equals the 8 in the top cell, so a top merge would be possible and would show as 16.
  // An unchanged board proves that the release did nothing.
  play.Aim(8);
  const auto board = play.CurrentBoard();
  play.Touch(0);
  play.Release(0);
  ASSERT_TRUE(play.game.Settle());
  EXPECT_EQ(play.CurrentBoard(), board);
  EXPECT_EQ(play.LogCount("OnDown : True"), 1);
  EXPECT_EQ(play.LogCount("isFirst"), 0);

  // Once another column has been touched, the same release is a top merge.
  play.Touch(1);
  // Coming from column 1, the drag to column 0 is a real choice of column. The release then merges
  // the aimed 8 into the 8 at row 6, which becomes 16 without a fall.
  play.DragTo(0);
  play.Release(0);
  ASSERT_TRUE(play.game.Settle());
  EXPECT_EQ(play.game.NumberAt(0, 6), 16);
  EXPECT_EQ(play.LogCount("OnDown : False"), 1);
  EXPECT_EQ(play.LogCount("isFirst : 0"), 1);
  EXPECT_FALSE(controller.isWaitAnim || controller.isAnimating);
}

TEST(Turn, ADropAskedForWhileFallingOrMergingIsHeldTheLatestOnlyAndPlayedOnceInputIsFree) {
  struct Case {
    const char* busy;
    std::function<bool(GameController_Tumblor&)> reached;
  };
  const Case cases[] = {
      {"falling", [](GameController_Tumblor& c) { return c.isFalling && !c.isAnimating; }},
      {"merging", [](GameController_Tumblor& c) { return c.isAnimating; }},
  };
  for (const Case& c : cases) {
    Play play;
    auto& controller = play.Controller();
    play.Place({{0, 0, 4}});
    play.Aim(4);
    play.Touch(1);
    play.Release(1);
    for (int frame = 0; frame < 60 && !c.reached(controller); ++frame) play.game.Frames(1);
    ASSERT_TRUE(c.reached(controller)) << c.busy;
    const int next = controller.nextBrick->Number();

    play.Touch(3);
    play.DragTo(4);
    play.Release(4);
    // The aim moved with the finger at once; the drop waits for the board.
    EXPECT_FLOAT_EQ(play.StripAlpha(3), 0) << c.busy;
    EXPECT_FLOAT_EQ(play.StripAlpha(4), 0.3f) << c.busy;
    EXPECT_EQ(controller.nextBrick->Number(), next) << c.busy;
    ASSERT_TRUE(play.game.Settle());
    // The first drop, then the held one where the finger was released, and nothing more.
    EXPECT_EQ(play.CurrentBoard(), Play::BoardOf({{1, 0, 8}, {4, 0, next}})) << c.busy;
    EXPECT_FLOAT_EQ(play.StripAlpha(4), 0) << c.busy;
    controller.OnDown();
    EXPECT_FALSE(controller.isFalling) << c.busy;
    ASSERT_TRUE(play.DropNumber(3, 64));
    EXPECT_EQ(play.CurrentBoard(), Play::BoardOf({{1, 0, 8}, {3, 0, 64}, {4, 0, next}})) << c.busy;
  }
}

TEST(Turn, FullTopRowAfterATurnEndsTheGameAndNoInputIsTakenAfterwards) {
  Play play;
  auto& controller = play.Controller();
  int gameOvers = 0;
  // The handler counts calls, so a second announcement of the same game over would be noticed.
  controller.GameOver.Add([&] { ++gameOvers; });
  play.Place(Play::AllButOneTopCell());
  ASSERT_TRUE(play.DropNumber(2, 2));

  EXPECT_TRUE(controller.IsGameOver());
  // The controller stays in its animating state after the end, and this is checked again after the
  // later attempts at input.
  EXPECT_TRUE(controller.isAnimating);
  EXPECT_EQ(gameOvers, 1);
  EXPECT_EQ(play.LogCount("OnGameOver"), 1);
  EXPECT_TRUE(Director::Instance()->gameoverScreen->ActiveSelf());
  // The finished board is emptied so that it is not taken up again, while the settings entry
  // itself remains.
  EXPECT_TRUE(controller.gameState->GetField().empty());
  EXPECT_TRUE(play.game.ctx->Prefs().HasKey("Tumblor_Tap(Clone)"));

  // The game-over screen covers the board; the handlers themselves must refuse too.
  const auto board = play.CurrentBoard();
  const int downLines = play.LogCount("OnDown : ");
  for (int column : {0, 2, 4}) {
    // The handlers are called directly, past the screen that would catch a touch. Columns 0 and 4
    // are at the edges, 2 is where the last brick went.
    controller.OnTapMove(column);
    controller.OnDown();
    play.game.Frames(30);
  }
  EXPECT_EQ(play.CurrentBoard(), board);
  EXPECT_EQ(play.LogCount("OnDown : "), downLines);
  EXPECT_EQ(gameOvers, 1);
  EXPECT_TRUE(controller.isAnimating);
}

// The keyboard under the tap scheme, one key a frame.
void Keys(Play& play, const std::vector<platform::Key>& keys) {
  // The key goes up only after its frame has run, and that is handled in the next frame, ahead of
  // the next key down. Without it, three Left in a row would be one key held down and not three
  // presses.
  for (platform::Key key : keys) {
    play.game.ctx->GetInput().QueueKeyDown(key);
    play.game.Frames(1);
    play.game.ctx->GetInput().QueueKeyUp(key);
  }
}

TEST(TurnByKeyboard, ArrowsAimFromTheCurrentColumnAndDownOrSpaceDrops) {
  using platform::Key;
  struct Case {
    std::vector<Key> keys;
    int column;
  };
  // The aim starts at column 2. Left three times gives 1, 0, 0 and Right three times gives 3, 4,
  // 4, as the edges hold it; Right, Left, Left gives 3, 2, 1.
  const Case cases[] = {
      {{Key::Down}, 2},  // nothing chosen: the current column, the centre at first
      {{Key::Space}, 2},
      {{Key::Right, Key::Down}, 3},
      {{Key::Left, Key::Left, Key::Left, Key::Down}, 0},  // stops at the edge
      {{Key::Right, Key::Right, Key::Right, Key::Space}, 4},
      {{Key::Right, Key::Left, Key::Left, Key::Down}, 1},
  };
  for (const Case& c : cases) {
    Play play;
    auto& controller = play.Controller();
    int number = controller.dummyBrick->Number();
    Keys(play, c.keys);
    ASSERT_TRUE(play.game.Settle());
    EXPECT_EQ(play.CurrentBoard(), Play::BoardOf({{c.column, 0, number}})) << "column " << c.column;
  }
}

TEST(TurnByKeyboard, KeysDoNotReachTheBoardUnderTheStartScreens) {
  // The bare harness is used here because the start screens must still be open when the first keys
  // arrive.
  tumblor::testing::GameHarness game;
  game.Frames(2);
  auto& controller = game.Controller();
  int number = controller.dummyBrick->Number();
  auto press = [&](platform::Key key) {
    game.ctx->GetInput().QueueKeyDown(key);
    game.Frames(1);
    game.ctx->GetInput().QueueKeyUp(key);
    return game.Settle();
  };
  // The tap-to-play cover and the daily reward are up.
  ASSERT_TRUE(press(platform::Key::Right));
  ASSERT_TRUE(press(platform::Key::Down));
  // Column 3 would be hit if both keys got through, column 2 if only the Down did, so both are
  // checked.
  EXPECT_EQ(controller.BrickAt({3, 0}), nullptr);
  EXPECT_EQ(controller.BrickAt({2, 0}), nullptr);
  EXPECT_FALSE(game.ctx->GetLog().Contains("OnDown : "));

  Director::Instance()->RewardScreen->SetActive(false);
  Director::Instance()->TapToPlay();
  ASSERT_TRUE(press(platform::Key::Down));
  // The drop lands in column 2, which shows that the Right pressed under the screens was not
  // remembered either.
  EXPECT_EQ(game.NumberAt(2, 0), number);
}

TEST(TurnByKeyboard, HighlightFollowsTheArrowsAndANewDownDropsIntoTheLastColumnAgain) {
  using platform::Key;
  Play play;
  Keys(play, {Key::Right});
  EXPECT_FLOAT_EQ(play.StripAlpha(3), 0.3f);
  EXPECT_FLOAT_EQ(play.StripAlpha(2), 0);
  EXPECT_EQ(play.Controller().BrickAt({3, 6}), play.Controller().dummyBrick.Get());
  // 2 and 32 are set so that the two drops cannot merge: the stack itself shows that the second
  // Down, without a new arrow, used column 3 again.
  play.Aim(2);
  Keys(play, {Key::Down});
  EXPECT_FLOAT_EQ(play.StripAlpha(3), 0);
  ASSERT_TRUE(play.game.Settle());
  play.Aim(32);
  Keys(play, {Key::Down});
  ASSERT_TRUE(play.game.Settle());
  EXPECT_EQ(play.CurrentBoard(), Play::BoardOf({{3, 0, 2}, {3, 1, 32}}));
}

// Keys do only what a touch could do at that moment.
TEST(TurnByKeyboard, ADownBehindAScreenOpenedAfterTheAimDropsNothingUntilItCloses) {
  using platform::Key;
  Play play;
  play.Aim(2);
  Keys(play, {Key::Right});
  platform::GameObject& menu = *Director::Instance()->MenuScreen;
  // The screen opens between the aim and the drop, so a check made only when aiming would miss it.
  menu.SetActive(true);
  Keys(play, {Key::Down, Key::Space});
  EXPECT_FALSE(play.Controller().isWaitAnim);
  EXPECT_EQ(play.LogCount("OnDown : "), 0);
  menu.SetActive(false);
  // The aim outlives the closed menu: Down alone still drops into column 3.
  Keys(play, {Key::Down});
  ASSERT_TRUE(play.game.Settle());
  EXPECT_EQ(play.CurrentBoard(), Play::BoardOf({{3, 0, 2}}));
}

TEST(TurnByKeyboard, AnArrowDuringAFallIsNotKeptToSpendTheNextDown) {
  using platform::Key;
  Play play;
  play.Aim(2);
  Keys(play, {Key::Down});
  ASSERT_TRUE(play.Controller().isFalling);
  // Were this Left kept, it could move the next aim to column 1 or use up the next Down. The final
  // stack of 2 and 4 in column 2 rules out both.
  Keys(play, {Key::Left});
  ASSERT_TRUE(play.game.Settle());
  play.Aim(4);
  Keys(play, {Key::Down});
  ASSERT_TRUE(play.game.Settle());
  EXPECT_EQ(play.CurrentBoard(), Play::BoardOf({{2, 0, 2}, {2, 1, 4}}));
}

}  // namespace
