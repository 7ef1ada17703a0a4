// The numbered brick: its size limit, how a theme dresses it by colour index, theme changes on
// a live board, and its moves.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Play.h"
#include "ShippedAssets.h"
#include "game/NumberedBrick.h"
#include "platform/Context.h"
#include "platform/Image.h"
#include "platform/Text.h"
#include "scene/Templates.h"
#include "themes/ThemeController.h"
#include "themes/ThemePreset.h"

using namespace tumblor;
using tumblor::testing::Play;
using tumblor::testing::ShippedAssets;

namespace {

// Entries are told apart by their red channel (colours) or name (pictures): entry i has i.
platform::Color Nth(int i) { return {static_cast<float>(i) / 100.0f, 0, 0, 1}; }
// Adding 0.5 before the cast rounds to the nearest whole number; the division in Nth can leave the
// product a little under i, and plain truncation would then give i - 1.
int IndexOf(platform::Color colour) { return static_cast<int>(colour.r * 100.0f + 0.5f); }

platform::SpritePtr Picture(const std::string& set, int i) {
  return platform::MakeSprite(set + std::to_string(i), platform::SpriteShape::Rect);
}

std::shared_ptr<SpritesCollection> Pictures(const std::string& set, int count) {
  auto collection = std::make_shared<SpritesCollection>();
  for (int i = 0; i < count; ++i) collection->sprites.push_back(Picture(set, i));
  return collection;
}

// 11 label colours, 6 body colours with 8 body pictures, and 4 bodies for bricks without a label.
ThemePreset ProbeTheme() {
  ThemePreset theme;
  theme.name = "Probe";
  for (int i = 0; i < 11; ++i) theme.labelColors.push_back(Nth(i));
  for (int i = 0; i < 6; ++i) theme.spriteColors.push_back(Nth(i));
  // There are more pictures than body colours, so a test can tell which count limits the index: 14
  // must give body5, the last of six colours, and not body7, the last picture.
  for (int i = 0; i < 8; ++i) theme.spriteTexture.push_back(Picture("body", i));
  for (int i = 0; i < 4; ++i) theme.spriteNoLabelColors.push_back(Nth(i));
  return theme;
}

class NumberedBrickTest : public ::testing::Test {
 protected:
  // The templates have to be registered before TemplateBrick can instantiate one. Although ctx is
  // declared further down, members are built before the constructor body runs, so it is ready
  // here.
  NumberedBrickTest() { Templates::Register(ctx); }

  // The board's own brick template: text label and picture label.
  NumberedBrick& TemplateBrick() {
    return *ctx.Instantiate(Templates::kBrick, &ctx.SceneRoot())->GetComponent<NumberedBrick>();
  }
  // Nothing is assigned to label or labelImage, which is what makes the brick count as unlabelled.
  // The body image has to be wired by hand, because Body and the colour checks read through
  // brick.sprite.
  NumberedBrick& BrickWithoutLabel() {
    auto& object = ctx.CreateObject("Plain", &ctx.SceneRoot());
    auto& body = object.AddComponent<platform::Image>();
    auto& brick = object.AddComponent<NumberedBrick>();
    brick.sprite = &body;
    return brick;
  }
  static std::string Body(const NumberedBrick& brick) { return brick.sprite->sprite->name; }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) ctx.RunFrame(1.0f / 60.0f);
  }

  platform::Context ctx{ShippedAssets()};
};

TEST_F(NumberedBrickTest, SizeIsASquareOfAtMost187) {
  // Each pair is the size asked for and the side expected: 186.5 stays as it is, 187 is the limit
  // itself, and 250 is cut to 187.
  const std::pair<float, float> cases[] = {{120, 120}, {186.5f, 186.5f}, {187, 187}, {250, 187}};
  NumberedBrick& brick = TemplateBrick();
  for (auto [asked, side] : cases) {
    brick.SetSize(asked);
    EXPECT_EQ(brick.Rect().Size(), (platform::Vec2{side, side})) << asked;
  }
}

