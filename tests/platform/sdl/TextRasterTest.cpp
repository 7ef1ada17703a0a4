#include "platform/sdl/TextRaster.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "CaseName.h"
#include "platform/Log.h"
#include "platform/sdl/SdlPainter.h"

using namespace platform;

namespace {
// Whether `part` appears in `whole` with its top left corner at (x, y), every pixel equal and
// nothing else drawn in the rows it spans.
bool DrawnAt(const TextRaster::Coverage& whole, const TextRaster::Coverage& part, int x, int y) {
  // A part that does not fit wholly is refused here, which also keeps the indexing below within
  // both pictures.
  if (x < 0 || y < 0 || x + part.width > whole.width || y + part.height > whole.height) return false;
  for (int row = 0; row < part.height; ++row)
    for (int column = 0; column < whole.width; ++column) {
      bool inside = column >= x && column < x + part.width;
      // Columns beside the part must be 0 over the full width, so stray ink anywhere in these rows
      // fails the match.
      unsigned char expected = inside ? part.pixels[row * part.width + column - x] : 0;
      if (whole.pixels[(y + row) * whole.width + column] != expected) return false;
    }
  return true;
}

// Sizes as the game's texts had them when SDL_ttf drew them, measured with the same faces;
// shaped, pairs that the font kerns come closer ("TA", "AY", "AV", "To").
struct Measured {
  const char* name;
  std::string text;
  int pixelSize;
  bool bold;
  int width, height;
  friend void PrintTo(const Measured& c, std::ostream* out) { *out << c.name; }
};

const Measured kMeasured[] = {
    {"Digit", "2", 12, true, 8, 14},
    {"Number", "1024", 40, true, 112, 47},
    {"LargeNumber", "65536", 120, true, 420, 140},
    {"Label", "TAP TO PLAY", 48, true, 343, 56},
    {"PairsAreKerned", "AV To", 40, false, 105, 47},
    {"OnlyASpaceKeepsItsAdvance", " ", 30, false, 10, 35},
    {"Word", "Best", 33, false, 73, 39},
    {"FirstRowTallerThanTheLineSkip", "x2\n10,000\nok", 12, false, 44, 43},
    {"TrailingBreakKeepsTheWholeWidth", "ab\n", 20, false, 37, 24},
    {"OverlongSlashIsTwoReplacements", "1\xC0\xAF", 30, false, 81, 35},
};
}  // namespace

class TextRasterTest : public ::testing::Test {
 protected:
  Log log_;
  FontFaces faces_{SdlPainter::FontsIn(TUMBLOR_ASSET_DIR), log_};
  TextRaster raster_{faces_};
};

class TextSizeTest : public TextRasterTest, public ::testing::WithParamInterface<Measured> {};

TEST_P(TextSizeTest, MatchesTheLookTheTextsHave) {
  const Measured& c = GetParam();
  TextRaster::Coverage coverage = raster_.Draw(c.bold, c.pixelSize, c.text, TextAlign::Center);
  EXPECT_EQ(coverage.width, c.width);
  EXPECT_EQ(coverage.height, c.height);
  EXPECT_EQ(coverage.pixels.size(), static_cast<size_t>(c.width) * c.height);
}

INSTANTIATE_TEST_SUITE_P(Texts, TextSizeTest, ::testing::ValuesIn(kMeasured), tumblor::testing::CaseName());

TEST_F(TextRasterTest, LinesAlignWithinTheWidest) {
  // At 20 px "ab" is 25 wide and "abc" 36: the centred line lands at 36/2 - 25/2 = 6, where
  // halving the difference would give 5.
  const bool bold = false;
  TextRaster::Coverage shorter = raster_.Draw(bold, 20, "ab", TextAlign::Left);
  TextRaster::Coverage wider = raster_.Draw(bold, 20, "abc", TextAlign::Left);
  ASSERT_EQ(shorter.width, 25);
  ASSERT_EQ(wider.width, 36);
  struct Row {
    TextAlign align;
    int shorterAt;
  };
  for (Row row : {Row{TextAlign::Left, 0}, Row{TextAlign::Center, 6}, Row{TextAlign::Right, 11}}) {
    SCOPED_TRACE(static_cast<int>(row.align));
    TextRaster::Coverage both = raster_.Draw(bold, 20, "ab\nabc", row.align);
    ASSERT_EQ(both.width, wider.width);
    ASSERT_EQ(both.height, 2 * wider.height);
    EXPECT_TRUE(DrawnAt(both, shorter, row.shorterAt, 0));
    EXPECT_TRUE(DrawnAt(both, wider, 0, wider.height));
  }
}

TEST_F(TextRasterTest, MissingGlyphsAndBrokenCharactersTakeRoomAndDrawNoNeighbour) {
  const bool bold = true;
  int plain = raster_.Draw(bold, 40, "AB", TextAlign::Left).width;
  // Neither private-use character is in any face: each draws the first face's same empty box.
  TextRaster::Coverage missing = raster_.Draw(bold, 40, "A\xF4\x8F\xBF\xBD" "B", TextAlign::Left);
  EXPECT_GT(missing.width, plain);
  EXPECT_EQ(missing.pixels, raster_.Draw(bold, 40, "A\xF4\x8F\xBF\xBC" "B", TextAlign::Left).pixels);
  // A character cut short at the end reads as one replacement per byte, never past the end.
  EXPECT_EQ(raster_.Draw(bold, 40, "12\xE2\x82", TextAlign::Left).pixels,
            raster_.Draw(bold, 40, "12\xEF\xBF\xBD\xEF\xBF\xBD", TextAlign::Left).pixels);
  EXPECT_EQ(raster_.Draw(bold, 40, "1\xED\xA0\x80", TextAlign::Left).width,
            raster_.Draw(bold, 40, "1\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD", TextAlign::Left).width)
      << "a surrogate is refused byte by byte";
}

TEST_F(TextRasterTest, AGlyphCacheTooSmallForTheTextComposesTheSamePixels) {
  FontFaces tiny(SdlPainter::FontsIn(TUMBLOR_ASSET_DIR), log_, {.entries = 1, .bytes = 1});
  TextRaster starved(tiny);
  const std::string text = "0123456789\nQUESTS";
  EXPECT_EQ(starved.Draw(true, 64, text, TextAlign::Center).pixels,
            raster_.Draw(true, 64, text, TextAlign::Center).pixels);
  EXPECT_EQ(tiny.Glyphs().Count(), 1u);
}

TEST_F(TextRasterTest, NoFaceOrNoSizeDrawsNothing) {
  FontFaces none({}, log_);
  EXPECT_TRUE(TextRaster(none).Draw(true, 30, "8", TextAlign::Center).pixels.empty());
  EXPECT_TRUE(raster_.Draw(true, 0, "8", TextAlign::Center).pixels.empty());
  EXPECT_TRUE(raster_.Draw(true, 30, "", TextAlign::Center).pixels.empty());
}
