#include "scene/ServiceScreens.h"

#include <string>

#include "ads/AdsSafeArea.h"
#include "game/GameController_Tumblor.h"
#include "game/GameReplay.h"
#include "platform/Context.h"
#include "progress/ScreenSwitch.h"
#include "progress/StoredKeys.h"
#include "scene/Layout.h"
#include "scene/Palette.h"
#include "scene/ScreenFactory.h"
#include "scene/Templates.h"
#include "scene/UiFactory.h"
#include "services/GPGSIds.h"
#include "services/LeaderboardScreen.h"
#include "services/PlayGamesPlatform.h"
#include "services/PlayGamesStandIn.h"

namespace tumblor {

namespace {
constexpr platform::Vec2 kCardSize{860, 1230};
constexpr float kFirstRowY = 990, kRowStep = 88;

// A caption over a value, as the top bar shows the score; returns the value's text.
platform::Text& HeaderCounter(UiFactory& ui, platform::GameObject& parent, const std::string& caption,
                              platform::Vec2 centre) {
  auto& title = ui.Label(parent, caption + "Caption", caption, {centre.x, centre.y + 38}, {220, 44}, 34, Palette::kCaption);
  ui.Themed(title.Owner(), SetThemeColor::ColorType::Text, 0, false);
  auto& value = ui.Label(parent, caption + "Value", "0", {centre.x, centre.y - 18}, {220, 72}, 56, Palette::kWhite);
  ui.Themed(value.Owner(), SetThemeColor::ColorType::Text);
  return value;
}

// A row's mark: the newest game's, or the player's own row on a server board.
platform::GameObject& RowMark(UiFactory& ui, platform::GameObject& row, const char* name, const char* text) {
  auto& mark = ui.Node(row, name, {647, 40}, {84, 52});
  ui.Fill(mark, Palette::kSelection, UiFactory::Rounded(0.5f));
  ui.Label(mark, "Text", text, {42, 26}, {80, 44}, 28, Palette::kWhite);
  mark.SetActive(false);
  return mark;
}

// With a ranking server: the spans' tabs under the rows, the status line over them, and its texts.
void RankingTabs(UiFactory& ui, platform::GameObject& card, LeaderboardScreen& board) {
  using Window = LeaderboardScreen::Window;
  struct Tab {
    const char* name;
    const char* caption;
    Window window;
  };
  constexpr Tab kTabs[] = {{"TabDay", N_("TODAY"), Window::Day}, {"TabWeek", N_("WEEK"), Window::Week},
                           {"TabAll", N_("ALL TIME"), Window::All}};
  float x = kCardSize.x / 2 - 260;
  for (const Tab& tab : kTabs) {
    platform::Ref<LeaderboardScreen> boardRef(board);
    constexpr platform::Vec2 kTab{250, Layout::kTapSide};
    auto& button = ui.Button(card, tab.name, "", {x, 85}, kTab, [boardRef, window = tab.window] {
      if (boardRef) boardRef->ShowTab(window);
    });
    button.GetComponent<platform::Image>()->color = Palette::kTile;
    // The chosen tab: filled, under its caption.
    auto& selected = ui.Node(button, "Selected", kTab * 0.5f, kTab);
    ui.Fill(selected, Palette::kSelection, UiFactory::Rounded(0.4f));
    selected.SetActive(false);
    ui.Label(button, "Caption", tab.caption, kTab * 0.5f, {240, 80}, 36, Palette::kDialogText);
    button.SetActive(false);
    board.tabs.push_back(&button);
    x += 260;
  }
  auto& status = ui.Label(card, "Status", "", {kCardSize.x / 2, kFirstRowY + 70}, {kCardSize.x - 80, 50}, 32,
                          Palette::kMuted);
  status.Owner().SetActive(false);
  board.status = &status;
  board.loadingText = N_("Loading\u2026");
  board.offlineText = N_("Offline: this device's best");
  board.rankText = N_("Your rank: {n}");
  board.noRankText = N_("No game of yours in this span yet");
  board.playerText = N_("Player {n}");
  board.unavailableText = N_("That game cannot be fetched now");
}

// With a ranking server named in the settings, the run's client talks to it, and each game
// that ends with a record joins its queue in the commit of its last move.
void ConnectRankingServer(platform::GameObject& screen) {
  platform::Context& ctx = screen.Ctx();
  const std::optional<std::string> url = StoredKeys::ReadText(ctx, StoredKeys::ServicesUrl);
  if (!url) return;
  PlayGamesServerClient& server = PlayGamesPlatform::UseServer(
      ctx, *url, {StoredKeys::ServicesPlayerId.name, StoredKeys::ServicesToken.name, StoredKeys::ServicesQueue.name});
  GameController_Tumblor::GameEnding().Add(screen, [&server](const GameController_Tumblor::FinishedGame& game) {
    if (!game.record.empty()) server.Queue(game.record);
  });
}

}  // namespace

GameReplay& ServiceScreens::Replay(UiFactory& ui, platform::GameObject& root, platform::GameObject& leaderboard) {
  auto& screen = ui.Stretch(root, "ReplayScreen");
  auto& replay = screen.AddComponent<GameReplay>();
  ui.Fill(screen, Palette::kWhite, {}, true);  // takes every tap and key meant for the game under it
  ui.Themed(screen, SetThemeColor::ColorType::Background);
  UiFactory::EscapeKey(
      ui.Button(screen, "CloseReplay", "X", Layout::kMenuButton, Layout::kTapSquare, Call(replay, &GameReplay::Close)));
  auto& title = ui.Label(screen, "Title", N_("REPLAY"), Layout::kCoins, {300, 90}, 60, Palette::kWhite);
  ui.Themed(title.Owner(), SetThemeColor::ColorType::Text);
  replay.moveText = &HeaderCounter(ui, screen, N_("MOVE"), Layout::kScore);
  replay.scoreText = &HeaderCounter(ui, screen, N_("SCORE"), Layout::kBest);
  auto& board = ui.Stretch(screen, "ReplayBoard");
  board.AddComponent<ads::AdsSafeArea>();
  replay.areaTemplate = Templates::kReplayArea;
  replay.areaParent = &board;
  replay.skipButton = &ui.Button(board, "SkipReplay", N_("SKIP TO END"), {540, 95}, {480, Layout::kTapSide}, Call(replay, &GameReplay::Skip));
  screen.SetActive(false);
  leaderboard.GetComponent<LeaderboardScreen>()->WatchGame.Add(
      replay, [&replay](const std::string& record) { replay.Watch(record); });
  return replay;
}

platform::GameObject& ServiceScreens::Leaderboard(ScreenFactory& screens, UiFactory& ui, platform::GameObject& root) {
  auto& screen = screens.Dialog(root, "LeaderboardScreen", N_("RANKING"), kCardSize);
  auto& board = screen.AddComponent<LeaderboardScreen>();
  auto& card = ScreenFactory::Card(screen);
  for (int place = 0; place < PlayGamesStandIn::kKeptScores; ++place) {
    float y = kFirstRowY - kRowStep * static_cast<float>(place);
    auto& row = ui.Node(card, "Row" + std::to_string(place + 1), {kCardSize.x / 2, y}, {760, 80});
    ui.Fill(row, Palette::kTile, UiFactory::Rounded(0.4f));
    LeaderboardScreen::Row parts;
    parts.place = &ui.Label(row, "Place", std::to_string(place + 1) + ".", {65, 40}, {100, 70}, 44, Palette::kMuted);
    parts.place->alignment = platform::TextAlign::Left;
    parts.value = &ui.Label(row, "Score", "-", {270, 40}, {240, 70}, 48, Palette::kDialogText);
    parts.value->alignment = platform::TextAlign::Right;
    parts.date = &ui.Label(row, "Date", "", {500, 40}, {200, 60}, 32, Palette::kMuted);
    // A server row: the player's name and the best score, the player's own row marked.
    parts.name = &ui.Label(row, "Name", "", {265, 40}, {290, 60}, 30, Palette::kDialogText);
    parts.name->alignment = platform::TextAlign::Left;
    parts.points = &ui.Label(row, "Points", "-", {510, 40}, {160, 70}, 44, Palette::kDialogText);
    parts.points->alignment = platform::TextAlign::Right;
    parts.name->Owner().SetActive(false);
    parts.points->Owner().SetActive(false);
    parts.newestMark = &RowMark(ui, row, "Newest", N_("NEW"));
    parts.youMark = &RowMark(ui, row, "You", N_("YOU"));
    // The game on this row, watched again.
    platform::Ref<LeaderboardScreen> boardRef(board);
    auto& watch = ui.Button(row, "Watch", "\u25B6", {725, 40}, {60, 60}, [boardRef, place] {
      if (boardRef) boardRef->Watch(static_cast<size_t>(place));
    });
    watch.GetComponent<platform::Image>()->color = Palette::kVideo;
    watch.GetComponent<platform::Image>()->sprite = UiFactory::Circle();
    watch.FindChild("Caption")->GetComponent<platform::Text>()->color = Palette::kWhite;
    watch.SetActive(false);
    parts.watchButton = &watch;
    board.rows.push_back(parts);
  }
  RankingTabs(ui, card, board);
  auto& note = ui.Label(card, "Empty", N_("No scores yet: play a game!"), {kCardSize.x / 2, 100}, {kCardSize.x - 80, 60},
                        40, Palette::kMuted);
  board.emptyNote = &note.Owner();
  ConnectRankingServer(screen);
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
