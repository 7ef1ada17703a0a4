#include "platform/sdl/TextShaper.h"

#include <gtest/gtest.h>
#include <hb-ft.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "CaseName.h"
#include "platform/Log.h"
#include "platform/sdl/SdlPainter.h"
#include "platform/sdl/TextRaster.h"

using namespace platform;

namespace {
// Words whose shaping changes their glyphs or their advances, each in the face the game draws
// it with (cut down to the game's characters, as the browser loads them).
struct Word {
  const char* name;
  std::u32string text;
  bool changesGlyphs;  // else its advances
  friend void PrintTo(const Word& c, std::ostream* out) { *out << c.name; }
};

const Word kWords[] = {
    {"ArabicLettersJoin", U"\u0645\u0631\u062D\u0628\u0627", true},              // marhaban
    {"DevanagariConjuncts", U"\u0928\u092E\u0938\u094D\u0924\u0947", true},      // namaste: s+t
    {"DevanagariKsha", U"\u0915\u094D\u0937\u0924\u094D\u0930\u093F\u092F", true},  // ksha, tra
    {"LatinPairsKern", U"AV To", false},
};

constexpr int kPixels = 40;

std::string Utf8(const std::u32string& text) {
  std::string out;
  for (char32_t c : text) {
    if (c < 0x80) out += static_cast<char>(c);
    else if (c < 0x800) out += {static_cast<char>(0xC0 | c >> 6), static_cast<char>(0x80 | (c & 0x3F))};
    else
      out += {static_cast<char>(0xE0 | c >> 12), static_cast<char>(0x80 | (c >> 6 & 0x3F)),
              static_cast<char>(0x80 | (c & 0x3F))};
  }
  return out;
}

// HarfBuzz's own shaping of the word in one face, with a font of the test's own.
struct Shaped {
  std::vector<FT_UInt> glyphs;
  std::vector<FT_Pos> x, y;  // origins, 26.6
  FT_Pos advance = 0;
};

Shaped HarfBuzzShapes(FT_Face face, const std::u32string& text) {
  FT_Set_Char_Size(face, 0, kPixels * 64, 0, 0);
  hb_font_t* font = hb_ft_font_create_referenced(face);
  hb_ft_font_set_load_flags(font, FT_LOAD_DEFAULT);
  hb_buffer_t* buffer = hb_buffer_create();
  hb_buffer_add_utf32(buffer, reinterpret_cast<const uint32_t*>(text.data()), static_cast<int>(text.size()), 0, -1);
  hb_buffer_guess_segment_properties(buffer);
  hb_shape(font, buffer, nullptr, 0);
  unsigned count = 0;
  const hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(buffer, &count);
  const hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(buffer, nullptr);
  Shaped shaped;
  for (unsigned i = 0; i < count; ++i) {
    shaped.glyphs.push_back(infos[i].codepoint);
    shaped.x.push_back(shaped.advance + positions[i].x_offset);
    shaped.y.push_back(positions[i].y_offset);
    shaped.advance += positions[i].x_advance;
  }
  hb_buffer_destroy(buffer);
  hb_font_destroy(font);
  return shaped;
}

// The word drawn from those glyphs with FreeType alone: each bitmap at its origin on whole
// pixels, the line as tall as the first face's ascender to descender, the box around it all.
TextRaster::Coverage Drawn(FT_Face face, FT_Face first, const Shaped& shaped) {
  FT_Set_Char_Size(first, 0, kPixels * 64, 0, 0);
  auto ceil = [](FT_Pos v) { return static_cast<int>(((v + 63) & -64) / 64); };
  auto floor = [](FT_Pos v) { return static_cast<int>((v & -64) / 64); };
  const int ascent = ceil(FT_MulFix(first->ascender, first->size->metrics.y_scale));
  const int height = ceil(FT_MulFix(first->ascender - first->descender, first->size->metrics.y_scale));
  FT_Set_Char_Size(face, 0, kPixels * 64, 0, 0);
  struct Bitmap {
    int x, y, width, rows;
    std::vector<unsigned char> pixels;
  };
  std::vector<Bitmap> bitmaps;
  int minX = 0, maxX = floor(shaped.advance), minY = 0, maxY = height;
  for (size_t i = 0; i < shaped.glyphs.size(); ++i) {
    EXPECT_EQ(FT_Load_Glyph(face, shaped.glyphs[i], FT_LOAD_DEFAULT), 0);
    EXPECT_EQ(FT_Render_Glyph(face->glyph, FT_RENDER_MODE_NORMAL), 0);
    const FT_Bitmap& bitmap = face->glyph->bitmap;
    Bitmap b{floor(shaped.x[i]) + face->glyph->bitmap_left, ascent - face->glyph->bitmap_top - floor(shaped.y[i] + 32),
             static_cast<int>(bitmap.width), static_cast<int>(bitmap.rows), {}};
    for (int row = 0; row < b.rows; ++row)
      b.pixels.insert(b.pixels.end(), bitmap.buffer + row * bitmap.pitch, bitmap.buffer + row * bitmap.pitch + b.width);
    minX = std::min(minX, b.x);
    maxX = std::max(maxX, b.x + b.width);
    minY = std::min(minY, b.y);
    maxY = std::max(maxY, b.y + b.rows);
    bitmaps.push_back(std::move(b));
  }
  TextRaster::Coverage out{maxX - minX, maxY - minY, {}};
  out.pixels.assign(static_cast<size_t>(out.width) * out.height, 0);
  for (const Bitmap& b : bitmaps)
    for (int row = 0; row < b.rows; ++row)
      for (int column = 0; column < b.width; ++column)
        out.pixels[static_cast<size_t>(b.y - minY + row) * out.width + b.x - minX + column] |=
            b.pixels[static_cast<size_t>(row) * b.width + column];
  return out;
}
}  // namespace

