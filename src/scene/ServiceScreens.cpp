#include "scene/ServiceScreens.h"

#include <string>

#include "game/GameController_Tumblor.h"
#include "platform/Context.h"
#include "progress/ScreenSwitch.h"
#include "scene/Palette.h"
#include "scene/ScreenFactory.h"
#include "scene/UiFactory.h"
#include "services/GPGSIds.h"
#include "services/LeaderboardScreen.h"
#include "services/PlayGamesPlatform.h"
#include "services/PlayGamesStandIn.h"

namespace tumblor {

namespace {
constexpr platform::Vec2 kCardSize{860, 1230};
constexpr float kFirstRowY = 990, kRowStep = 88;
}  // namespace

platform::GameObject& ServiceScreens::Leaderboard(ScreenFactory& screens, UiFactory& ui, platform::GameObject& root) {
  auto& screen = screens.Dialog(root, "LeaderboardScreen", "RANKING", kCardSize);
  auto& board = screen.AddComponent<LeaderboardScreen>();
  auto& card = ScreenFactory::Card(screen);
  for (int place = 0; place < PlayGamesStandIn::kKeptScores; ++place) {
    float y = kFirstRowY - kRowStep * static_cast<float>(place);
    auto& row = ui.Node(card, "Row" + std::to_string(place + 1), {kCardSize.x / 2, y}, {760, 80});
    ui.Fill(row, Palette::kTile, UiFactory::Rounded(0.4f));
    auto& rank = ui.Label(row, "Place", std::to_string(place + 1) + ".", {70, 40}, {100, 70}, 44, Palette::kMuted);
    rank.alignment = platform::TextAlign::Left;
    auto& value = ui.Label(row, "Score", "-", {300, 40}, {260, 70}, 48, Palette::kDialogText);
    value.alignment = platform::TextAlign::Right;
    board.values.push_back(&value);
    board.dates.push_back(&ui.Label(row, "Date", "", {545, 40}, {210, 60}, 34, Palette::kMuted));
    auto& mark = ui.Node(row, "Newest", {700, 40}, {96, 52});
    ui.Fill(mark, Palette::kSelection, UiFactory::Rounded(0.5f));
    ui.Label(mark, "Text", "NEW", {48, 26}, {90, 44}, 30, Palette::kWhite);
    mark.SetActive(false);
    board.newestMarks.push_back(&mark);
  }
  auto& note = ui.Label(card, "Empty", "No scores yet: play a game!", {kCardSize.x / 2, 100}, {kCardSize.x - 80, 60},
                        40, Palette::kMuted);
  board.emptyNote = &note.Owner();
  // The stand-in shows this board whenever the game asks for the leaderboard, which only the
  // menu does: it stands in the menu's place, and its close brings the menu back.
  if (PlayGamesStandIn* standIn = PlayGamesPlatform::StandIn(screen.Ctx())) {
    platform::Ref<platform::GameObject> shown(screen);
    standIn->BoardShown.Add(screen, [shown](const std::string&) { ScreenSwitch::OpenFromMenu(shown); });
    // A finished game of the main mode joins the board with the day it ended.
    platform::Context& ctx = screen.Ctx();
    GameController_Tumblor::GameFinished().Add(screen, [standIn, &ctx](const GameController_Tumblor::FinishedGame& game) {
      standIn->GameFinished(GPGSIds::leaderboard_score, game.score, ctx.Clock().Now().Format("yyyy-MM-dd"), game.record);
    });
  }
  return screen;
}

}  // namespace tumblor
