#include "platform/sdl/TextRaster.h"

#include <algorithm>

namespace platform {

namespace {
constexpr char32_t kReplacement = 0xFFFD;

int Floor(FT_Pos value) { return static_cast<int>((value & -64) / 64); }
int Ceil(FT_Pos value) { return static_cast<int>(((value + 63) & -64) / 64); }

// The length of the well-formed UTF-8 character at `at`, 0 when there is none: overlong forms,
// surrogates and points past U+10FFFF are refused, so a byte sequence cannot pass for another
// character.
size_t CharacterLength(const std::string& text, size_t at) {
  auto byte = [&](size_t k) { return at + k < text.size() ? static_cast<unsigned char>(text[at + k]) : 0; };
  unsigned char lead = byte(0);
  if (lead < 0x80) return 1;
  size_t length = lead >= 0xC2 && lead <= 0xDF ? 2 : lead >= 0xE0 && lead <= 0xEF ? 3 : lead >= 0xF0 && lead <= 0xF4 ? 4 : 0;
  // The second byte's range narrows after the leads that could start a refused form.
  unsigned char low = lead == 0xE0 ? 0xA0 : lead == 0xF0 ? 0x90 : 0x80;
  unsigned char high = lead == 0xED ? 0x9F : lead == 0xF4 ? 0x8F : 0xBF;
  if (length == 0 || byte(1) < low || byte(1) > high) return 0;
  for (size_t k = 2; k < length; ++k)
    if ((byte(k) & 0xC0) != 0x80) return 0;
  return length;
}

// UTF-8 to code points; each byte that starts no well-formed character reads as one
// replacement character.
std::u32string Decode(const std::string& text) {
  std::u32string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size();) {
    size_t length = CharacterLength(text, i);
    if (length == 0) {
      out.push_back(kReplacement);
      ++i;
      continue;
    }
    auto lead = static_cast<unsigned char>(text[i]);
    char32_t point = length == 1 ? lead : lead & (0x7F >> length);
    for (size_t k = 1; k < length; ++k) point = point << 6 | (static_cast<unsigned char>(text[i + k]) & 0x3F);
    out.push_back(point);
    i += length;
  }
  return out;
}

std::vector<std::u32string> SplitLines(const std::u32string& text) {
  std::vector<std::u32string> lines(1);
  for (char32_t point : text) {
    if (point == U'\n') lines.emplace_back();
    else lines.back().push_back(point);
  }
  return lines;
}
}  // namespace

TextRaster::Metrics TextRaster::MetricsOf(FT_Face face) {
  FT_Fixed scale = face->size->metrics.y_scale;
  return {Ceil(FT_MulFix(face->ascender, scale)), Ceil(FT_MulFix(face->ascender - face->descender, scale)),
          Ceil(FT_MulFix(face->height, scale))};
}

TextRaster::Line TextRaster::LayOutLine(bool bold, int pixelSize, const Metrics& metrics,
                                        const std::u32string& codepoints) {
  Line line;
  TextShaper::Line shaped = shaper_.Shape(bold, pixelSize, codepoints);
  const FT_Pos pen = shaped.advance;
  int minX = 0, maxX = 0, minY = 0, maxY = metrics.height;
  for (const TextShaper::Placed& at : shaped.glyphs) {
    // The shaper left each face at this size.
    std::shared_ptr<const Glyph> glyph = faces_.Glyphs().Get(at.face.face, pixelSize, at.index);
    if (!glyph) continue;
    Placed placed{glyph, Floor(at.x) + glyph->left, metrics.ascent - glyph->top - Floor(at.y + 32)};
    minX = std::min(minX, placed.x);
    maxX = std::max(maxX, placed.x + glyph->width);
    minY = std::min(minY, placed.y);
    maxY = std::max(maxY, placed.y + glyph->rows);
    line.glyphs.push_back(std::move(placed));
  }
  // The pen's end counts too, so trailing spaces keep their width.
  maxX = std::max(maxX, Floor(pen));
  // A glyph reaching left of the pen's start or above the ascender moves the whole line.
  for (Placed& placed : line.glyphs) {
    placed.x -= minX;
    placed.y -= minY;
  }
  line.width = maxX - minX;
  line.height = maxY - minY;
  return line;
}

