/*
 * Gathers the state of a running game into one ordered JSON object, with a small helper for each
 * larger section. Build looks up the started play area, casts it to the main mode's controller and
 * hands these pointers to the helpers, which take null and answer with JSON null or a default.
 * Other sections are read from the context or from shared state, so they are filled in whatever
 * mode plays. Text turns the result into a string, and Selector, PathMove and Controller give
 * callers the same objects the dump is built from.
 */
#include "StateDump.h"

#include <cmath>
#include <cstdio>
#include <map>
#include <string>

#include "ads/AdNetworks.h"
#include "ads/AdRequestCounts.h"
#include "ads/AdsManager.h"
#include "game/AimGhost.h"
#include "game/GameController.h"
#include "game/GameController_Tumblor.h"
#include "game/GameReplay.h"
#include "game/GameSelector.h"
#include "game/NumberedBrick.h"
#include "game/PlayArea.h"
#include "meta/clock/Veritime.h"
#include "platform/Button.h"
#include "platform/Translator.h"
#include "platform/Camera.h"
#include "platform/FadeOut.h"
#include "platform/GameObject.h"
#include "platform/KeyboardFocus.h"
#include "platform/Image.h"
#include "platform/Text.h"
#include "powers/PowerStock.h"
#include "progress/AppPathConfig.h"
#include "progress/UserProgress.h"
#include "progress/StoredKeys.h"
#include "services/GoogleLeaderBoard.h"
#include "services/PlayGamesPlatform.h"
#include "services/PlayGamesServerClient.h"
#include "services/PlayGamesStandIn.h"
#include "themes/ThemeController.h"
#include "themes/ThemePanel.h"
#include "themes/ThemePreview.h"

