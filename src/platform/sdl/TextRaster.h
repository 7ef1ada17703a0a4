#pragma once
// Lays a text out with one FreeType face and composes its coverage from cached glyphs: lines
// split at '\n', each aligned within the widest. The metrics are those the game's texts have
// always been drawn with: a line as tall as the face's ascender to descender at that size,
// rounded up, lines a rounded-up line gap apart, pens advancing by hinted advances with no
// kerning, glyphs placed on whole pixels and overlaps merged.
#include <ft2build.h>
#include FT_FREETYPE_H

#include <memory>
#include <string>
#include <vector>

#include "platform/DrawList.h"
#include "platform/sdl/GlyphCache.h"

namespace platform {

class TextRaster {
 public:
  struct Coverage {
    int width = 0, height = 0;
    std::vector<unsigned char> pixels;  // rows of `width` bytes, 0 clear to 255 covered
  };

  explicit TextRaster(GlyphCache& glyphs) : glyphs_(glyphs) {}

  // The text at `pixelSize`; empty (no pixels) when there is no face, the face cannot take
  // that size or the text covers no width.
  Coverage Draw(FT_Face face, int pixelSize, const std::string& text, TextAlign align);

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
  static bool UseSize(FT_Face face, int pixelSize);
  static Metrics MetricsOf(FT_Face face);
  Line LayOut(FT_Face face, int pixelSize, const Metrics& metrics, const std::u32string& codepoints);
  static Coverage Compose(const std::vector<Line>& lines, int width, int height, const Metrics& metrics,
                          TextAlign align);
  static void Blit(const Line& line, int left, int top, Coverage& into);

  GlyphCache& glyphs_;
};

}  // namespace platform
