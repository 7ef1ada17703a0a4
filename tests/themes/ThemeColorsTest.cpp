// The pieces that take colours from a theme: the palette clamp shared by bricks and binders,
// the colour binder, the chooser's tile, and the high-contrast theme's promises.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "ShippedAssets.h"
#include "platform/Context.h"
#include "platform/Image.h"
#include "platform/Text.h"
#include "progress/UserProgress.h"
#include "themes/PaletteIndex.h"
#include "themes/SetThemeColor.h"
#include "themes/ThemePreview.h"
#include "themes/ThemesCollection.h"

namespace {

using platform::Color;
using tumblor::SetThemeColor;
using tumblor::ThemePreset;
using Type = SetThemeColor::ColorType;
using tumblor::testing::ShippedAssets;

Color Grey(float level) { return {level, level, level, 1}; }

std::vector<Color> Greys(int count) {
  std::vector<Color> colors;
  for (int i = 0; i < count; ++i) colors.push_back(Grey(0.1f * static_cast<float>(i + 1)));
  return colors;
}

class ThemeColorsTest : public testing::Test {
 protected:
  platform::GameObject& Object(const std::string& name) { return ctx.CreateObject(name, &ctx.SceneRoot()); }
  int Errors() const {
    auto& lines = const_cast<platform::Context&>(ctx).GetLog().Lines();
    return static_cast<int>(std::count_if(lines.begin(), lines.end(), [](const platform::Log::Line& line) {
      return line.level == platform::Log::Level::Error;
    }));
  }