namespace tumblor {

using Json = nlohmann::ordered_json;

namespace {

// Without a play area the board reads as the main mode's empty 5 x 7.
Json Board(const PlayArea* area) {
  Coords size = area ? area->BoardSize() : Coords{5, 7};
  // The outer array runs over x and the inner one over y, so the cell at x 2, y 3 is read as
  // board[2][3], and a 5 x 7 board gives five arrays of seven numbers.
  Json columns = Json::array();
  for (int x = 0; x < size.x; ++x) {
    Json column = Json::array();
    for (int y = 0; y < size.y; ++y) column.push_back(area ? area->NumberAt({x, y}) : 0);
    columns.push_back(column);
  }
  return columns;
}

Json RectJson(std::optional<platform::RectF> rect) {
  // A missing rectangle becomes JSON null, which a reader can tell from a rectangle of zero size.
  if (!rect) return nullptr;
  return {{"x", rect->x}, {"y", rect->y}, {"width", rect->width}, {"height", rect->height}};
}

// Null in two cases: there is no play area, or the area has no rectangle to give.
Json BoardRect(const PlayArea* area) { return RectJson(area ? area->BoardRect() : std::nullopt); }

// The rectangle that makes room for a bottom banner.
Json GameArea(platform::Context& ctx) {
  platform::GameObject* area = ctx.Find("GameArea");
  // Wrapping the rectangle in an optional gives both branches one type, so a scene without this
  // object reads as null.
  return RectJson(area ? std::optional(area->Rect().WorldRect()) : std::nullopt);
}

Json Aiming(const GameController_Tumblor* controller) {
  if (!controller || !controller->dummyBrick) return nullptr;
  const NumberedBrick& brick = *controller->dummyBrick;
  // The cell comes from the controller's currentBrick, while the number and the visibility come
  // from the dummy brick's own object.
  return {{"x", controller->currentBrick.x},
          {"y", controller->currentBrick.y},
          {"number", brick.Number()},
          {"visible", brick.Owner().ActiveSelf()}};
}

// The next brick's ghost over the aimed column, while it shows.
Json Ghost(const GameController_Tumblor* controller) {
  const AimGhost* aim = controller ? controller->Owner().GetComponentInChildren<AimGhost>() : nullptr;
  if (!aim || !aim->Shown()) return nullptr;
  // The ghost brick is used from here on without a null check of its own, so Shown() must stay
  // false for as long as there is no ghost brick.
  const platform::RectTransform& rect = aim->ghost->Rect();
  return {{"number", aim->ghost->Number()},
          {"colorIndex", aim->ghost->ColorIndex()},
          {"alpha", rect.VisualAlpha()},
          {"rect", RectJson(rect.WorldRect())}};
}

Json Flags(const GameController_Tumblor* controller) {
  if (!controller) return nullptr;
  return {{"isAnimating", controller->isAnimating},
          {"isFalling", controller->isFalling},
          {"isWaitAnim", controller->isWaitAnim},
          {"gameOver", controller->IsGameOver()}};
}

Json Powers(const GameController_Tumblor* controller) {
  // Only the colour depends on the controller: it stays null without a controller, a field or an
  // Image on that field. The stocks and the two tap values are reported in either case.
  Json board = nullptr;
  if (controller && controller->fieldTransform)
    if (auto* image = controller->fieldTransform->GetComponent<platform::Image>())
      board = {image->color.r, image->color.g, image->color.b, image->color.a};
  return {{"hammer", PowerStock::Of(PowerKind::Hammer)},
          {"swap", PowerStock::Of(PowerKind::Swap)},
          {"HammerTap", AppPathConfig::HammerTap()},
          {"SettingTap", AppPathConfig::SettingTap()},
          {"boardColor", board}};
}

// Rows are [board, score, date, game, record], as the stand-in keeps them.
Json LeaderboardRows(const PlayGamesStandIn& standIn) {
  Json rows = Json::array();
  for (const auto& row : standIn.Rows()) rows.push_back({row.leaderboardId, row.value, row.date, row.game, row.record});
  return rows;
}

Json PlayGames(platform::Context& ctx) {
  Json games = {{"signedIn", GoogleLeaderBoard::IsLogin()}};
  PlayGamesStandIn* standIn = PlayGamesPlatform::StandIn(ctx);
  if (!standIn) return games;
  Json submitted = Json::array();
  // Since submitted is an array, a braced pair is appended as a two-element array, board then
  // score, and not as a key with its value.
  for (const auto& score : standIn->Submitted()) submitted.push_back({score.leaderboardId, score.value});
  games["signInAttempts"] = standIn->SignInAttempts();
  games["submitted"] = submitted;
  games["boardsShown"] = standIn->BoardsShown();
  games["rows"] = LeaderboardRows(*standIn);
  return games;
}

// The game watched again, while a replay shows.
Json Replay(platform::Context& ctx) {
  const GameReplay* replay = ctx.SceneRoot().GetComponentInChildren<GameReplay>();
  const GameController_Tumblor* board = replay ? replay->Board() : nullptr;
  // The replay's board is checked for its start just as StartedArea checks the live one, so a
  // replay that is still being set up reads as null.
  if (!board || !board->HasStarted()) return nullptr;
  return {{"move", replay->MovesShown()},
          {"moves", replay->MoveCount()},
          {"atEnd", replay->AtEnd()},
          {"board", Board(board)},
          {"next", board->nextBrick ? board->nextBrick->Number() : 0},
          {"score", board->gameState ? board->gameState->Score() : 0},
          {"busy", board->IsBusy()},
          {"gameOver", board->IsGameOver()}};
}

Json Settings(platform::Context& ctx) {
  // The keys come sorted and unique: appending skips the ordered object's search per key,
  // which made a dump of many keys quadratic.
  Json settings = Json::object();
  // The ordered object is a vector of pairs underneath, and appending to it does not look for
  // duplicates: a key added twice would be written twice.
  auto& members = settings.get_ref<Json::object_t&>();
  for (const auto& entry : ctx.Prefs().All()) {
    // This test has to come before the visit below, which would copy the stored value into the
    // dump as it is. The key itself stays listed, so a script can still tell that a token is kept.
    if (entry.first == StoredKeys::ServicesToken.name) {  // a secret: shown only as kept
      members.emplace_back(entry.first, "(secret)");
      continue;
    }
    // Visiting the variant hands over the value in its stored type, so a number stays a JSON
    // number and a string a JSON string.
    std::visit([&members, &entry](const auto& v) { members.emplace_back(entry.first, v); }, entry.second);
  }
  return settings;
}

// The ranking server's client, when one is in use.
Json Services(platform::Context& ctx) {
  const PlayGamesServerClient* server = PlayGamesPlatform::Server(ctx);
  if (!server) return nullptr;
  Json queued = Json::array();
  for (const auto& game : server->Queued()) queued.push_back(game.gameId);
  // Held in a local so that the test and the value below come from the same call; when it holds
  // nothing, the entry is null.
  const auto reached = server->Reached();
  return {{"url", server->Url()},
          {"playerId", server->PlayerId()},
          {"queued", queued},
          {"reached", reached ? Json(*reached) : Json()},
          {"idle", server->Idle()}};
}

Json LogLines(platform::Context& ctx, bool errorsOnly) {
  // Build calls this twice, so an error line appears both in the full log and in the list of
  // errors, in the same relative order.
  Json lines = Json::array();
  for (const auto& line : ctx.GetLog().Lines())
    if (!errorsOnly || line.level == platform::Log::Level::Error) lines.push_back(line.text);
  return lines;
}

// The live play area once it has started: before its Start it has no board yet.
PlayArea* StartedArea(platform::Context& ctx) {
  PlayArea* area = PlayArea::Find(ctx);
  // PlayArea does not offer HasStarted here, so the component behind it is reached with a cast
  // across the class hierarchy. A dynamic_cast of null gives null, so a missing area needs no test
  // of its own.
  auto* component = dynamic_cast<platform::Component*>(area);
  return component && component->HasStarted() ? area : nullptr;
}

std::string PathOf(const platform::GameObject& object) {
  std::string path = object.Name();
  // The walk stops at the object that has no parent, whose name is left out: for Label in Panel in
  // Canvas under the root, the path is "Canvas/Panel/Label".
  for (const platform::GameObject* up = object.Parent(); up && up->Parent(); up = up->Parent())
    path = up->Name() + "/" + path;
  return path;
}

// The text of every active text object by its path from the canvas; a path that repeats gets
// "#2", "#3" ... in drawing order.
Json Texts(platform::Context& ctx) {
  Json texts = Json::object();
  std::map<std::string, int> seen;
  for (platform::GameObject* object : ctx.ActiveObjects())
    for (const auto& component : object->Components()) {
      // Each component is tried, not just the first match, so two texts on one object are both
      // listed, the second as a repeat of the same path.
      auto* text = dynamic_cast<const platform::Text*>(component.get());
      if (!text || !text->IsActiveAndEnabled()) continue;
      std::string path = PathOf(*object);
      // The count is kept under the path without its suffix, so a third "A/B" finds 3 and becomes
      // "A/B#3". Without the suffix a later text would overwrite the earlier one.
      if (int repeat = ++seen[path]; repeat > 1) path += "#" + std::to_string(repeat);
      texts[path] = text->Shown();
    }
  return texts;
}

// The on-screen rectangle of every active button by its object's name, for a script to tap
// where a player would; a name that repeats gets "#2", "#3" ... in drawing order.
Json Rects(platform::Context& ctx) {
  Json rects = Json::object();
  std::map<std::string, int> seen;
  for (platform::GameObject* object : ctx.ActiveObjects()) {
    auto* button = object->GetComponent<platform::Button>();
    // A button that is switched off on an active object is skipped, and it takes no number in the
    // count of repeats.
    if (!button || !button->IsActiveAndEnabled()) continue;
    std::string name = object->Name();
    // Names are counted without their parents, so two buttons with the same name in different
    // panels share one count, unlike the full paths in Texts.
    if (int repeat = ++seen[name]; repeat > 1) name += "#" + std::to_string(repeat);
    rects[name] = RectJson(object->Rect().WorldRect());
  }
  return rects;
}

Json Clock(platform::Context& ctx) {
  const auto* clock = ctx.Global<VeritimeManager::Veritime::ClassState>().m_Instance.Get();
  // Null until the clock's shared instance exists.
  if (!clock) return nullptr;
  return {{"updating", clock->isUpdating},
          {"failed", clock->failed},
          {"attempts", clock->trycount},
          {"lastNetworkTime", clock->lastNetworkTime}};
}

Json ActiveNames(platform::Context& ctx) {
  Json names = Json::array();
  // Repeated names are kept, so a name occurs as often as there are active objects bearing it.
  for (platform::GameObject* object : ctx.ActiveObjects()) names.push_back(object->Name());
  return names;
}

// The elements that have left the screen but are still drawn while they fade out.
void AddFading(const platform::GameObject& object, Json& names) {
  // Only active children are searched further. An inactive child is listed if it is fading, but
  // its own children are not visited, so a panel that fades out is named once and not together
  // with its contents.
  for (int i = 0; i < object.ChildCount(); ++i) {
    const platform::GameObject& child = *object.Child(i);
    if (child.ActiveInHierarchy()) {
      AddFading(child, names);
    } else if (const auto* fade = child.GetComponent<platform::FadeOut>(); fade && fade->Fading()) {
      names.push_back(child.Name());
    }
  }
}

Json FadingNames(platform::Context& ctx) {
  Json names = Json::array();
  AddFading(ctx.SceneRoot(), names);
  return names;
}

// Per network and format: the simulated network's state and counters, and the callers'
// callbacks still parked in the facade's hooks.
Json AdSim(platform::Context& ctx) {
  ads::AdSimulator* simulator = ads::AdNetworks::Of(ctx).SimulatorIfAny();
  if (!simulator) return nullptr;
  Json networks = simulator->ToJson();
  // The bindings refer to entries inside networks, so adding "parked" changes the object that is
  // returned. Both lookups are dereferenced at once, so the names written by ToJson must be ones
  // that NetworkNamed and FormatNamed know.
  for (auto& [networkName, formats] : networks.items())
    for (auto& [formatName, format] : formats.items())
      format["parked"] = ads::AdsManager::Parked(*ads::NetworkNamed(networkName), *ads::FormatNamed(formatName));
  return networks;
}

std::string Hex(platform::Color color) {
  // Clamping keeps a channel within 0 to 255 and so within two hex digits. For example, 0.5 gives
  // 127.5, which rounds to 128 and prints as 80.
  auto byte = [](float channel) { return static_cast<int>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255)); };
  // Ten characters hold the "#", eight hex digits and the closing zero.
  char text[10];
  std::snprintf(text, sizeof text, "#%02X%02X%02X%02X", byte(color.r), byte(color.g), byte(color.b), byte(color.a));
  return text;
}

