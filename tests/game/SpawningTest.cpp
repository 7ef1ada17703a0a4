// The numbers that enter the board, their colour indices, and the two bricks outside the grid:
// the preview and the hidden aiming brick.
#include <gtest/gtest.h>

#include "Play.h"

using namespace tumblor;
using tumblor::testing::Play;

namespace {

TEST(Spawning, ColourIndexIsOneLessThanThePowerOfTwo) {
  const std::pair<int, int> cases[] = {{2, 0},   {4, 1},     {8, 2},      {16, 3},     {32, 4},
                                       {1024, 9}, {2048, 10}, {8192, 12}, {16384, 13}, {65536, 15}};
  for (auto [number, index] : cases) EXPECT_EQ(GameController_Tumblor::GetColorIndex(number), index) << number;
}

void ExpectHiddenAimingBrickCarriesThePreview(GameController_Tumblor& controller) {
  NumberedBrick& aiming = *controller.dummyBrick;
  EXPECT_FALSE(aiming.Owner().ActiveSelf());
  for (int x = 0; x < 5; ++x)
    for (int y = 0; y < 7; ++y) EXPECT_NE(controller.BrickAt({x, y}), &aiming) << "in the grid at " << x << "," << y;
  EXPECT_EQ(aiming.Number(), controller.nextBrick->Number());
  EXPECT_EQ(aiming.ColorIndex(), GameController_Tumblor::GetColorIndex(aiming.Number()));
  // Board bricks take the column width, which is wider than a brick may be.
  EXPECT_EQ(aiming.Rect().Size(), (platform::Vec2{NumberedBrick::kMaxSize, NumberedBrick::kMaxSize}));
}

TEST(Spawning, StartNumberGoesToBothBricksAndOnlyTheFirstDropCarriesIt) {
  Play play;
  auto& controller = play.Controller();
  ExpectHiddenAimingBrickCarriesThePreview(controller);

  GameController_Tumblor::SelecedNumber().Invoke(2048);
  for (NumberedBrick* brick : {controller.nextBrick.Get(), controller.dummyBrick.Get()}) {
    EXPECT_EQ(brick->Number(), 2048);
    EXPECT_EQ(brick->ColorIndex(), 10);
  }
  ExpectHiddenAimingBrickCarriesThePreview(controller);

  play.game.Drop(0);
  // The falling brick keeps its number while the preview already shows the next one.
  ASSERT_TRUE(controller.isFalling);
  EXPECT_EQ(controller.dummyBrick->Number(), 2048);
  int next = controller.nextBrick->Number();
  EXPECT_TRUE(next == 2 || next == 4 || next == 8 || next == 16) << next;
  EXPECT_EQ(controller.nextBrick->ColorIndex(), GameController_Tumblor::GetColorIndex(next));

  ASSERT_TRUE(play.game.Settle());
  EXPECT_EQ(play.game.NumberAt(0, 0), 2048);
  EXPECT_EQ(controller.nextBrick->Number(), next);
  ExpectHiddenAimingBrickCarriesThePreview(controller);
}

}  // namespace