TEST_F(NumberedBrickTest, ColourIndexPicksLabelColourAndBodyWithinThePalettes) {
  struct Case {
    bool labelled;
    int colourIndex;
    int labelColour;  // -1: no label to colour
    int body;
  };
  const Case cases[] = {
      {true, 3, 3, 3},
      {true, 14, 10, 5},  // past both palettes: their last entries
      {true, -2, 0, 0},
      {false, 5, -1, 1},  // bodies without a label wrap round their own palette
      {false, 3, -1, 3},
      {false, 14, -1, 2},
  };
  const ThemePreset theme = ProbeTheme();
  for (const Case& c : cases) {
    // A new brick for each case keeps the colours and label states of the previous case from
    // satisfying the checks.
    NumberedBrick& brick = c.labelled ? TemplateBrick() : BrickWithoutLabel();
    brick.SetNumber(64);
    // Colour index as the board sets it, straight into the given theme.
    brick.SetColorIndex(c.colourIndex);
    brick.UpdateColors(theme);
    // With a label the index is clamped to the six body colours, so 14 becomes 5 and -2 becomes 0.
    // Without one it wraps round four entries: 5 % 4 is 1 and 14 % 4 is 2.
    EXPECT_EQ(Body(brick), "body" + std::to_string(c.body)) << c.colourIndex << (c.labelled ? "" : " without label");
    if (c.labelled) {
      EXPECT_EQ(IndexOf(brick.label->color), c.labelColour) << c.colourIndex;
      EXPECT_TRUE(brick.label->Owner().ActiveSelf());
      EXPECT_FALSE(brick.labelImage->Owner().ActiveSelf());
      EXPECT_EQ(brick.label->text, "64");
    }
  }
}

TEST_F(NumberedBrickTest, WithoutNoLabelPaletteABrickWithoutLabelUsesTheBodyPalette) {
  ThemePreset theme = ProbeTheme();
  // With the four-entry palette in place, index 5 would wrap to body1. Once it is emptied, the
  // same index has to reach body5 through the six body colours, so the result shows which palette
  // was used.
  theme.spriteNoLabelColors.clear();
  NumberedBrick& brick = BrickWithoutLabel();
  brick.SetColorIndex(5);
  brick.UpdateColors(theme);
  EXPECT_EQ(Body(brick), "body5");
}

TEST_F(NumberedBrickTest, PictureLabelComesFromTheBricksOwnCollectionOrIsHidden) {
  struct Case {
    CollectionType set;
    bool withParallel;
    const char* picture;  // nullptr: picture label hidden
  };
  const Case cases[] = {
      {CollectionType::Linear, false, "linear2"},  // index 7 past three pictures: the last
      {CollectionType::Parallel, true, "parallel1"},
      {CollectionType::Parallel, false, nullptr},
  };
  for (const Case& c : cases) {
    ThemePreset theme = ProbeTheme();
    theme.label.labelType = LabelType::Sprite;
    theme.label.linearCollection = Pictures("linear", 3);
    // In the last case only the linear collection is filled. A parallel brick must then hide its
    // picture label and not borrow a linear picture.
    if (c.withParallel) theme.label.parallelCollection = Pictures("parallel", 2);
    NumberedBrick& brick = TemplateBrick();
    brick.sritesCollection = c.set;
    brick.SetColorIndex(7);
    brick.UpdateColors(theme);
    EXPECT_FALSE(brick.label->Owner().ActiveSelf()) << "text label shown under a picture theme";
    // This must stop the test on a mismatch, since the lines below read the sprite of a label that
    // is expected to be showing.
    ASSERT_EQ(brick.labelImage->Owner().ActiveSelf(), c.picture != nullptr);
    if (!c.picture) continue;
    EXPECT_EQ(brick.labelImage->sprite->name, c.picture);
    // The tint and the picture are limited separately: 7 is within the eleven label colours and
    // stays 7, while the picture index is cut to the end of its shorter collection.
    EXPECT_EQ(IndexOf(brick.labelImage->color), 7);
  }
}

// Works out the expected entries from the theme alone, for a brick with a text label. The index
// must not be negative: as a size_t it would become huge and select the last entry, where the
// brick selects the first. Both palettes must have entries, or at() throws.
void ExpectDressedBy(const NumberedBrick& brick, const ThemePreset& theme) {
  size_t body = std::min<size_t>(brick.ColorIndex(), theme.spriteColors.size() - 1);
  EXPECT_EQ(brick.sprite->sprite, theme.spriteTexture.at(body)) << brick.Number();
  size_t label = std::min<size_t>(brick.ColorIndex(), theme.labelColors.size() - 1);
  EXPECT_EQ(brick.label->color, theme.labelColors.at(label)) << brick.Number();
}

