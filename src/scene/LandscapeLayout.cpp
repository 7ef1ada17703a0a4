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
// The next brick under the top bar, at the panel's middle.
constexpr Vec2 kNextBrickCentre{kPanelLeft + platform::kCanvasWidth / 2 + 95, -330};

// A part placed in the panel where it stood in the portrait canvas.
Place InPanel(const GameObject& part) {
  const platform::RectTransform& rect = part.Rect();
  return {rect.anchorMin, rect.anchorMax, rect.pivot, rect.anchoredPosition + Vec2{kPanelLeft, 0}, rect.sizeDelta, rect.scale};
}

// A layer of the portrait canvas kept whole: the portrait canvas in the middle of the wide one,
// scaled to its height.
constexpr Place kPortraitFrame{{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {platform::kCanvasWidth, platform::kCanvasHeight},
                               {kCanvas.y / platform::kCanvasHeight, kCanvas.y / platform::kCanvasHeight}};
// The top bar's layer, a portrait canvas whose top lies on the panel's.
constexpr Place kTopBarFrame{{0, 0}, {0, 0}, {0, 0}, {kPanelLeft, kCanvas.y - platform::kCanvasHeight},
                             {platform::kCanvasWidth, platform::kCanvasHeight}};
// Layers that span the wide canvas as they span the portrait one: the game area (its parts are
// placed one by one), the ads' views (the banner is placed, the ad card framed) and the cover
// (its call over the tools).
constexpr std::string_view kSpanning[] = {"GameArea", "SimulatedAds", "TapToPlayScreen"};
// A veil over the whole canvas: the top bar, drawn over it, stays lit by its own colours.
constexpr Place kWholeCanvas{{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}};

void PlaceWide(GameObject& part, const Place& place) { part.AddComponent<platform::LandscapePlacement>().landscape = place; }

void PlaceChild(GameObject& parent, std::string_view name, const Place& place) {
  if (GameObject* part = parent.FindChild(name)) PlaceWide(*part, place);
}

bool SpansItsParent(const GameObject& part) {
  const platform::RectTransform& rect = part.Rect();
  return rect.anchorMin == Vec2{0, 0} && rect.anchorMax == Vec2{1, 1} && rect.sizeDelta == Vec2{0, 0};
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
    PlaceChild(*ads, "SimulatedAdCard", kPortraitFrame);
  }
  if (GameObject* cover = root.FindChild("TapToPlayScreen")) {
    PlaceChild(*cover, "Veil", kWholeCanvas);
    if (GameObject* call = cover->FindChild("ToolRow/Call")) PlaceWide(*call, InPanel(*call));
  }
  if (GameObject* area = root.FindChild("GameArea"))
    if (GameObject* video = area->FindChild("VideoAds")) PlaceWide(*video, InPanel(*video));
  for (int i = 0; i < root.ChildCount(); ++i) {
    GameObject& layer = *root.Child(i);
    const bool spanning = std::find(std::begin(kSpanning), std::end(kSpanning), layer.Name()) != std::end(kSpanning);
    if (!spanning && SpansItsParent(layer) && !layer.GetComponent<platform::LandscapePlacement>()) PlaceWide(layer, kPortraitFrame);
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
