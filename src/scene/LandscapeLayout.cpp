#include "scene/LandscapeLayout.h"

#include <algorithm>
#include <string_view>

#include "platform/Context.h"
#include "platform/LandscapePlacement.h"
#include "platform/RectTransform.h"
#include "progress/StoredKeys.h"
#include "scene/Layout.h"

namespace tumblor {

namespace {

using platform::GameObject;
using platform::Vec2;
using Place = platform::LandscapePlacement::Place;

constexpr Vec2 kCanvas{platform::kLandscapeCanvasWidth, platform::kLandscapeCanvasHeight};
// The right panel: the portrait canvas's width, against the canvas's right edge.
constexpr float kPanelLeft = kCanvas.x - platform::kCanvasWidth;
// The board at the left, as high as the canvas less a rim, whatever a banner under the panel
// lifts: its columns 144 units wide, a thumb's width on a page 360 px high. Held from the game
// area's top, which the banner does not move.
constexpr float kBoardScale = 0.75f;
constexpr Vec2 kBoardCentre{kPanelLeft / 2, -kCanvas.y / 2};
// The toast just under the top bar, at the panel's middle.
constexpr Vec2 kToastCentre{kPanelLeft + platform::kCanvasWidth / 2, kCanvas.y - Layout::kTopBarHeight - 60};
// The next brick under the top bar, at the panel's middle.
constexpr Vec2 kNextBrickCentre{kPanelLeft + platform::kCanvasWidth / 2 + 95, -330};

// A part as the portrait canvas has it, moved to `position`.
Place At(const GameObject& part, Vec2 position) {
  const platform::RectTransform& rect = part.Rect();
  return {rect.anchorMin, rect.anchorMax, rect.pivot, position, rect.sizeDelta, rect.scale};
}

// A part placed in the panel where it stood in the portrait canvas.
Place InPanel(const GameObject& part) { return At(part, part.Rect().anchoredPosition + Vec2{kPanelLeft, 0}); }

// A layer of the portrait canvas kept whole: the portrait canvas in the middle of the wide one,
// scaled to its height.
constexpr Place kPortraitFrame{{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {platform::kCanvasWidth, platform::kCanvasHeight},
                               {kCanvas.y / platform::kCanvasHeight, kCanvas.y / platform::kCanvasHeight}};
// The top bar's layer, a portrait canvas whose top lies on the panel's.
constexpr Place kTopBarFrame{{0, 0}, {0, 0}, {0, 0}, {kPanelLeft, kCanvas.y - platform::kCanvasHeight},
                             {platform::kCanvasWidth, platform::kCanvasHeight}};
// Layers that span the wide canvas as they span the portrait one: the game area (its parts are
// placed one by one), the ads' views (the banner and the ad card's parts are placed), the cover
// (its call over the tools), the loading cover (its text in the middle), the menu (below) and the
// theme chooser (its card over the panel, as wide as upright, the board beside it in the theme
// tried on; its close where the bar's is), the replay (a board scene of its own) and the toast
// (under the top bar, over the next brick, clear of every button); in the modes scene, its stage,
// top bar and rules (PlaceSelector); the coins' flight, placed in world units as it flies.
constexpr std::string_view kSpanning[] = {"GameArea",  "SimulatedAds", "TapToPlayScreen",
                                          "AdLoading", "MenuScreen",   "ThemePanel", "ReplayScreen",
                                          "Toast",     "Stage",        "TopBar",     "PathMoveRules",
                                          "CoinFlight"};
// The ad card's texts, moved as one from the portrait canvas's middle to the wide one's, and its
// close in the corner.
constexpr Vec2 kAdTextsShift{(kCanvas.x - platform::kCanvasWidth) / 2, -480};
constexpr Vec2 kAdClose{kCanvas.x - 120, kCanvas.y - 120};
// A veil over the whole canvas: the top bar, drawn over it, stays lit by its own colours.
constexpr Place kWholeCanvas{{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}};
// The same over a layer a banner lifts: on down past the canvas's foot, which the window clips.
constexpr Place kWholeCanvasBelowALift{{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, -kCanvas.y / 2}, {0, kCanvas.y}};

void PlaceWide(GameObject& part, const Place& place) { part.AddComponent<platform::LandscapePlacement>().landscape = place; }

void PlaceChild(GameObject& parent, std::string_view name, const Place& place) {
  if (GameObject* part = parent.FindChild(name)) PlaceWide(*part, place);
}

// A dialog's card over the board's half, scaled as a whole to the canvas's height less a rim,
// and to that half's width; the panel's top bar stays in sight beside it.
constexpr Vec2 kCardRoom{kPanelLeft - 20, kCanvas.y - 40};
// A card in `room` (centred on `centre`), scaled as a whole to fit it.
Place CardIn(const GameObject& card, Vec2 centre, Vec2 room) {
  const platform::RectTransform& rect = card.Rect();
  const float scale = std::min({1.0f, room.x / rect.sizeDelta.x, room.y / rect.sizeDelta.y});
  return {{0, 0}, {0, 0}, rect.pivot, centre, rect.sizeDelta, {scale, scale}};
}

// A dialog: its layer spans the wide canvas, its veil covers it whole (the top bar's buttons
// drawn over it), its card sits over the board's half, or in the middle of the canvas if
// `middle` (a dialog no bar's button closes). False for a layer that is no dialog.
bool PlaceDialog(GameObject& layer, bool middle = false) {
  GameObject* card = layer.FindChild("Card");
  if (!card) return false;
  PlaceChild(layer, "Veil", kWholeCanvas);
  PlaceWide(*card, middle ? CardIn(*card, kCanvas / 2, kCanvas - Vec2{40, 40})
                          : CardIn(*card, {kPanelLeft / 2, kCanvas.y / 2}, kCardRoom));
  // A dialog's own free-coins button stands where the board's does.
  if (GameObject* offer = layer.FindChild("Lifted/FormVideoAds")) PlaceWide(*offer, InPanel(*offer));
  return true;
}

// The ad card spans the canvas as it does upright; its parts move.
void PlaceAdCard(GameObject& card) {
  for (std::string_view name : {"Title", "Caption", "Seconds", "Note"})
    if (GameObject* text = card.FindChild(name)) PlaceWide(*text, At(*text, text->Rect().anchoredPosition + kAdTextsShift));
  if (GameObject* close = card.FindChild("Close")) PlaceWide(*close, At(*close, kAdClose));
}

// The menu, too tall to scale whole: a card across the canvas between the top bar and the banner,
// its nine tiles in two rows of five columns (the sound switch the tenth), the wheel and a new
// game in a column at its right end.
constexpr float kMenuFoot = 170;
constexpr Vec2 kMenuCard{kCanvas.x - 40, 720};
struct MenuPart {
  std::string_view name;
  Vec2 centre;
  Vec2 size;  // zero: as upright
};
constexpr float kMenuColumn[] = {166, 453, 740, 1027, 1314};
constexpr float kMenuTop = 440, kMenuBottom = 160, kMenuRight = 1660;
constexpr MenuPart kMenuParts[] = {
    {"Title", {kMenuCard.x / 2, kMenuCard.y - 70}, {kMenuCard.x - 60, 110}},
    {"DailyQuest", {kMenuColumn[0], kMenuTop}, {}},
    {"DailyReward", {kMenuColumn[1], kMenuTop}, {}},
    {"Record", {kMenuColumn[2], kMenuTop}, {}},
    {"Leaderboard", {kMenuColumn[3], kMenuTop}, {}},
    {"Themes", {kMenuColumn[4], kMenuTop}, {}},
    {"Modes", {kMenuColumn[0], kMenuBottom}, {}},
    {"Star", {kMenuColumn[1], kMenuBottom}, {}},
    {"Transfer", {kMenuColumn[2], kMenuBottom}, {}},
    {"Language", {kMenuColumn[3], kMenuBottom}, {}},
    {"Sound", {kMenuColumn[4], kMenuBottom}, {}},
    {"Spin", {kMenuRight, kMenuTop}, {390, 150}},
    {"Replay", {kMenuRight, kMenuBottom}, {390, 160}},
};

void PlaceMenu(GameObject& menu) {
  GameObject* card = menu.FindChild("Card");
  if (!card) return;
  PlaceChild(menu, "Veil", kWholeCanvas);
  PlaceWide(*card, {{0, 0}, {0, 0}, {0.5f, 0.5f}, {kCanvas.x / 2, kMenuFoot + kMenuCard.y / 2}, kMenuCard});
  for (const MenuPart& part : kMenuParts)
    if (GameObject* object = card->FindChild(part.name)) {
      Place place = At(*object, part.centre);
      if (part.size != Vec2{}) place.sizeDelta = part.size;
      PlaceWide(*object, place);
    }
}

// The replay: its header where the top bar's parts are, its board and skip as the board scene's.
void PlaceReplay(GameObject& replay) {
  const Vec2 toTheBar = kTopBarFrame.anchoredPosition;
  for (int i = 0; i < replay.ChildCount(); ++i) {
    GameObject& part = *replay.Child(i);
    if (part.Rect().anchorMax == Vec2{0, 0}) PlaceWide(part, At(part, part.Rect().anchoredPosition + toTheBar));
  }
  if (GameObject* skip = replay.FindChild("ReplayBoard/SkipReplay")) PlaceWide(*skip, InPanel(*skip));
}

// A part of the portrait canvas placed by its middle (a pop-up, the cheer): as far up the board's
// half as it stood up the portrait canvas.
Place OverTheBoardsHalf(const GameObject& part) {
  const Vec2 upright = part.Rect().anchoredPosition;
  return At(part, {upright.x - platform::kCanvasWidth / 2 + kPanelLeft / 2, upright.y * kCanvas.y / platform::kCanvasHeight});
}

bool PlacedByItsMiddle(const GameObject& part) {
  const platform::RectTransform& rect = part.Rect();
  return rect.anchorMin == Vec2{0, 0} && rect.anchorMax == Vec2{0, 0};
}

bool SpansItsParent(const GameObject& part) {
  const platform::RectTransform& rect = part.Rect();
  return rect.anchorMin == Vec2{0, 0} && rect.anchorMax == Vec2{1, 1} && rect.sizeDelta == Vec2{0, 0};
}

// The modes scene: its board at the left, larger (its presets' cells are smaller), and the
// top bar, the preview row, a new game and the paging row in the panel right of it, which is
// narrower than the portrait canvas: upright places are fitted to its width.
constexpr float kModesPanelLeft = 900;
constexpr float kModesBoardScale = 0.9f;
// Held from the top, clear of the banner under the panel, which it reaches over.
constexpr Vec2 kModesBoardCentre{440, -20 - kModesBoardScale * Layout::kSelectorBoardSize.y / 2};
constexpr float kModesPanelMiddle = (kModesPanelLeft + kCanvas.x) / 2;
Vec2 InModesPanel(Vec2 upright) {
  return {kModesPanelLeft + upright.x * (kCanvas.x - kModesPanelLeft) / platform::kCanvasWidth, upright.y};
}

}  // namespace

platform::Viewport::Layouts LandscapeLayout::For(platform::Context& ctx) {
  return StoredKeys::ReadInt(ctx, StoredKeys::LandscapeLayout) == 1 ? platform::Viewport::Layouts::PortraitAndLandscape
                                                   : platform::Viewport::Layouts::PortraitOnly;
}

void LandscapeLayout::PlaceScene(GameObject& root) {
  if (GameObject* bar = root.FindChild("TopPanel")) PlaceWide(*bar, kTopBarFrame);
  if (GameObject* ads = root.FindChild("SimulatedAds")) {
    if (GameObject* banner = ads->FindChild("SimulatedBanner")) PlaceWide(*banner, InPanel(*banner));
    if (GameObject* card = ads->FindChild("SimulatedAdCard")) PlaceAdCard(*card);
  }
  if (GameObject* cover = root.FindChild("TapToPlayScreen")) {
    PlaceChild(*cover, "Veil", kWholeCanvas);
    if (GameObject* call = cover->FindChild("ToolRow/Call")) PlaceWide(*call, InPanel(*call));
  }
  if (GameObject* menu = root.FindChild("MenuScreen")) PlaceMenu(*menu);
  if (GameObject* replay = root.FindChild("ReplayScreen")) PlaceReplay(*replay);
  if (GameObject* toast = root.FindChild("Toast/Bubble")) PlaceWide(*toast, At(*toast, kToastCentre));
  if (GameObject* themes = root.FindChild("ThemePanel/Content")) {
    PlaceChild(*themes, "Veil", kWholeCanvasBelowALift);
    for (std::string_view name : {"Card", "ThemesClose"})
      if (GameObject* part = themes->FindChild(name)) PlaceWide(*part, InPanel(*part));
  }
  if (GameObject* text = root.FindChild("AdLoading/Text")) PlaceWide(*text, At(*text, kCanvas / 2));
  if (GameObject* area = root.FindChild("GameArea"))
    if (GameObject* video = area->FindChild("VideoAds")) PlaceWide(*video, InPanel(*video));
  for (int i = 0; i < root.ChildCount(); ++i) {
    GameObject& layer = *root.Child(i);
    const bool spanning = std::find(std::begin(kSpanning), std::end(kSpanning), layer.Name()) != std::end(kSpanning);
    if (spanning || layer.GetComponent<platform::LandscapePlacement>()) continue;
    if (PlacedByItsMiddle(layer))
      PlaceWide(layer, OverTheBoardsHalf(layer));
    else if (SpansItsParent(layer) && !PlaceDialog(layer))
      PlaceWide(layer, kPortraitFrame);
  }
}

void LandscapeLayout::PlacePlayArea(GameObject& playArea) {
  const Place board{{0, 1}, {0, 1}, {0.5f, 0.5f}, kBoardCentre, Layout::kBoardSize, {kBoardScale, kBoardScale}};
  for (std::string_view name : {"Field", "SwipeInput", "TapInput", "Teaching"}) PlaceChild(playArea, name, board);
  PlaceChild(playArea, "NextBrickPoint", {{0, 1}, {0, 1}, {0.5f, 0.5f}, kNextBrickCentre, Layout::kNextBrickSize});
  PlaceChild(playArea, "NextCaption", {{0, 1}, {0, 1}, {0.5f, 0.5f}, kNextBrickCentre - Vec2{190, 0}, {180, 60}});
  for (std::string_view name : {"HammerButton", "SwapButton", "PowerScreen"})
    if (GameObject* part = playArea.FindChild(name)) PlaceWide(*part, InPanel(*part));
}

}  // namespace tumblor

namespace tumblor {

void LandscapeLayout::PlaceSelector(GameObject& root) {
  const Vec2 toTheTop{0, kCanvas.y - platform::kCanvasHeight};
  if (GameObject* bar = root.FindChild("TopBar"))
    for (int i = 0; i < bar->ChildCount(); ++i) {
      GameObject& part = *bar->Child(i);
      PlaceWide(part, At(part, InModesPanel(part.Rect().anchoredPosition) + toTheTop));
    }
  if (GameObject* stage = root.FindChild("Stage")) {
    PlaceChild(*stage, "BoardCover", {{0, 1}, {0, 1}, {0.5f, 0.5f}, kModesBoardCentre, Layout::kSelectorBoardSize,
                                      {kModesBoardScale, kModesBoardScale}});
    if (GameObject* restart = stage->FindChild("Restart"))
      PlaceWide(*restart, At(*restart, {kModesPanelMiddle, restart->Rect().anchoredPosition.y}));
    // The paging row as wide as upright, its arrows inside the canvas, clear of the board.
    if (GameObject* paging = stage->FindChild("Navigation"))
      PlaceWide(*paging, At(*paging, {kCanvas.x - platform::kCanvasWidth / 2, paging->Rect().anchoredPosition.y}));
  }
  if (GameObject* rules = root.FindChild("PathMoveRules")) {
    if (GameObject* help = rules->FindChild("RulesHelp"))
      PlaceWide(*help, At(*help, {kCanvas.x - 70, help->Rect().anchoredPosition.y}));
    if (GameObject* card = rules->FindChild("RulesCard")) PlaceDialog(*card, true);
  }
  PlaceScene(root);
}

void LandscapeLayout::PlacePathMove(GameObject& area) {
  PlaceChild(area, "Board", {{0, 1}, {0, 1}, {0.5f, 0.5f}, kModesBoardCentre, Layout::kSelectorBoardSize,
                             {kModesBoardScale, kModesBoardScale}});
  if (GameObject* preview = area.FindChild("NextBricks"))
    PlaceWide(*preview, At(*preview, {kModesPanelMiddle, -440}));
}

}  // namespace tumblor