void TextRaster::Blit(const Line& line, int left, int top, Coverage& into) {
  for (const Placed& placed : line.glyphs) {
    const Glyph& glyph = *placed.glyph;
    int x0 = left + placed.x, y0 = top + placed.y;
    int fromX = std::max(0, -x0), toX = std::min(glyph.width, into.width - x0);
    int fromY = std::max(0, -y0), toY = std::min(glyph.rows, into.height - y0);
    for (int y = fromY; y < toY; ++y) {
      const unsigned char* source = glyph.coverage.data() + static_cast<size_t>(y) * glyph.width;
      unsigned char* target = into.pixels.data() + static_cast<size_t>(y0 + y) * into.width + x0;
      // Where a bearing reaches into the neighbour the two merge by bits, as they always have.
      for (int x = fromX; x < toX; ++x) target[x] |= source[x];
    }
  }
}

TextRaster::Block TextRaster::LayOut(bool bold, int pixelSize, const std::string& text) {
  FontFaces::Face first = faces_.First(bold);
  if (!first.face || pixelSize < 1 || !FontFaces::UseSize(first, pixelSize)) return {};
  Block block;
  block.metrics = MetricsOf(first.face);
  std::u32string codepoints = Decode(text);
  std::vector<Line>& lines = block.lines;
  for (const std::u32string& line : SplitLines(codepoints))
    lines.push_back(LayOutLine(bold, pixelSize, block.metrics, line));
  if (lines.size() == 1) {
    block.width = lines.front().width;
    block.height = lines.front().height;
    return block;
  }
  // Several lines keep the measures of the whole text laid out as one line, line breaks drawn
  // as glyphs: its height sets the first row's, and a text whose only break ends it keeps its
  // width. The look of the game's texts has always had these.
  Line whole = LayOutLine(bold, pixelSize, block.metrics, codepoints);
  if (lines.back().glyphs.empty()) lines.pop_back();
  block.width = whole.width;
  if (lines.size() > 1) {
    block.width = 0;
    for (const Line& line : lines) block.width = std::max(block.width, line.width);
  }
  block.height = std::max(whole.height, block.metrics.lineSkip) +
                 block.metrics.lineSkip * (static_cast<int>(lines.size()) - 1);
  return block;
}

TextRaster::Coverage TextRaster::Draw(bool bold, int pixelSize, const std::string& text, TextAlign align) {
  return Compose(LayOut(bold, pixelSize, text), align);
}

TextRaster::Size TextRaster::Measure(bool bold, int pixelSize, const std::string& text) {
  Block block = LayOut(bold, pixelSize, text);
  if (block.width <= 0 || block.height <= 0) return {};
  return {block.width, block.height};
}

TextRaster::Coverage TextRaster::Compose(const Block& block, TextAlign align) {
  const int width = block.width, height = block.height;
  const std::vector<Line>& lines = block.lines;
  if (width <= 0 || height <= 0) return {};
  Coverage coverage{width, height, std::vector<unsigned char>(static_cast<size_t>(width) * height, 0)};
  for (size_t i = 0; i < lines.size(); ++i) {
    int lineWidth = lines[i].width;
    // Centring halves both widths before subtracting, so odd widths land as they always have.
    int left = align == TextAlign::Left ? 0 : align == TextAlign::Right ? width - lineWidth : width / 2 - lineWidth / 2;
    Blit(lines[i], std::max(0, left), static_cast<int>(i) * block.metrics.lineSkip, coverage);
  }
  return coverage;
}

}  // namespace platform
