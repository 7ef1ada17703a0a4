// The board's geometry and neighbours, the start of a play area, what a finished game stores,
// and what a replaced play area leaves behind.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <functional>
#include <string>
#include <vector>

#include "Play.h"
#include "game/BaseGameController.h"
#include "game/input/InputController.h"
#include "game/input/PointerInputController.h"
#include "platform/Context.h"
#include "platform/Text.h"
#include "progress/UserProgress.h"

using namespace tumblor;
using tumblor::testing::Play;

namespace {

constexpr const char* kGameId = "Tumblor_Tap(Clone)";

TEST(Board, NeighboursComeAboveBelowLeftRightAndStayOnTheBoard) {
  struct Case {
    Coords cell;
    std::vector<Coords> neighbours;
  };
  const Case cases[] = {
      {{0, 6}, {{0, 5}, {1, 6}}},
      {{2, 3}, {{2, 4}, {2, 2}, {1, 3}, {3, 3}}},
      {{0, 0}, {{0, 1}, {1, 0}}},
      {{4, 0}, {{4, 1}, {3, 0}}},
      {{4, 6}, {{4, 5}, {3, 6}}},
  };
  BaseGameController controller;
  for (const Case& c : cases)
    EXPECT_EQ(controller.GetAdjacentCoords(c.cell), c.neighbours) << c.cell.x << "," << c.cell.y;
}

TEST(Board, BrickPositionIsMeasuredFromTheBoardsLowerLeftCornerWithTheBrickPivot) {
  struct Case {
    platform::Vec2 pivot;
    Coords cell;
    platform::Vec2 position;
  };
  const Case cases[] = {
      {{0.5f, 0.5f}, {0, 0}, {50, 50}},
      {{0.5f, 0.5f}, {4, 6}, {450, 650}},
      {{0.5f, 0.5f}, {2, 3}, {250, 350}},
      {{0, 0}, {4, 6}, {400, 600}},
      {{1, 0.25f}, {1, 1}, {200, 125}},
  };
  platform::Context ctx;
  auto& board = ctx.CreateObject("Board", &ctx.SceneRoot());
  board.Rect().sizeDelta = {500, 700};
  auto& controller = ctx.CreateObject("Controller", &ctx.SceneRoot()).AddComponent<BaseGameController>();
  controller.fieldTransform = &board;
  for (const Case& c : cases) {
    controller.brickPivot = c.pivot;
    platform::Vec2 at = controller.GetBrickPosition(c.cell);
    EXPECT_FLOAT_EQ(at.x, c.position.x) << c.cell.x << "," << c.cell.y;
    EXPECT_FLOAT_EQ(at.y, c.position.y) << c.cell.x << "," << c.cell.y;
  }
}

// A stored game with a best of 500 and a score of 120 left from an unfinished game.
constexpr const char* kStoredBest =
    R"({"score":120,"topScore":500,"field":[2,4],"currentBrick":{"x":0,"y":0},"nextBrick":0})";

void StoreBest(platform::Context& ctx) { ctx.Prefs().SetString(kGameId, kStoredBest); }

TEST(PlayAreaStart, ResetsTheScoreKeepsTheBestAndAnnouncesOnce) {
  std::shared_ptr<GameStateTumblor> stored;
  int announcements = 0;
  Play play([&](platform::Context& ctx) {
    StoreBest(ctx);
    stored = UserProgress::Current().GetGameState<GameStateTumblor>(kGameId);
    stored->StateUpdate.Add([&] { ++announcements; });
  });
  ASSERT_EQ(play.Controller().gameState.get(), stored.get());
  EXPECT_EQ(stored->Score(), 0);
  EXPECT_EQ(stored->TopScore(), 500);
  EXPECT_EQ(announcements, 1);
  EXPECT_EQ(play.game.ctx->Find("SCOREValue")->GetComponent<platform::Text>()->text, "0");
  EXPECT_EQ(play.game.ctx->Find("BESTValue")->GetComponent<platform::Text>()->text, "500");
  // Nothing of the unfinished board comes back, and nothing is written at start.
  EXPECT_EQ(play.CurrentBoard(), Play::BoardOf({}));
  EXPECT_EQ(play.game.ctx->Prefs().GetString(kGameId), kStoredBest);
}

TEST(GameEnd, StoresTheScoreReachedTheBestAndAnEmptyBoard) {
  struct Case {
    int scoreAtEnd, storedScoreBefore, storedScore, storedBest;
  };
  for (const Case c : {Case{340, 120, 340, 500}, Case{620, 620, 620, 620}}) {
    Play play(StoreBest);
    play.Place(Play::AllButOneTopCell());
    play.Controller().gameState->SetScore(c.scoreAtEnd);  // the points this game has made
    // A new best is written the moment it is reached; a lower score waits for the end.
    auto before = nlohmann::json::parse(play.game.ctx->Prefs().GetString(kGameId));
    EXPECT_EQ(before["score"], c.storedScoreBefore);
    EXPECT_EQ(before["topScore"], c.storedBest);

    ASSERT_TRUE(play.DropNumber(2, 2));
    ASSERT_TRUE(play.Controller().IsGameOver());
    auto stored = nlohmann::json::parse(play.game.ctx->Prefs().GetString(kGameId));
    EXPECT_EQ(stored["score"], c.storedScore);
    EXPECT_EQ(stored["topScore"], c.storedBest);
    EXPECT_EQ(stored["field"], nlohmann::json::array());
  }
}

// A game that is left, whether for the background or for good, stores where it stands, so
// that a best reached just before is not lost to a kill.
TEST(GameLeft, StoresTheScoreWhenTheGameLosesFocusOrItsPlayAreaGoes) {
  struct Case {
    const char* name;
    std::function<void(Play&)> leave;
  };
  const Case cases[] = {
      {"focus lost", [](Play& play) { play.game.ctx->SetFocus(false); }},
      {"play area destroyed",
       [](Play& play) {
         play.game.ctx->Destroy(&play.Controller().Owner());
         play.game.Frames(1);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Play play(StoreBest);
    play.Controller().gameState->SetScore(340);
    ASSERT_EQ(play.game.ctx->Prefs().GetString(kGameId), kStoredBest) << "a score below the best waits";
    c.leave(play);
    auto stored = nlohmann::json::parse(play.game.ctx->Prefs().GetString(kGameId));
    EXPECT_EQ(stored["score"], 340);
    EXPECT_EQ(stored["topScore"], 500);
  }
}

TEST(PlayArea, ReplacedPlayAreaLeavesOneStartNumberListenerAndResumesTheLastTurnsBoard) {
  Play play;
  auto& listeners = GameController_Tumblor::SelecedNumber();
  ASSERT_EQ(listeners.Count(), 1);
  ASSERT_TRUE(play.DropNumber(0, 4));
  // A score no turn has ended on: the board it belongs to was never stored.
  play.Controller().gameState->SetScore(70);

  play.game.ctx->Destroy(&play.Controller().Owner());
  Director::Instance()->InstantiatePlayArea();
  play.game.Frames(2);

  EXPECT_EQ(listeners.Count(), 1);
  EXPECT_EQ(play.CurrentBoard(), Play::BoardOf({{0, 0, 4}}));
  EXPECT_EQ(play.Controller().gameState->Score(), 0);
  EXPECT_EQ(play.Controller().gameState->TopScore(), 70);
  listeners.Invoke(512);
  EXPECT_EQ(play.Controller().nextBrick->Number(), 512);
  EXPECT_EQ(play.Controller().dummyBrick->Number(), 512);
}

TEST(PlayArea, SwipeSchemeListensToTheClassWideCommandsOnlyWhileItLives) {
  tumblor::testing::GameHarness game;
  // Chosen before the controller starts, as a scene setting would be.
  game.Controller().controls = Controls::Swipe;
  game.Frames(2);
  auto& controller = game.Controller();
  EXPECT_TRUE(controller.inputController->Owner().ActiveSelf());
  EXPECT_FALSE(controller.tapInputController->Owner().ActiveSelf());
  controller.tapInputController->PressColumn(1);  // the tap scheme's events reach no game
  EXPECT_EQ(controller.BrickAt({1, 6}), nullptr);
  for (auto* command : {&InputController::Left(), &InputController::Right(), &InputController::Down()})
    EXPECT_EQ(command->Count(), 1);
  InputController::OnRight();
  EXPECT_EQ(controller.BrickAt({3, 6}), controller.dummyBrick.Get());

  game.ctx->Destroy(&controller.Owner());
  game.Frames(1);
  for (auto* command : {&InputController::Left(), &InputController::Right(), &InputController::Down()})
    EXPECT_EQ(command->Count(), 0);
  InputController::OnLeft();  // reaches no one
  EXPECT_EQ(GameController_Tumblor::SelecedNumber().Count(), 0);
}

}  // namespace