bool Shown(const platform::GameObject* object) { return object && object->ActiveInHierarchy(); }
bool Shown(const platform::Ref<platform::GameObject>& object) { return Shown(object.Get()); }
// For references to components: it asks about the object the component sits on. A reference to a
// game object matches the plain overload above, which the language prefers to a template.
template <class T>
bool Shown(const platform::Ref<T>& component) {
  return component && Shown(&component->Owner());
}

Json Theme(platform::Context& ctx) {
  Json theme;
  theme["current"] = ThemeController::Instance().CurrentTheme().name;
  theme["camera"] = Hex(ctx.Global<platform::Camera>().background);
  platform::GameObject* panelObject = ctx.Find("ThemePanel");
  auto* panel = panelObject ? panelObject->GetComponent<ThemePanel>() : nullptr;
  // Without a panel this flag and the two button flags below are false and the tiles stay an empty
  // array, while the theme's name and the camera colour are still reported.
  theme["panelOpen"] = panel && Shown(panel->content.Get());
  Json tiles = Json::array();
  if (panel && panel->themePreviewParent)
    for (auto* tile : panel->themePreviewParent->GetComponentsInChildren<ThemePreview>(true))
      tiles.push_back({{"name", tile->Theme().name},
                       {"price", tile->price ? tile->price->text : ""},
                       {"ads", tile->ads && tile->ads->Owner().ActiveSelf()},
                       {"check", !tile->checkMarks.empty() && tile->checkMarks.front() &&
                                     tile->checkMarks.front()->ActiveSelf()}});
  theme["tiles"] = tiles;
  theme["play"] = panel && Shown(panel->playButton);
  theme["unlock"] = panel && Shown(panel->monetizeButton);
  return theme;
}