class ShapedWordTest : public ::testing::TestWithParam<Word> {
 protected:
  Log log_;
  FontFaces faces_{SdlPainter::FontsIn(TUMBLOR_ASSET_DIR), log_};
};

TEST_P(ShapedWordTest, DrawsHarfBuzzsGlyphsAtHarfBuzzsAdvances) {
  const Word& word = GetParam();
  FT_Face face = faces_.For(true, word.text.front()).face;
  ASSERT_NE(face, nullptr);
  Shaped expected = HarfBuzzShapes(face, word.text);
  // Shaping changes the word: other glyphs than the characters' own, or other advances.
  std::vector<FT_UInt> nominal;
  FT_Pos nominalAdvance = 0;
  for (char32_t c : word.text) {
    FT_UInt glyph = FT_Get_Char_Index(face, c);
    ASSERT_NE(glyph, 0u) << "the cut font keeps every character of the word";
    nominal.push_back(glyph);
    FT_Load_Glyph(face, glyph, FT_LOAD_DEFAULT);
    nominalAdvance += face->glyph->advance.x;
  }
  std::vector<FT_UInt> reversed(nominal.rbegin(), nominal.rend());
  if (word.changesGlyphs) {
    EXPECT_NE(expected.glyphs, nominal);
    EXPECT_NE(expected.glyphs, reversed);
  } else {
    EXPECT_EQ(expected.glyphs, nominal);
    EXPECT_LT(expected.advance, nominalAdvance) << "kerning draws the pairs closer";
  }

  TextShaper shaper(faces_);
  TextShaper::Line line = shaper.Shape(true, kPixels, word.text);
  std::vector<FT_UInt> glyphs;
  std::vector<FT_Pos> x;
  for (const TextShaper::Placed& placed : line.glyphs) {
    EXPECT_EQ(placed.face.face, face);
    glyphs.push_back(placed.index);
    x.push_back(placed.x);
  }
  EXPECT_EQ(glyphs, expected.glyphs);
  EXPECT_EQ(x, expected.x);
  EXPECT_EQ(line.advance, expected.advance);

  TextRaster raster(faces_);
  TextRaster::Coverage drawn = raster.Draw(true, kPixels, Utf8(word.text), TextAlign::Left);
  TextRaster::Coverage wanted = Drawn(face, faces_.First(true).face, expected);
  EXPECT_EQ(drawn.width, wanted.width);
  EXPECT_EQ(drawn.height, wanted.height);
  EXPECT_TRUE(drawn.pixels == wanted.pixels) << "the pixels differ from HarfBuzz's glyphs drawn at its positions";
  TextRaster::Size measured = raster.Measure(true, kPixels, Utf8(word.text));
  EXPECT_EQ(measured.width, drawn.width);
  EXPECT_EQ(measured.height, drawn.height);
}