  platform::Context ctx{ShippedAssets()};
};

TEST(PaletteIndex, LimitsTheIndexToThePalette) {
  struct Case {
    int index;
    size_t count;
    size_t expected;
  };
  for (Case c : {Case{14, 11, 10}, Case{0, 11, 0}, Case{-3, 4, 0}, Case{2, 4, 2}, Case{7, 1, 0}}) {
    SCOPED_TRACE(std::to_string(c.index) + " of " + std::to_string(c.count));
    EXPECT_EQ(tumblor::PaletteIndex(c.index, c.count), c.expected);
  }
  EXPECT_EQ(tumblor::PaletteEntry(std::vector<int>{}, 3), nullptr);
}

TEST_F(ThemeColorsTest, BinderPicksItsColourAndKeepsItsOwnAlphaWhenAsked) {
  ThemePreset theme;
  theme.name = "Test";
  theme.labelColors = Greys(4);
  theme.spriteColors = Greys(3);
  theme.text = {1, 0, 0, 1};
  struct Case {
    const char* name;
    Type type;
    int index;
    bool setAlpha;
    Color expected;
  };
  const Case cases[] = {
      {"label past the palette takes the last", Type::Label, 7, true, Grey(0.4f)},
      {"sprite entry", Type::Sprite, 1, true, Grey(0.2f)},
      {"text without its alpha", Type::Text, 0, false, {1, 0, 0, 0.5f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto& object = Object(c.name);
    auto& image = object.AddComponent<platform::Image>();
    image.color = {0, 0, 1, 0.5f};
    auto& binder = object.AddComponent<SetThemeColor>();
    binder.colorType = c.type;
    binder.index = c.index;
    binder.setAlpha = c.setAlpha;
    binder.UpdateColor(theme);
    EXPECT_EQ(image.color, c.expected);
  }
  EXPECT_EQ(Errors(), 0);
}

TEST_F(ThemeColorsTest, ABadColourTypeOrAnEmptyListLogsOneErrorAndKeepsTheColour) {
  ThemePreset theme;  // no label or sprite colours
  theme.name = "Bare";
  for (Type type : {static_cast<Type>(9), Type::Label, Type::Sprite}) {
    SCOPED_TRACE(static_cast<int>(type));
    auto& object = Object("Bound");
    auto& text = object.AddComponent<platform::Text>();
    text.color = {0.3f, 0.4f, 0.5f, 1};
    auto& binder = object.AddComponent<SetThemeColor>();
    binder.colorType = type;
    int before = Errors();
    binder.UpdateColor(theme);
    EXPECT_EQ(Errors(), before + 1);
    EXPECT_EQ(text.color, (Color{0.3f, 0.4f, 0.5f, 1}));
  }
}

TEST_F(ThemeColorsTest, TileShowsSwatchesPriceAndAdMark) {
  struct Case {
    const char* name;
    tumblor::Price price;
    int paid;
    const char* text;
    bool adMark;
  };
  const Case cases[] = {
      {"ads, nothing watched", {tumblor::PriceType::Ads, 3}, 0, "3", true},
      {"coins", {tumblor::PriceType::Coins, 3}, 0, "3", false},
      {"coins, partly paid", {tumblor::PriceType::Coins, 120}, 20, "100", false},
      {"free", {tumblor::PriceType::Coins, 0}, 0, "", false},
      {"below zero is free too", {tumblor::PriceType::Ads, -5}, 0, "", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto& object = Object(c.name);
    auto& tile = object.AddComponent<tumblor::ThemePreview>();
    for (int i = 0; i < 5; ++i) tile.bricks.push_back(&Object("Swatch").AddComponent<platform::Image>());
    tile.price = &Object("Price").AddComponent<platform::Text>();
    tile.ads = &Object("Ads").AddComponent<platform::Image>();
    ThemePreset theme;
    theme.name = c.name;
    theme.price = c.price;
    theme.spriteColors = Greys(3);
    tumblor::UserProgress::Current().SetItemPurchaseProgress(c.name, c.paid);
    tile.SetTheme(theme);
    EXPECT_EQ(tile.price->text, c.text);
    EXPECT_EQ(tile.ads->Owner().ActiveSelf(), c.adMark);
    EXPECT_EQ(tile.bricks[1]->color, Grey(0.2f));
    EXPECT_EQ(tile.bricks[3]->color, Grey(0.3f)) << "extra swatches repeat the last colour";
    EXPECT_EQ(tile.bricks[4]->color, Grey(0.3f));
  }
}

// ---- The high-contrast theme ---------------------------------------------------------------

double Linear(float channel) {
  return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}
double Luminance(Color c) { return 0.2126 * Linear(c.r) + 0.7152 * Linear(c.g) + 0.0722 * Linear(c.b); }
double ContrastRatio(Color a, Color b) {
  double la = Luminance(a), lb = Luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}
// CIE lightness, 0 (black) to 100 (white).
double Lightness(Color c) {
  double y = Luminance(c);
  return y > 216.0 / 24389 ? 116 * std::cbrt(y) - 16 : y * 24389.0 / 27;
}
double Hue(Color c) {
  float hi = std::max({c.r, c.g, c.b}), lo = std::min({c.r, c.g, c.b}), span = hi - lo;
  if (span == 0) return 0;
  double h = hi == c.r ? std::fmod((c.g - c.b) / span, 6.0) : hi == c.g ? (c.b - c.r) / span + 2 : (c.r - c.g) / span + 4;
  return std::fmod(h * 60 + 360, 360);
}
double HueDistance(Color a, Color b) {
  double d = std::abs(Hue(a) - Hue(b));
  return std::min(d, 360 - d);
}

TEST_F(ThemeColorsTest, HighContrastThemeIsFreeAndEveryNumberStandsOutSevenToOne) {
  auto themes = tumblor::ThemesCollection::Load(ctx).themes;
  auto found = std::find_if(themes.begin(), themes.end(), [](const ThemePreset& t) { return t.name == "Contrast"; });
  ASSERT_NE(found, themes.end());
  const ThemePreset& theme = *found;
  EXPECT_TRUE(theme.price.IsFree());
  ASSERT_EQ(theme.spriteTexture.size(), theme.spriteColors.size());
  ASSERT_EQ(theme.labelColors.size(), theme.spriteColors.size());
  for (size_t i = 0; i < theme.spriteTexture.size(); ++i) {
    SCOPED_TRACE("colour index " + std::to_string(i));
    Color brick = theme.spriteTexture[i]->color;
    EXPECT_EQ(brick, theme.spriteColors[i]) << "the swatch shows the brick as drawn";
    EXPECT_GE(ContrastRatio(theme.labelColors[i], brick), 7.0);
    if (i == 0) continue;
    Color below = theme.spriteTexture[i - 1]->color;
    EXPECT_GE(std::abs(Lightness(brick) - Lightness(below)), 30) << "neighbouring numbers differ in lightness";
    EXPECT_GE(HueDistance(brick, below), 30) << "and in hue";
  }
}

}  // namespace
