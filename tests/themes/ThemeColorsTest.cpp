// The pieces that take colours from a theme: the palette clamp shared by bricks and binders,
// the colour binder, the chooser's tile, the high-contrast theme's promises, and the contrast
// of every text and cue the player reads, in every theme and under every veil.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "ShippedAssets.h"
#include "platform/Context.h"
#include "platform/Image.h"
#include "platform/Text.h"
#include "progress/Director.h"
#include "progress/UserProgress.h"
#include "scene/Animations.h"
#include "scene/Layout.h"
#include "scene/Palette.h"
#include "themes/PaletteIndex.h"
#include "themes/SetThemeColor.h"
#include "themes/ThemePreview.h"
#include "themes/ThemesCollection.h"
#include "ui/MenuGame.h"

namespace {

using platform::Color;
using tumblor::SetThemeColor;
using tumblor::ThemePreset;
using Type = SetThemeColor::ColorType;
using tumblor::testing::ShippedAssets;

Color Grey(float level) { return {level, level, level, 1}; }

// Entry i is a grey of level 0.1 * (i + 1), so the level of a colour tells which entry was picked:
// 0.3 is index 2.
std::vector<Color> Greys(int count) {
  std::vector<Color> colors;
  for (int i = 0; i < count; ++i) colors.push_back(Grey(0.1f * static_cast<float>(i + 1)));
  return colors;
}

class ThemeColorsTest : public testing::Test {
 protected:
  platform::GameObject& Object(const std::string& name) { return ctx.CreateObject(name, &ctx.SceneRoot()); }
  // The cast lets a const helper reach the log, which it only reads. The log grows over a whole
  // test, so callers that repeat a step compare with an earlier count.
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
  // An index past the end becomes the last one, 14 of 11 giving 10, and a negative one becomes 0.
  for (Case c : {Case{14, 11, 10}, Case{0, 11, 0}, Case{-3, 4, 0}, Case{2, 4, 2}, Case{7, 1, 0}}) {
    SCOPED_TRACE(std::to_string(c.index) + " of " + std::to_string(c.count));
    EXPECT_EQ(tumblor::PaletteIndex(c.index, c.count), c.expected);
  }
  // An empty list has no last entry to fall back on, so the result is null and callers have to
  // check it.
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
  // Index 7 in a list of four ends at entry 3, level 0.4. The text case takes red from the theme
  // but keeps the image's alpha of 0.5, because setAlpha is off.
  const Case cases[] = {
      {"label past the palette takes the last", Type::Label, 7, true, Grey(0.4f)},
      {"sprite entry", Type::Sprite, 1, true, Grey(0.2f)},
      {"text without its alpha", Type::Text, 0, false, {1, 0, 0, 0.5f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto& object = Object(c.name);
    auto& image = object.AddComponent<platform::Image>();
    // Blue at half alpha differs from each expected colour, so a binder that did nothing would
    // fail.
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
  // The value 9 stands for a type the binder does not handle. The other two are valid types whose
  // colour lists are empty in this theme.
  for (Type type : {static_cast<Type>(9), Type::Label, Type::Sprite}) {
    SCOPED_TRACE(static_cast<int>(type));
    auto& object = Object("Bound");
    auto& text = object.AddComponent<platform::Text>();
    text.color = {0.3f, 0.4f, 0.5f, 1};
    auto& binder = object.AddComponent<SetThemeColor>();
    binder.colorType = type;
    // Counted afresh for each type, because the errors of earlier rounds remain in the same log.
    int before = Errors();
    binder.UpdateColor(theme);
    EXPECT_EQ(Errors(), before + 1);
    EXPECT_EQ(text.color, (Color{0.3f, 0.4f, 0.5f, 1}));
  }
}

TEST_F(ThemeColorsTest, TileShowsNameSwatchesAndPriceWithTheMarkOfWhatItCounts) {
  struct Case {
    const char* name;
    tumblor::Price price;
    int paid;
    const char* text;
    bool coinMark, adMark;
    const char* unit;  // the word after the amount, "" when hidden
  };
  const Case cases[] = {
      {"ads, nothing watched", {tumblor::PriceType::Ads, 3}, 0, "3", false, true, "VIDEOS"},
      {"ads, one left", {tumblor::PriceType::Ads, 3}, 2, "1", false, true, "VIDEO"},
      {"coins", {tumblor::PriceType::Coins, 3}, 0, "3", true, false, ""},
      {"coins, partly paid", {tumblor::PriceType::Coins, 120}, 20, "100", true, false, ""},
      {"free", {tumblor::PriceType::Coins, 0}, 0, "", false, false, ""},
      {"below zero is free too", {tumblor::PriceType::Ads, -5}, 0, "", false, false, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto& object = Object(c.name);
    auto& tile = object.AddComponent<tumblor::ThemePreview>();
    for (int i = 0; i < 5; ++i) tile.bricks.push_back(&Object("Swatch").AddComponent<platform::Image>());
    tile.title = &Object("Name").AddComponent<platform::Text>();
    tile.price = &Object("Price").AddComponent<platform::Text>();
    tile.coins = &Object("Coin").AddComponent<platform::Image>();
    tile.ads = &Object("Ads").AddComponent<platform::Image>();
    tile.adsUnit = &Object("AdsUnit").AddComponent<platform::Text>();
    tile.adsUnitOne = "VIDEO";
    tile.adsUnitMany = "VIDEOS";
    ThemePreset theme;
    theme.name = c.name;
    theme.price = c.price;
    theme.spriteColors = Greys(3);
    theme.text = {0.5f, 0, 0, 1};
    tumblor::UserProgress::Current().SetItemPurchaseProgress(c.name, c.paid);
    tile.SetTheme(theme);
    EXPECT_EQ(tile.title->text, c.name);
    EXPECT_EQ(tile.title->color, theme.text) << "the name reads in the tile's own theme";
    EXPECT_EQ(tile.price->text, c.text);
    EXPECT_EQ(tile.coins->Owner().ActiveSelf(), c.coinMark);
    EXPECT_EQ(tile.ads->Owner().ActiveSelf(), c.adMark);
    EXPECT_EQ(tile.adsUnit->Owner().ActiveSelf() ? tile.adsUnit->Shown() : "", c.unit);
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
// A number on a disc is a short text: it keeps the 4.5:1 of every text.
constexpr double kNumberOnDisc = 4.5;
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
  // The loop uses one index for textures, swatches and labels, so unequal lengths have to stop the
  // test before it reads past an end.
  ASSERT_EQ(theme.spriteTexture.size(), theme.spriteColors.size());
  ASSERT_EQ(theme.labelColors.size(), theme.spriteColors.size());
  for (size_t i = 0; i < theme.spriteTexture.size(); ++i) {
    SCOPED_TRACE("colour index " + std::to_string(i));
    Color brick = theme.spriteTexture[i]->color;
    EXPECT_EQ(brick, theme.spriteColors[i]) << "the swatch shows the brick as drawn";
    EXPECT_GE(ContrastRatio(theme.labelColors[i], brick), 7.0);
    // The first brick has no lower neighbour to compare with.
    if (i == 0) continue;
    Color below = theme.spriteTexture[i - 1]->color;
    // Lightness and hue are both required, so neighbouring bricks can still be told apart by a
    // player who sees only one of the two differences well.
    EXPECT_GE(std::abs(Lightness(brick) - Lightness(below)), 30) << "neighbouring numbers differ in lightness";
    EXPECT_GE(HueDistance(brick, below), 30) << "and in hue";
  }
}

// ---- Numbers drawn on discs -----------------------------------------------------------------

platform::Color Times(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }
double Saturation(Color c) { return std::max({c.r, c.g, c.b}) - std::min({c.r, c.g, c.b}); }

// A disc covers most of its brick, so the number itself must carry the colour code: each one
// reads on its disc, and the colour that marks it (the glyph on a plain disc, or the disc
// under a plain glyph) differs in hue from the number before it.
TEST_F(ThemeColorsTest, NumbersOnDiscsReadAndNeighbouringNumbersDifferInHue) {
  int collections = 0;
  for (const ThemePreset& theme : tumblor::ThemesCollection::Load(ctx).themes) {
    if (theme.label.labelType != tumblor::LabelType::Sprite) continue;
    for (const auto& collection : {theme.label.linearCollection, theme.label.parallelCollection}) {
      if (!collection) continue;
      ++collections;
      Color markBefore{};
      for (size_t i = 0; i < collection->sprites.size(); ++i) {
        SCOPED_TRACE(theme.name + " " + collection->sprites[i]->name);
        const Color tint = *tumblor::PaletteEntry(theme.labelColors, static_cast<int>(i));
        const Color disc = Times(tint, collection->sprites[i]->color);
        const Color glyph = Times(tint, collection->sprites[i]->glyphColor);
        EXPECT_GE(ContrastRatio(glyph, disc), kNumberOnDisc);
        const Color mark = Saturation(glyph) >= Saturation(disc) ? glyph : disc;
        if (i > 0) {
          EXPECT_GE(HueDistance(mark, markBefore), 30);
        }
        markBefore = mark;
      }
    }
  }
  EXPECT_GE(collections, 1) << "the catalogue has a theme with numbers on discs";
}

// ---- What the player reads ----------------------------------------------------------------

// `top` drawn over an opaque `under`.
Color Over(Color top, Color under) {
  // The top colour counts by its alpha and the ground by the rest: white at alpha 0.25 over black
  // gives 0.25 in each channel. The result is opaque and can be measured or drawn over again.
  auto mix = [&](float t, float u) { return t * top.a + u * (1 - top.a); };
  return {mix(top.r, under.r), mix(top.g, under.g), mix(top.b, under.b), 1};
}
Color WithAlpha(Color c, float alpha) { return {c.r, c.g, c.b, alpha}; }

// Normal-size text needs 4.5:1; the same bar holds for the cues (aim, page dots, ticks).
constexpr double kReadable = 4.5;

// One pair to measure. The text must be blended beforehand as well if it is translucent, since the
// contrast formula ignores alpha.
struct Reading {
  std::string what;
  Color text;
  Color ground;  // opaque: what the text stands on, veils and pills included
};

// Everything drawn in the interface's own colours, on the cards and buttons that carry it.
// Cards and buttons are opaque, so a veil behind them changes nothing.
std::vector<Reading> InterfaceReadings() {
  namespace P = tumblor::Palette;
  std::vector<Reading> readings{
      {"dialog text on a card", P::kDialogText, P::kDialog},
      {"dialog text on a tile", P::kDialogText, P::kTile},
      {"caption on a card", P::kMuted, P::kDialog},
      {"caption on a tile", P::kMuted, P::kTile},
      {"quiet button (NOT ENOUGH COINS, LATER, NO, CLAIM x2 waiting for its video)", P::kMuted, P::kSecondaryButton},
      {"quiet button's dark caption", P::kDialogText, P::kSecondaryButton},
      {"button caption", P::kButtonText, P::kButton},
      {"video buttons (+100, CLAIM x2, STOP, WATCH)", P::kWhite, P::kVideo},
      {"quest DONE and a claimed day's tick", P::kWhite, P::kDone},
      {"claimed day's label", P::kMuted, P::kDoneFace},
      {"claimed day's amount", P::kDialogText, P::kDoneFace},
      {"LUCKY WHEEL button", P::kWhite, P::kWheelRim},
      {"menu button's bars", P::kButtonText, P::kButton},
      {"cheer and NEW BEST pill", P::kDialogText, P::kStar},
  };
  // Bubbles over anything: the worst of a white and a black ground.
  for (Color under : {Color{1, 1, 1, 1}, Color{0, 0, 0, 1}}) {
    std::string on = under.r > 0 ? " over white" : " over black";
    readings.push_back({"toast" + on, P::kWhite, Over(P::kToast, under)});
    readings.push_back({"ad card title" + on, P::kAdText, Over(P::kAdCard, under)});
    readings.push_back({"ad card note" + on, P::kAdMuted, Over(P::kAdCard, under)});
  }
  return readings;
}

// What stands on the theme's own colours: the top bar, the board's aim, the selector's dots and
// the chooser's tiles. No veil reaches the top bar (checked on the built scene below), so its
// texts stand on the bare background under every veil.
std::vector<Reading> ThemeReadings(const ThemePreset& theme) {
  namespace P = tumblor::Palette;
  // Captions use the theme's text colour at the alpha of kCaption, so they are blended with the
  // background first. Measured unblended, they would seem as strong as the values.
  return {
      {"coin balance on its pill", theme.text, Over(P::kCoinPill, theme.background)},
      {"SCORE and BEST values", theme.text, theme.background},
      {"SCORE and BEST captions", Over(WithAlpha(theme.text, P::kCaption.a), theme.background), theme.background},
      {"aim frame on an empty cell", theme.text, theme.emptyColor},
      {"aim frame on the board between cells", theme.text, theme.fieldColor},
      {"selector's inactive page dot", theme.text, theme.background},
      {"tile's price on the tile", theme.text, theme.fieldColor},
  };
}

TEST_F(ThemeColorsTest, EveryTextAndCueThePlayerNeedsStandsOutFourAndAHalfToOne) {
  // Interface pairs are listed once, as they do not depend on a theme, while the second group is
  // repeated for each theme in the catalogue.
  std::vector<std::pair<std::string, Reading>> table;
  for (const Reading& reading : InterfaceReadings()) table.emplace_back("interface", reading);
  for (const ThemePreset& theme : tumblor::ThemesCollection::Load(ctx).themes)
    for (const Reading& reading : ThemeReadings(theme)) table.emplace_back(theme.name, reading);
  for (const auto& [where, reading] : table) {
    double ratio = ContrastRatio(reading.text, reading.ground);
    // The trace carries the theme, the pair and the measured ratio, so a failure names the colour
    // to change.
    SCOPED_TRACE(where + ": " + reading.what + " " + std::to_string(ratio));
    EXPECT_GE(ratio, kReadable);
  }
}

// The coin pop's "+1" rises over bricks, cells and fields of every theme: its bubble must carry
// it on the lightest and on the darkest ground alike.
TEST(CoinPop, ThePlusOneReadsOverWhiteAndOverBlack) {
  tumblor::testing::MenuGame game;
  platform::GameObject* pop = game.Ctx().Instantiate("CoinVFX", &game.Ctx().SceneRoot());
  ASSERT_NE(pop, nullptr);
  platform::GameObject* plus = pop->FindChild("Plus");
  ASSERT_NE(plus, nullptr);
  auto* text = plus->GetComponent<platform::Text>();
  auto* bubble = plus->GetComponent<platform::Image>();
  ASSERT_NE(text, nullptr);
  ASSERT_NE(bubble, nullptr);
  EXPECT_EQ(text->text, "+1");
  for (Color under : {Color{1, 1, 1, 1}, Color{0, 0, 0, 1}}) {
    double ratio = ContrastRatio(text->color, Over(bubble->color, under));
    SCOPED_TRACE(std::to_string(ratio));
    EXPECT_GE(ratio, kReadable);
  }
}

// A dimming layer over the whole width that reaches into the top bar would undo the bar's
// readings above: every screen and cover is opened in turn and the drawn layers measured.
TEST(ThemeVeils, NoScreenOrCoverDimsTheTopBar) {
  tumblor::testing::MenuGame game;
  auto& hub = game.Hub();
  platform::GameObject* themePanel = game.Ctx().Find("ThemePanel");
  ASSERT_NE(themePanel, nullptr);
  platform::GameObject* themeContent = themePanel->FindChild("Content");
  struct Screen {
    const char* name;
    platform::GameObject* screen;
    int framesToArrive = 0;  // the game over dims the board once its beat on the full row is over
  };
  const Screen screens[] = {
      {"menu", hub.MenuScreen.Get()},
      {"quests", hub.QuestScreen.Get()},
      {"wheel", hub.SpinScreen.Get()},
      {"records", hub.recordScreen.Get()},
      {"daily reward", hub.RewardScreen.Get()},
      {"restart", hub.restartScreen.Get()},
      {"rate us", hub.rateUsScreen.Get()},
      {"game over", hub.gameoverScreen.Get(), static_cast<int>(tumblor::Animations::kGameOverBeatSeconds * 60) + 2},
      {"start form", hub.StartFormScreen.Get()},
      {"tap to play", hub.TapToPlayScreen.Get()},
      {"theme chooser", themeContent},
  };
  constexpr float kBarBottom = 1920 - tumblor::Layout::kTopBarHeight;
  for (auto [name, screen, framesToArrive] : screens) {
    SCOPED_TRACE(name);
    ASSERT_NE(screen, nullptr);
    screen->SetActive(true);
    game.game.Frames(framesToArrive);
    int layers = 0;
    for (platform::GameObject* object : screen->Ctx().ActiveObjects()) {
      auto* image = object->GetComponent<platform::Image>();
      if (!image || image->color.a <= 0 || !object->IsChildOf(*screen)) continue;
      platform::RectF area = object->Rect().WorldRect();
      if (area.width < 1080) continue;
      ++layers;
      EXPECT_LE(area.y + area.height, kBarBottom + 0.5f) << object->Name() << " reaches into the top bar";
    }
    EXPECT_GE(layers, 1) << "the screen dims the board";
    screen->SetActive(false);
  }
}

}  // namespace