INSTANTIATE_TEST_SUITE_P(Words, ShapedWordTest, ::testing::ValuesIn(kWords), tumblor::testing::CaseName());

class TextShaperTest : public ShapedWordTest {
 protected:
  // The faces the line's glyphs come from, in order, one entry per change of face.
  std::vector<FT_Face> FacesOf(const std::u32string& text) {
    std::vector<FT_Face> order;
    for (const TextShaper::Placed& placed : shaper_.Shape(true, kPixels, text).glyphs)
      if (order.empty() || order.back() != placed.face.face) order.push_back(placed.face.face);
    return order;
  }
  FT_Face FaceOf(char32_t c) { return faces_.For(true, c).face; }

  TextShaper shaper_{faces_};
};

TEST_F(TextShaperTest, EachScriptTakesItsFaceAndSpacesStayWithTheirWord) {
  FT_Face latin = FaceOf(U'A'), arabic = FaceOf(U'\u0645'), devanagari = FaceOf(U'\u0928'), cjk = FaceOf(U'\u65E5');
  EXPECT_NE(arabic, latin) << "DejaVu has Arabic letters, the Arabic face draws them";
  EXPECT_NE(devanagari, latin);
  EXPECT_NE(cjk, latin);
  EXPECT_EQ(FacesOf(U"A\u65E5\u672C B"), std::vector<FT_Face>({latin, cjk, latin}));
  EXPECT_EQ(FacesOf(U"\u0928\u092E\u0938\u094D\u0924\u0947 \u0915"), std::vector<FT_Face>({devanagari}));
}

TEST_F(TextShaperTest, ArabicReadsFromTheRightWithItsNumbersFromTheLeft) {
  const std::u32string word = U"\u0645\u0631\u062D\u0628\u0627";
  TextShaper::Line alone = shaper_.Shape(true, kPixels, word);
  // The number in the Arabic face, as it goes with the Arabic word before it.
  Shaped digits = HarfBuzzShapes(FaceOf(word.front()), U"120");
  // "120 marhaban" in an Arabic line: the word stands at the right, the number at the left
  // still reading 1, 2, 0; the space between them.
  TextShaper::Line line = shaper_.Shape(true, kPixels, word + U" 120");
  ASSERT_EQ(line.glyphs.size(), alone.glyphs.size() + 1 + digits.glyphs.size());
  for (size_t i = 0; i < digits.glyphs.size(); ++i) EXPECT_EQ(line.glyphs[i].index, digits.glyphs[i]);
  for (size_t i = 0; i < alone.glyphs.size(); ++i)
    EXPECT_EQ(line.glyphs[digits.glyphs.size() + 1 + i].index, alone.glyphs[i].index);
  // A Latin line keeps its order, the Arabic word in it right to left.
  TextShaper::Line latin = shaper_.Shape(true, kPixels, U"x " + word);
  ASSERT_EQ(latin.glyphs.size(), 2 + alone.glyphs.size());
  EXPECT_EQ(latin.glyphs[0].face.face, FaceOf(U'x'));
  for (size_t i = 0; i < alone.glyphs.size(); ++i) EXPECT_EQ(latin.glyphs[2 + i].index, alone.glyphs[i].index);
}
