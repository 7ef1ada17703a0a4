#pragma once
// Lays a text out, shaped (TextShaper), and composes its coverage from cached glyphs: lines
// split at '\n', each aligned within the widest. The metrics are those the game's texts have
// always been drawn with: a line as tall as the first face's ascender to descender at that
// size, rounded up, lines a rounded-up line gap apart, pens advancing by hinted advances (and
// the font's kerning), glyphs placed on whole pixels and overlaps merged. Measure and Draw lay
// the text out alike, so what is measured is what is drawn.
#include <ft2build.h>
#include FT_FREETYPE_H

#include <memory>
#include <string>
#include <vector>

#include "platform/DrawList.h"
#include "platform/sdl/FontFaces.h"
#include "platform/sdl/TextShaper.h"

namespace platform {

class TextRaster {
 public:
  struct Coverage {
    int width = 0, height = 0;
    std::vector<unsigned char> pixels;  // rows of `width` bytes, 0 clear to 255 covered
  };

  struct Size {
    int width = 0, height = 0;
  };

  explicit TextRaster(FontFaces& faces) : faces_(faces), shaper_(faces) {}

  // The text (UTF-8) at `pixelSize`; empty (no pixels) when there is no face, the face cannot
  // take that size or the text covers no width.
  Coverage Draw(bool bold, int pixelSize, const std::string& text, TextAlign align);
  // The size in pixels Draw gives the text.
  Size Measure(bool bold, int pixelSize, const std::string& text);

 private:
  struct Placed {
    std::shared_ptr<const Glyph> glyph;
    int x, y;  // the bitmap's top left corner in the line
  };
  struct Line {
    std::vector<Placed> glyphs;
    int width = 0, height = 0;
  };
  struct Metrics {
    int ascent, height, lineSkip;
  };
  struct Block {
    std::vector<Line> lines;
    int width = 0, height = 0;
    Metrics metrics{};
  };
  static Metrics MetricsOf(FT_Face face);
  Block LayOut(bool bold, int pixelSize, const std::string& text);
  Line LayOutLine(bool bold, int pixelSize, const Metrics& metrics, const std::u32string& codepoints);
  static Coverage Compose(const Block& block, TextAlign align);
  static void Blit(const Line& line, int left, int top, Coverage& into);

  FontFaces& faces_;
  TextShaper shaper_;
};

}  // namespace platform