Json PathMoveJson(GameController* game) {
  if (!game) return nullptr;
  Json board = Json::array();
  for (int x = 0; x < game->bricksCount.x; ++x) {
    Json column = Json::array();
    for (int y = 0; y < game->bricksCount.y; ++y) {
      NumberedBrick* brick = game->BrickAt({x, y});
      // An empty cell is written as 0, and the columns are laid out as in Board.
      column.push_back(brick ? brick->Number() : 0);
    }
    board.push_back(column);
  }
  // The coordinates are reported only while there is a current brick; otherwise the selection is
  // null, even if old coordinates remain in the controller.
  Json selected = nullptr;
  if (game->currentBrick) selected = {{"x", game->currentBrickCoords.x}, {"y", game->currentBrickCoords.y}};
  return {{"gameId", game->GameId()},
          {"boardSize", {game->bricksCount.x, game->bricksCount.y}},
          {"board", board},
          {"next", game->NextNumbers()},
          {"selected", selected},
          {"busy", game->isAnimating},
          {"gameOver", game->IsGameOver()},
          {"score", game->gameState ? game->gameState->Score() : 0},
          {"topScore", game->gameState ? game->gameState->TopScore() : 0}};
}

Json SelectorJson(platform::Context& ctx, GameSelector* selector) {
  if (!selector) return nullptr;
  // The time scale is taken from the context, not from the selector. The entries under "shown" go
  // through the Shown overloads, so an unset reference reads as false.
  return {{"page", selector->currentGameIndex},
          {"pages", selector->gamePresets.size()},
          {"owned", selector->IsOwned()},
          {"timeScale", ctx.GetTime().timeScale},
          {"shown",
           {{"navigation", Shown(selector->navigation)},
            {"blocker", Shown(selector->fieldBlocker)},
            {"restart", Shown(selector->restartButton)},
            {"price", Shown(selector->priceLabel)},
            {"unlock", Shown(selector->monetizeButton)},
            {"gameOver", Shown(selector->gameOver)}}}};
}

