#include "scene/Templates.h"

#include <string>
#include <tuple>

#include "game/GameController_Tumblor.h"
#include "game/NumberedBrick.h"
#include "game/input/PointerInputController.h"
#include "game/input/StandaloneInputController.h"
#include "game/input/TapInputController.h"
#include "game/input/TapKeyboardInput.h"
#include "platform/KeyboardFocus.h"
#include "platform/Translator.h"
#include "platform/Animator.h"
#include "platform/Button.h"
#include "scene/Animations.h"
#include "scene/LandscapeLayout.h"
#include "scene/Layout.h"
#include "scene/Palette.h"
#include "scene/PowerScreens.h"
#include "scene/TeachingScreens.h"
#include "scene/UiFactory.h"
#include "themes/ThemePreview.h"
#include "ui/SoundEffects.h"

namespace tumblor {

namespace {

NumberedBrick& BuildBrick(platform::Context& ctx, platform::GameObject& root) {
  UiFactory ui(ctx);
  auto& rect = root.Rect();
  rect.SetAnchors({0, 0}, {0, 0});  // placed from the board's lower-left corner
  rect.pivot = {0.5f, 0.5f};
  rect.sizeDelta = {Layout::kBrickTemplateSide, Layout::kBrickTemplateSide};
  auto& body = ui.Fill(root, Palette::kWhite);
  root.AddComponent<platform::Button>();
  auto& labelObject = ui.Stretch(root, "Label");
  auto& label = ui.Write(labelObject, "", Layout::kBrickTemplateSide * 0.42f, Palette::kWhite);
  auto& pictureObject = ui.Stretch(root, "LabelImage");
  auto& picture = ui.Fill(pictureObject, Palette::kWhite);
  pictureObject.SetActive(false);
  auto& brick = root.AddComponent<NumberedBrick>();
  brick.sprite = &body;
  brick.label = &label;
  brick.labelImage = &picture;
  root.AddComponent<platform::Animator>(Animations::Brick());
  return brick;
}

// Sets no size on the root, so the strip takes its size from whoever places it; the frame is
// anchored to the edges and follows.
void BuildColumnStrip(platform::Context& ctx, platform::GameObject& root) {
  UiFactory ui(ctx);
  root.SetTag("Brick");
  auto& image = ui.Fill(root, Palette::kHighlight, UiFactory::Rounded(0.08f), true);
  root.AddComponent<Brick>().sprite = &image;
  // Four bars along the strip's edges in the theme's text colour, shown while it is aimed.
  auto& frame = ui.Stretch(root, "Frame");
  constexpr float kBar = 8;
  struct Edge {
    platform::Vec2 anchorMin, anchorMax, pivot, size;
  };
  // Each bar is stretched along one edge and 8 thick across it. The left one has anchors (0,0) to
  // (0,1) and size (8,0): full height plus 0, and 8 wide. Its pivot lies on that same edge, so the
  // bar grows inwards and stays within the strip.
  for (const Edge& edge : {Edge{{0, 0}, {0, 1}, {0, 0.5f}, {kBar, 0}}, Edge{{1, 0}, {1, 1}, {1, 0.5f}, {kBar, 0}},
                           Edge{{0, 0}, {1, 0}, {0.5f, 0}, {0, kBar}}, Edge{{0, 1}, {1, 1}, {0.5f, 1}, {0, kBar}}}) {
    auto& bar = ui.Stretch(frame, "Edge");
    bar.Rect().SetAnchors(edge.anchorMin, edge.anchorMax);
    bar.Rect().pivot = edge.pivot;
    bar.Rect().sizeDelta = edge.size;
    ui.Fill(bar, Palette::kWhite);
    ui.Themed(bar, SetThemeColor::ColorType::Text);
  }
  frame.SetActive(false);
}

void BuildCoinEffect(platform::Context& ctx, platform::GameObject& root) {
  UiFactory ui(ctx);
  root.Rect().sizeDelta = {90, 90};
  ui.Fill(root, Palette::kDiamond, UiFactory::Diamond());
  // The "+1" rises over bricks, empty cells and field of any theme: on a bubble of its own it
  // reads on all of them.
  auto& plus = ui.Node(root, "Plus", {45, 104}, {96, 60});
  ui.Fill(plus, Palette::kToast, UiFactory::Rounded(0.5f));
  ui.Write(plus, "+1", 44, Palette::kWhite);
  root.AddComponent<platform::Animator>(Animations::CoinRise());
}

// A tile of the theme chooser: the theme's field colour behind four brick swatches, its name
// and its price underneath, and a check mark in the corner. A price in coins reads "◆ 500", one
// in videos "▶ 3 VIDEOS" (a count of one digit, as the catalogue prices them).
void BuildThemeTile(platform::Context& ctx, platform::GameObject& root) {
  UiFactory ui(ctx);
  constexpr platform::Vec2 kSize = Layout::kThemeTileSize;
  root.Rect().sizeDelta = kSize;
  auto& frame = ui.Fill(root, Palette::kWhite, UiFactory::Rounded(0.12f), true);
  auto& tile = root.AddComponent<ThemePreview>();
  tile.button = &root.AddComponent<platform::Button>();
  tile.background.push_back(&frame);
  constexpr float kSwatch = 84;
  for (int i = 0; i < 4; ++i) {
    platform::Vec2 centre{kSize.x / 2 + (i % 2 == 0 ? -48.0f : 48.0f), kSize.y - 70 - (i / 2) * 96.0f};
    auto& swatch = ui.Node(root, "Swatch" + std::to_string(i), centre, {kSwatch, kSwatch});
    tile.bricks.push_back(&ui.Fill(swatch, Palette::kWhite, UiFactory::Rounded(0.18f)));
  }
  tile.title = &ui.Label(root, "Name", "", {kSize.x / 2, 132}, {kSize.x - 16, 44}, 32, Palette::kWhite);
  // The amount starts at one place whatever its mark, and the word for videos follows it.
  constexpr float kPriceY = 58, kMarkX = 44, kAmountLeft = 66;
  auto& coin = ui.Node(root, "Coin", {kMarkX - 4, kPriceY}, {40, 40});
  tile.coins = &ui.Fill(coin, Palette::kDiamond, UiFactory::Diamond());
  auto& ads = ui.Node(root, "Ads", {kMarkX - 2, kPriceY}, {54, 54});
  // Only the glyph shows, in the theme's text colour.
  tile.ads = &ui.Fill(ads, Palette::kWhite,
                      platform::MakeSprite("ad-mark", platform::SpriteShape::Circle, 0, "\u25B6", {1, 1, 1, 0}));
  auto& price = ui.Label(root, "Price", "", {kAmountLeft + 70, kPriceY}, {140, 60}, 46, Palette::kWhite);
  price.alignment = platform::TextAlign::Left;
  tile.price = &price;
  auto& unit = ui.Label(root, "AdsUnit", "", {kAmountLeft + 40 + 55, kPriceY - 3}, {110, 36}, 24, Palette::kWhite);
  unit.alignment = platform::TextAlign::Left;
  tile.adsUnit = &unit;
  std::tie(tile.adsUnitOne, tile.adsUnitMany) = std::tuple(NP_("VIDEO", "VIDEOS"));
  auto& check = ui.Node(root, "Check", {kSize.x - 26, kSize.y - 26}, {64, 64});
  ui.Fill(check, Palette::kWhite,
          platform::MakeSprite("check", platform::SpriteShape::Circle, 0, "\u2714", Palette::kSelection,
                               Palette::kWhite));
  tile.checkMarks.push_back(&check);
}

// The field, the swipe surface and the tap surface all come from here with the same parent. They
// get equal margins and so keep covering each other when the area shrinks.
platform::GameObject& BoardSizedNode(UiFactory& ui, platform::GameObject& parent, const char* name) {
  return ui.Fitted(parent, name, Layout::kBoardCentre, Layout::kBoardSize);
}


// Draws the 5 by 7 background grid as its own child of the board, made before any brick so that
// bricks lie over it. The counts are written out here and must agree with bricksCount in
// BuildPlayArea.
void BuildEmptyCells(UiFactory& ui, platform::GameObject& board) {
  auto& grid = ui.Stretch(board, "Cells");
  for (int x = 0; x < 5; ++x)
    for (int y = 0; y < 7; ++y) {
      // Cell (0,0) is centred half a cell from the lower-left corner. Its side is 12 short of a
      // full cell, so neighbours are 12 apart and the outer cells stand 6 in from the edge.
      platform::Vec2 centre{(x + 0.5f) * Layout::kCell, (y + 0.5f) * Layout::kCell};
      auto& cell = ui.Node(grid, "Cell", centre, {Layout::kCell - 12, Layout::kCell - 12});
      ui.Fill(cell, Palette::kWhite, UiFactory::Rounded(0.2f));
      ui.Themed(cell, SetThemeColor::ColorType::Empty);
    }
}

struct BoardView {
  platform::GameObject* nextPoint;
  platform::GameObject* field;
  platform::Animator* animator;
};

// What shows a game: the preview brick with its caption, and the board.
BoardView BuildBoardView(UiFactory& ui, platform::GameObject& root) {
  auto& rect = root.Rect();
  rect.SetAnchors({0, 0}, {1, 1});
  rect.sizeDelta = {0, 0};

  auto& nextPoint = UiFactory::FromTop(ui.Node(root, "NextBrickPoint", Layout::kNextBrickPoint, Layout::kNextBrickSize));
  // TRANSLATORS: the caption beside the brick that drops next.
  auto& caption = ui.Label(root, "NextCaption", N_("NEXT"), {Layout::kNextBrickPoint.x - 190, Layout::kNextBrickPoint.y},
                           {180, 60}, 40, Palette::kWhite);
  UiFactory::FromTop(caption.Owner());
  ui.Themed(caption.Owner(), SetThemeColor::ColorType::Text);

  auto& board = BoardSizedNode(ui, root, "Field");
  // Columns count from the left in every language.
  board.Rect().keepsLeftToRight = true;
  ui.Fill(board, Palette::kWhite, UiFactory::Rounded(0.035f));
  ui.Themed(board, SetThemeColor::ColorType::Field);
  BuildEmptyCells(ui, board);
  auto& boardAnimator = board.AddComponent<platform::Animator>(Animations::Pulse());
  boardAnimator.SetEnabled(false);  // the power-ups drive the board's own machine
  return {&nextPoint, &board, &boardAnimator};
}

GameController_Tumblor& AddController(UiFactory& ui, platform::GameObject& root, const BoardView& view) {
  auto& controller = root.AddComponent<GameController_Tumblor>();
  controller.bricksCount = {5, 7};
  controller.fieldTransform = view.field;
  controller.brickTemplate = Templates::kBrick;
  controller.brickPivot = {0.5f, 0.5f};
  controller.SetCoinProbability(0.1f);
  controller.fieldAnimator = view.animator;
  controller.fallSpeed = 14;
  controller.nextBrickPoint = view.nextPoint;
  controller.columnStripTemplate = Templates::kColumnStrip;
  controller.controls = Controls::Tap;
  controller.landingSfx = ui.SoundPlayer(root, "LandingSfx", SoundEffects::Landing);
  controller.mergingSfx = ui.SoundPlayer(root, "MergingSfx", SoundEffects::Merge);
  return controller;
}

void BuildPlayArea(platform::Context& ctx, platform::GameObject& root) {
  UiFactory ui(ctx);
  const BoardView view = BuildBoardView(ui, root);

  auto& swipe = BoardSizedNode(ui, root, "SwipeInput");
  ui.Fill(swipe, Palette::kHighlight, {}, true);
  auto& pointerInput = swipe.AddComponent<PointerInputController>();
  swipe.AddComponent<StandaloneInputController>();

  auto& tapObject = BoardSizedNode(ui, root, "TapInput");
  auto& tap = tapObject.AddComponent<TapInputController>();
  auto& keyboard = tapObject.AddComponent<TapKeyboardInput>();
  keyboard.tap = &tap;
  // Arrows and Space aim and drop while the board is in sight; over a screen they move the focus.
  ctx.Keyboard().boardTakesKeys = [board = platform::Ref<TapKeyboardInput>(&keyboard)] { return board && board->TakesKeys(); };

  auto& controller = AddController(ui, root, view);
  controller.inputController = &pointerInput;
  controller.tapInputController = &tap;
  keyboard.boardTakesInput = [board = platform::Ref<GameController_Tumblor>(&controller)] {
    return board && board->TakesInput();
  };
  TeachingScreens::Board(ui, root, controller, tap);
  // Last, so that the overlay and the flying tools are drawn over the board.
  PowerScreens::Build(ui, root, controller);
  LandscapeLayout::PlacePlayArea(root);
}

// A finished game shown again: no input and no power-up buttons, and a quicker fall and slide,
// so that about four moves a second play out whole.
void BuildReplayArea(platform::Context& ctx, platform::GameObject& root) {
  UiFactory ui(ctx);
  auto& controller = AddController(ui, root, BuildBoardView(ui, root));
  controller.brickTemplate = Templates::kReplayBrick;
  controller.fallSpeed = 40;
  LandscapeLayout::PlacePlayArea(root);
}

}  // namespace

void Templates::Register(platform::Context& ctx) {
  ctx.RegisterTemplate(kBrick, [&ctx](platform::GameObject& root) { BuildBrick(ctx, root); });
  ctx.RegisterTemplate(kReplayBrick, [&ctx](platform::GameObject& root) { BuildBrick(ctx, root).moveDuration = 0.06f; });
  ctx.RegisterTemplate(kColumnStrip, [&ctx](platform::GameObject& root) { BuildColumnStrip(ctx, root); });
  ctx.RegisterTemplate(kCoinEffect, [&ctx](platform::GameObject& root) { BuildCoinEffect(ctx, root); });
  ctx.RegisterTemplate(kPlayArea, [&ctx](platform::GameObject& root) { BuildPlayArea(ctx, root); });
  ctx.RegisterTemplate(kReplayArea, [&ctx](platform::GameObject& root) { BuildReplayArea(ctx, root); });
  ctx.RegisterTemplate(kThemeTile, [&ctx](platform::GameObject& root) { BuildThemeTile(ctx, root); });
}

}  // namespace tumblor
