// The one query the shell and the driver make of a live play area, and a board of a size the
// main mode cannot play.
#include <gtest/gtest.h>

#include <string>

#include "Play.h"
#include "StateDump.h"
#include "game/PlayArea.h"
#include "game/input/TapInputController.h"
#include "progress/Director.h"

using namespace tumblor;
using tumblor::testing::GameHarness;
using tumblor::testing::Play;

namespace {

TEST(PlayAreaQuery, FindsTheLiveAreaAndNeverAReplacedOne) {
  // The temporary context lives until the end of this full expression, so the query runs on a live
  // context that has no play area.
  EXPECT_EQ(PlayArea::Find(*std::make_unique<platform::Context>()), nullptr);

  Play play;
  PlayArea* first = PlayArea::Find(*play.game.ctx);
  ASSERT_EQ(first, static_cast<PlayArea*>(&play.Controller()));
  play.Place({{3, 0, 16}});
  EXPECT_EQ(first->BoardSize(), (Coords{5, 7}));
  EXPECT_EQ(first->NumberAt({3, 0}), 16);
  EXPECT_EQ(first->NumberAt({3, 1}), 0);
  // A cell outside the 5 by 7 board reads as 0, just like an empty one.
  EXPECT_EQ(first->NumberAt({9, 9}), 0);
  EXPECT_FALSE(first->IsBusy());

  play.game.ctx->Destroy(&play.Controller().Owner());
  // No frame has run since Destroy, so the query may not depend on a later clean-up to stop
  // finding the area.
  EXPECT_EQ(PlayArea::Find(*play.game.ctx), nullptr) << "gone from the moment it is destroyed";
  Director::Instance()->InstantiatePlayArea();
  play.game.Frames(1);
  PlayArea* second = PlayArea::Find(*play.game.ctx);
  ASSERT_NE(second, nullptr);
  EXPECT_NE(second, first);
  // The 16 placed at this cell earlier must not carry over to the new board.
  EXPECT_EQ(second->NumberAt({3, 0}), 0);
}

TEST(PlayAreaQuery, ABoardTheModeCannotPlayLogsOneErrorAndTheControllerStaysIdle) {
  // The sizes cover one column too few, one too many, a single row, and a negative width.
  for (Coords size : {Coords{4, 7}, Coords{6, 7}, Coords{5, 1}, Coords{-5, 7}}) {
    const std::string name = std::to_string(size.x) + " by " + std::to_string(size.y);
    SCOPED_TRACE(name);
    // The bare harness is used because the constructor of Play already runs frames, and the size
    // has to be set before the first one.
    GameHarness game;
    auto& controller = game.Controller();
    controller.bricksCount = size;  // as a scene setting would be, before the controller starts
    game.Frames(3);

    auto dump = StateDump::Build(*game.ctx);
    // Three frames have run, so a count of one also shows that the error is not repeated every
    // frame.
    ASSERT_EQ(dump["errors"].size(), 1u);
    EXPECT_EQ(dump["errors"][0], "GameController_Tumblor : the board must be 5 columns by at least 2 rows, not " +
                                     std::to_string(size.x) + " by " + std::to_string(size.y));
    EXPECT_EQ(controller.nextBrick.Get(), nullptr);
    EXPECT_EQ(controller.dummyBrick.Get(), nullptr);
    EXPECT_EQ(controller.tapInputController->Owner().ChildCount(), 0) << "no column strips";
    // From here on, requests that would change a working board must leave this one empty and idle,
    // even after 30 more frames.
    controller.PlaceBrick({0, 0}, 2);
    EXPECT_EQ(controller.NumberAt({0, 0}), 0);
    controller.tapInputController->PressColumn(0);
    game.Frames(30);
    EXPECT_FALSE(controller.IsBusy());
    EXPECT_EQ(GameController_Tumblor::SelecedNumber().Count(), 0);
  }
}

// A template name the scene got wrong is one error line at the start, not a crash at the first
// brick: the controller refuses to start, as for a board it cannot play.
TEST(PlayAreaQuery, AMissingTemplateLogsOneErrorAndTheControllerStaysIdle) {
  struct Case {
    std::string GameController_Tumblor::*templateName;
    const char* misspelt;
  };
  for (const Case& c : {Case{&GameController_Tumblor::brickTemplate, "NumberedBrik"},
                        Case{&GameController_Tumblor::columnStripTemplate, "ColumnStripp"}}) {
    SCOPED_TRACE(c.misspelt);
    GameHarness game;
    auto& controller = game.Controller();
    controller.*c.templateName = c.misspelt;  // as a scene setting would be, before the controller starts
    game.Frames(3);

    auto dump = StateDump::Build(*game.ctx);
    ASSERT_EQ(dump["errors"].size(), 1u) << dump["errors"];
    EXPECT_EQ(dump["errors"][0], std::string("GameController_Tumblor : no template named '") + c.misspelt + "'");
    EXPECT_EQ(controller.nextBrick.Get(), nullptr);
    EXPECT_EQ(controller.dummyBrick.Get(), nullptr);
    EXPECT_EQ(controller.tapInputController->Owner().ChildCount(), 0) << "no column strips";
    controller.tapInputController->PressColumn(0);
    game.Frames(30);
    EXPECT_FALSE(controller.IsBusy());
  }
}

}  // namespace