// The keyboard's focus: the element its ring is on (null while none shows), what Tab goes
// through now, in order, and whether F11 has the window full screen.
nlohmann::json Keyboard(platform::Context& ctx) {
  platform::KeyboardFocus& keyboard = ctx.Keyboard();
  nlohmann::json reachable = nlohmann::json::array();
  for (platform::GameObject* object : platform::KeyboardFocus::Reachable(ctx)) reachable.push_back(object->Name());
  platform::GameObject* focused = keyboard.Focused(ctx);
  // This is the library's default object type, which sorts its keys: they come out as focus,
  // fullScreen, reachable, unlike the ordered sections around it.
  return {{"focus", focused ? nlohmann::json(focused->Name()) : nlohmann::json()},
          {"reachable", reachable},
          {"fullScreen", keyboard.FullScreen()}};
}

}  // namespace

GameSelector* StateDump::Selector(platform::Context& ctx) {
  // The lookup goes by the object's name, so renaming it in the scene would make Selector and
  // PathMove return null and drop two sections from the dump.
  platform::GameObject* object = ctx.Find("GameSelector");
  return object ? object->GetComponent<GameSelector>() : nullptr;
}

GameController* StateDump::PathMove(platform::Context& ctx) {
  GameSelector* selector = Selector(ctx);
  // The page may show a game of another class; the cast then gives null.
  return selector && selector->currentGame ? dynamic_cast<GameController*>(selector->currentGame.Get()) : nullptr;
}

