/*
 * Checks the shipped theme catalogue and the JSON readers that themes are built from. The
 * catalogue test loads the real asset folder, compares the lists inside each theme, then hands the
 * theme to a helper that measures how readable its numbers are. That helper indexes several lists
 * in step, so their sizes matter before it runs. The reader tests parse short inline texts instead
 * and need no game context: they cover colours, sprites, prices and a theme with its optional
 * parts left out.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

#include "CaseName.h"
#include "platform/Context.h"
#include "themes/ThemeJson.h"
#include "themes/ThemesCollection.h"

using nlohmann::json;
using platform::Color;
using platform::SpritePtr;
using platform::SpriteShape;
using tumblor::LabelType;
using tumblor::PriceType;
using tumblor::ThemePreset;

namespace {

// Contrast ratio of two colours as used for legibility guidelines: 1 (none) to 21.
double Contrast(Color a, Color b) {
  // Channels are made linear before they are weighted. The weights add up to 1, so black gives 0
  // and white gives 1; alpha plays no part.
  auto luminance = [](Color c) {
    auto linear = [](float v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * linear(c.r) + 0.7152 * linear(c.g) + 0.0722 * linear(c.b);
  };
  // Plain values: std::minmax would hand back references to the temporaries.
  double la = luminance(a), lb = luminance(b);
  // The lighter colour goes on top, so the order of the arguments does not matter. The 0.05 keeps
  // the divisor above zero and sets the upper end: white on black is 1.05 / 0.05 = 21.
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// Multiplies channel by channel, so a white tint leaves the colour as it was and a black one
// blackens it.
Color Tinted(Color c, Color tint) { return {c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a}; }

// Large bold numbers stay readable from this ratio on.
constexpr double kLegible = 3.0;

// Needs a label colour for every sprite colour, as both are read at the same index. Text labels
// are measured against the brick colour, sprite labels against their own badge. A failed ASSERT
// leaves just this helper, so the caller still goes on to the next theme.
void ExpectNumbersLegible(const ThemePreset& theme) {
  for (std::size_t i = 0; i < theme.spriteColors.size(); ++i) {
    SCOPED_TRACE(theme.name + " colour index " + std::to_string(i));
    if (theme.label.labelType == LabelType::Text) {
      EXPECT_GE(Contrast(theme.labelColors[i], theme.spriteColors[i]), kLegible);
      continue;
    }
    for (const auto& collection : {theme.label.linearCollection, theme.label.parallelCollection}) {
      ASSERT_TRUE(collection);
      ASSERT_GT(collection->sprites.size(), i);
      const auto& badge = *collection->sprites[i];
      // The number doubles with the index: 0 gives 2, 1 gives 4 and 13 gives 16384.
      EXPECT_EQ(badge.glyph, std::to_string(2 << i));
      // The label colour tints the whole badge, glyph and ground alike, so both sides are tinted
      // before they are compared.
      EXPECT_GE(Contrast(Tinted(badge.glyphColor, theme.labelColors[i]), Tinted(badge.color, theme.labelColors[i])),
                kLegible);
    }
  }
}

TEST(ShippedThemes, CatalogueOffersFreeCoinAndAdThemes) {
  platform::Context::Options options;
  options.assetDir = TUMBLOR_ASSET_DIR;
  platform::Context ctx(std::move(options));
  auto themes = tumblor::ThemesCollection::Load(ctx).themes;

  ASSERT_GE(themes.size(), 3u);
  EXPECT_EQ(themes.front().price, (tumblor::Price{PriceType::Coins, 0}));
  // Asks for a value above zero, so the free first theme, which is also priced in coins, does not
  // count as a coin theme.
  auto priced = [&](PriceType type) {
    return std::any_of(themes.begin(), themes.end(), [&](auto& t) { return t.price.type == type && t.price.value > 0; });
  };
  EXPECT_TRUE(priced(PriceType::Coins));
  EXPECT_TRUE(priced(PriceType::Ads));
  EXPECT_TRUE(std::any_of(themes.begin(), themes.end(), [](auto& t) { return t.label.labelType == LabelType::Sprite; }));

  std::set<std::string> names;
  for (const auto& theme : themes) {
    SCOPED_TRACE(theme.name);
    // A set refuses a name it already holds, and second is then false.
    EXPECT_TRUE(names.insert(theme.name).second) << "theme ids must be unique";
    EXPECT_GE(theme.spriteColors.size(), 14u);
    EXPECT_EQ(theme.labelColors.size(), theme.spriteColors.size());
    // An ASSERT because the loop below reads both lists at the same index.
    ASSERT_EQ(theme.spriteTexture.size(), theme.spriteColors.size());
    EXPECT_LE(theme.spriteNoLabelColors.size(), theme.spriteTexture.size());
    for (std::size_t i = 0; i < theme.spriteTexture.size(); ++i)
      EXPECT_EQ(theme.spriteTexture[i]->color, theme.spriteColors[i]) << "brick body " << i << " differs from its swatch";
    ExpectNumbersLegible(theme);
  }
}

struct ColorCase {
  std::string text;
  Color expected;
  // GoogleTest finds this through the argument's type and prints the hex text for a case instead
  // of its raw bytes.
  friend void PrintTo(const ColorCase& c, std::ostream* out) { *out << c.text; }
};

class ThemeColorText : public testing::TestWithParam<ColorCase> {};

TEST_P(ThemeColorText, ReadsHexChannels) {
  auto color = json(GetParam().text).get<Color>();
  EXPECT_NEAR(color.r, GetParam().expected.r, 1e-6);
  EXPECT_NEAR(color.g, GetParam().expected.g, 1e-6);
  EXPECT_NEAR(color.b, GetParam().expected.b, 1e-6);
  EXPECT_NEAR(color.a, GetParam().expected.a, 1e-6);
}

// The cases cover both letter cases and both lengths. 80 in hex is 128, so it reads as 128 / 255,
// about 0.502; with six digits alpha becomes 1.
INSTANTIATE_TEST_SUITE_P(Catalogue, ThemeColorText,
                         testing::Values(ColorCase{"#FF8000", {1, 128 / 255.f, 0, 1}},
                                         ColorCase{"#00ff0080", {0, 1, 0, 128 / 255.f}},
                                         ColorCase{"#102030", {16 / 255.f, 32 / 255.f, 48 / 255.f, 1}}),
                         tumblor::testing::CaseName());

TEST(ThemeJson, RejectsMalformedValues) {
  // In order: no hash, five digits, letters that are not hex, and ten digits.
  for (const char* bad : {"FF8000", "#FF800", "#GG8000", "#FF8000FF00"})
    EXPECT_THROW(json(bad).get<Color>(), std::invalid_argument) << bad;
  // The extra parentheses keep the commas inside the braces from splitting the macro's arguments.
  EXPECT_THROW((json{{"name", "x"}, {"shape", "Hexagon"}}.get<SpritePtr>()), std::invalid_argument);
  // A missing name is reported by the JSON library's own exception, unlike the unknown shape
  // above.
  EXPECT_THROW((json{{"shape", "Circle"}}.get<SpritePtr>()), json::exception);
}

TEST(ThemeJson, APriceIsAWholeNumberOf32Bits) {
  EXPECT_EQ(json::parse(R"({"type": "Coins", "value": 2147483647})").get<tumblor::Price>().value, 2147483647);
  // The values miss the range or the kind in different ways. 4294967296 is 2 to the power 32 and
  // would become 0 if cut to 32 bits, turning a priced theme into a free one; -2147483649 is one
  // below the smallest value.
  for (const char* value : {"5.9e128", "2.5", "4294967296", "-2147483649", "\"5\"", "true", "null"}) {
    std::string text = std::string(R"({"type": "Coins", "value": )") + value + "}";
    EXPECT_THROW(json::parse(text).get<tumblor::Price>(), std::exception) << value;
  }
  EXPECT_THROW(json::parse(R"({"type": "Coins"})").get<tumblor::Price>(), std::exception);
}

TEST(ThemeJson, ThemeReadsOptionalPartsAsAbsent) {
  // Leaves out linearCollection and spriteNoLabelColors, and gives the sprites only some of their
  // fields.
  auto theme = json::parse(R"({
    "name": "Plain", "price": {"type": "Ads", "value": 2},
    "label": {"labelType": "Sprite", "parallelCollection": {"sprites": [
      {"name": "dot", "shape": "Circle", "glyph": "2", "glyphColor": "#000000"}]}},
    "labelColors": ["#FFFFFF"], "spriteColors": ["#336699"],
    "spriteTexture": [{"name": "body"}],
    "emptyColor": "#000000", "fieldColor": "#111111", "text": "#222222", "background": "#333333"
  })").get<ThemePreset>();

  EXPECT_EQ(theme.price, (tumblor::Price{PriceType::Ads, 2}));
  EXPECT_EQ(theme.label.labelType, LabelType::Sprite);
  EXPECT_FALSE(theme.label.linearCollection);
  ASSERT_TRUE(theme.label.parallelCollection);
  // The text names neither the 0.2 nor the white; both are filled in by the reader.
  EXPECT_EQ(*theme.label.parallelCollection->sprites.at(0),
            (platform::Sprite{"dot", SpriteShape::Circle, 0.2f, "2", Color::White(), Color{0, 0, 0, 1}}));
  // With only a name given, the sprite has to equal a default one carrying that name.
  platform::Sprite body;
  body.name = "body";
  EXPECT_EQ(*theme.spriteTexture.at(0), body);
  EXPECT_TRUE(theme.spriteNoLabelColors.empty());
}

}  // namespace