TEST(NumberedBrickOnTheBoard, ThemeChangeRecoloursEveryLiveBrickAndKeepsNumbers) {
  Play play;
  play.Place({{0, 0, 2}, {1, 0, 64}, {4, 3, 16384}});
  play.game.Frames(1);
  auto& themes = ThemeController::Instance();
  const ThemePreset other = themes.GetThemes().at(1);
  // If both themes were the same, the checks below would pass without any recolouring.
  ASSERT_NE(other.name, themes.CurrentTheme().name);
  // No frame runs between this call and the checks on the placed and next bricks, so they must be
  // recoloured before it returns.
  themes.SetCurrentTheme(other);

  auto& controller = play.Controller();
  const std::pair<Coords, int> placed[] = {{{0, 0}, 2}, {{1, 0}, 64}, {{4, 3}, 16384}};
  for (auto [cell, number] : placed) {
    ASSERT_EQ(play.game.NumberAt(cell.x, cell.y), number);
    ExpectDressedBy(*controller.BrickAt(cell), other);
  }
  ExpectDressedBy(*controller.nextBrick, other);
  // The hidden aiming brick takes the theme once it is shown.
  play.game.Drop(2);
  play.game.Frames(1);
  ExpectDressedBy(*controller.dummyBrick, other);
}

TEST_F(NumberedBrickTest, EmptyPathCallsBackAtOnceAndAPathEndsOnItsLastPoint) {
  NumberedBrick& brick = TemplateBrick();
  int calls = 0;
  brick.DoLocalPath({}, [&] { ++calls; });
  EXPECT_EQ(calls, 1);

  // The callback belongs to the whole path and not to its legs: three points add one call, taking
  // the count from 1 to 2.
  brick.DoLocalPath({{10, 0}, {10, 30}, {-5, 30}}, [&] { ++calls; });
  Frames(60);
  EXPECT_EQ(calls, 2);
  EXPECT_EQ(brick.Rect().anchoredPosition, (platform::Vec2{-5, 30}));
}

TEST_F(NumberedBrickTest, MoveStartsOneFrameAfterTheRequestAndEndsExactlyOnTarget) {
  NumberedBrick& brick = TemplateBrick();
  brick.Rect().anchoredPosition = {0, 0};
  // Fractional coordinates make the exact comparison at the end strict: stopping merely close to
  // the target would fail it.
  const platform::Vec2 target{123.4567f, -98.7654f};
  int calls = 0;
  // Asked from a routine step, as the merge chain asks after a landing.
  ctx.Routines().Start(brick, brick.DelayedCall([&] { brick.DoLocalMove(target, [&] { ++calls; }); }, 0));
  Frames(1);
  EXPECT_EQ(brick.Rect().anchoredPosition, (platform::Vec2{0, 0})) << "moved in the frame of the request";
  int frames = 0;
  // The limit of 120 frames ends the loop if the callback never comes, and the count check after
  // it then fails.
  while (calls == 0 && frames < 120) {
    Frames(1);
    ++frames;
    // Position is checked only while the callback is outstanding, so reaching the target and
    // calling back must happen in the same frame.
    if (calls == 0) {
      EXPECT_NE(brick.Rect().anchoredPosition, target) << "on target before the end";
    }
  }
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(brick.Rect().anchoredPosition, target);
  // One move lasts its duration, counted from the frame after the request.
  EXPECT_NEAR(frames / 60.0f, brick.moveDuration, 1.0f / 60.0f);
  // Further frames would reveal a finished move that calls back again.
  Frames(5);
  EXPECT_EQ(calls, 1);
}

TEST_F(NumberedBrickTest, LandingAndMergingCallBackOnTheNextFrame) {
  NumberedBrick& brick = TemplateBrick();
  Frames(1);
  for (auto play : {&NumberedBrick::DoLandingAnimation, &NumberedBrick::DoMergingAnimation}) {
    int calls = 0;
    (brick.*play)([&] { ++calls; });
    // Unlike an empty path, these animations must not call back from inside the request itself.
    EXPECT_EQ(calls, 0);
    Frames(1);
    EXPECT_EQ(calls, 1);
  }
}

}  // namespace