GameController_Tumblor* StateDump::Controller(platform::Context& ctx) {
  return dynamic_cast<GameController_Tumblor*>(StartedArea(ctx));
}

std::string StateDump::Text(platform::Context& ctx) {
  // An indent of -1 keeps the text on one line. The error handler matters because the default one
  // throws on invalid UTF-8, which would lose the whole dump.
  return Build(ctx).dump(-1, ' ', false, Json::error_handler_t::replace);
}

Json StateDump::Build(platform::Context& ctx) {
  PlayArea* area = StartedArea(ctx);
  // The area may belong to another mode: then the board is still reported, while the controller is
  // null, the scores and the next number are 0 and the sections taking the controller fall back.
  auto* controller = dynamic_cast<GameController_Tumblor*>(area);
  Json dump;
  dump["frame"] = ctx.GetTime().frameCount;
  dump["board"] = Board(area);
  dump["boardRect"] = BoardRect(area);
  dump["gameArea"] = GameArea(ctx);
  dump["next"] = controller && controller->nextBrick ? controller->nextBrick->Number() : 0;
  dump["aiming"] = Aiming(controller);
  dump["ghost"] = Ghost(controller);
  dump["score"] = controller && controller->gameState ? controller->gameState->Score() : 0;
  dump["topScore"] = controller && controller->gameState ? controller->gameState->TopScore() : 0;
  dump["coins"] = UserProgress::Of(ctx).Coins();
  // The game's own seed, as text: 64 bits do not fit every reader's numbers.
  const rules::GameRules* rules = controller ? controller->Rules() : nullptr;
  // A reader that keeps numbers as doubles would turn 9007199254740993 into 9007199254740992, and
  // the game could not be repeated from it. Without rules the text is empty.
  dump["seed"] = rules ? std::to_string(rules->Stream().Seed()) : "";
  dump["record"] = rules && rules->Record() ? rules->Record()->ToText() : "";
  dump["flags"] = Flags(controller);
  dump["theme"] = Theme(ctx);
  // Both keys are absent when there is no selector. When there is one, pathMove can still be null,
  // so a reader has to handle both cases.
  if (GameSelector* selector = Selector(ctx)) {
    dump["pathMove"] = PathMoveJson(PathMove(ctx));
    dump["selector"] = SelectorJson(ctx, selector);
  }
  dump["powers"] = Powers(controller);
  dump["active"] = ActiveNames(ctx);
  dump["fading"] = FadingNames(ctx);
  dump["texts"] = Texts(ctx);
  dump["language"] = platform::Translator::Language();
  dump["rects"] = Rects(ctx);
  dump["clock"] = Clock(ctx);
  dump["settings"] = Settings(ctx);
  dump["ads"] = ctx.Global<ads::AdRequestCounts>().ToJson();
  dump["adsim"] = AdSim(ctx);
  dump["openedUrls"] = ctx.GetServices().OpenedUrls();
  dump["keyboard"] = Keyboard(ctx);
  dump["playGames"] = PlayGames(ctx);
  dump["services"] = Services(ctx);
  dump["replay"] = Replay(ctx);
  dump["sounds"] = ctx.GetAudio().PlayCount();
  // The log is read after the other sections, so lines written while those were being gathered are
  // included.
  dump["log"] = LogLines(ctx, false);
  dump["errors"] = LogLines(ctx, true);
  return dump;
}

}  // namespace tumblor
