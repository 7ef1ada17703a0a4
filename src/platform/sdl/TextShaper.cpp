#include "platform/sdl/TextShaper.h"

#include <algorithm>

namespace platform {

namespace {
// The classes of the bidirectional algorithm this game's texts need: a strong left or right
// letter, a number, and neutrals (spaces, signs, punctuation).
enum class Kind { Left, Right, Number, Neutral };

Kind KindOf(char32_t point, Kind before) {
  hb_unicode_funcs_t* unicode = hb_unicode_funcs_get_default();
  hb_script_t script = hb_unicode_script(unicode, point);
  if (script == HB_SCRIPT_INHERITED) return before;  // a mark goes with its letter
  if (hb_unicode_general_category(unicode, point) == HB_UNICODE_GENERAL_CATEGORY_DECIMAL_NUMBER) return Kind::Number;
  if (script == HB_SCRIPT_COMMON || script == HB_SCRIPT_UNKNOWN) return Kind::Neutral;
  return hb_script_get_horizontal_direction(script) == HB_DIRECTION_RTL ? Kind::Right : Kind::Left;
}

bool Strong(Kind kind) { return kind == Kind::Left || kind == Kind::Right; }
}  // namespace

TextShaper::TextShaper(FontFaces& faces) : faces_(faces), buffer_(hb_buffer_create()) {}

TextShaper::~TextShaper() { hb_buffer_destroy(buffer_); }

std::vector<int> TextShaper::Levels(const std::u32string& line) const {
  std::vector<Kind> kinds;
  kinds.reserve(line.size());
  for (char32_t point : line) kinds.push_back(KindOf(point, kinds.empty() ? Kind::Neutral : kinds.back()));
  auto first = std::find_if(kinds.begin(), kinds.end(), Strong);
  const Kind paragraph = first != kinds.end() ? *first : Kind::Left;
  // A number after a left letter (or at the start of a left paragraph) is part of the left text.
  Kind strong = paragraph;
  for (Kind& kind : kinds) {
    if (Strong(kind)) strong = kind;
    else if (kind == Kind::Number && strong == Kind::Left) kind = Kind::Left;
  }
  // Neutrals between two sides of one direction take it (a number counting as right to left
  // there), others the paragraph's.
  auto side = [&](Kind kind) { return kind == Kind::Number ? Kind::Right : kind; };
  for (size_t i = 0; i < kinds.size();) {
    if (kinds[i] != Kind::Neutral) {
      ++i;
      continue;
    }
    size_t end = i;
    while (end < kinds.size() && kinds[end] == Kind::Neutral) ++end;
    Kind before = i == 0 ? paragraph : side(kinds[i - 1]);
    Kind after = end == kinds.size() ? paragraph : side(kinds[end]);
    std::fill(kinds.begin() + static_cast<long>(i), kinds.begin() + static_cast<long>(end),
              before == after ? before : paragraph);
    i = end;
  }
  const int base = paragraph == Kind::Right ? 1 : 0;
  std::vector<int> levels;
  levels.reserve(kinds.size());
  for (Kind kind : kinds) {
    // A number stands two levels up from the right-to-left text it is in.
    if (kind == Kind::Right) levels.push_back(1);
    else if (kind == Kind::Number) levels.push_back(2);
    else levels.push_back(base == 0 ? 0 : 2);
  }
  return levels;
}

std::vector<TextShaper::Run> TextShaper::Itemize(bool bold, const std::u32string& line) const {
  std::vector<int> levels = Levels(line);
  std::vector<Run> runs;
  hb_unicode_funcs_t* unicode = hb_unicode_funcs_get_default();
  for (size_t i = 0; i < line.size(); ++i) {
    char32_t point = line[i];
    hb_script_t script = hb_unicode_script(unicode, point);
    bool follows = script == HB_SCRIPT_COMMON || script == HB_SCRIPT_INHERITED || script == HB_SCRIPT_UNKNOWN;
    FontFaces::Face face =
        follows && !runs.empty() && FontFaces::Has(runs.back().face, point) ? runs.back().face : faces_.For(bold, point);
    if (!runs.empty() && runs.back().face.face == face.face && runs.back().level == levels[i]) ++runs.back().length;
    else runs.push_back({face, i, 1, levels[i]});
  }
  return runs;
}

void TextShaper::Reorder(std::vector<Run>& runs) {
  int highest = 0;
  for (const Run& run : runs) highest = std::max(highest, run.level);
  // From the highest level down to the lowest odd one, every stretch at that level or above
  // turns round.
  for (int level = highest; level >= 1; --level)
    for (auto at = runs.begin(); at != runs.end();) {
      if (at->level < level) {
        ++at;
        continue;
      }
      auto end = std::find_if(at, runs.end(), [level](const Run& run) { return run.level < level; });
      std::reverse(at, end);
      at = end;
    }
}

TextShaper::Line TextShaper::Shape(bool bold, int pixelSize, const std::u32string& text) {
  std::vector<Run> runs = Itemize(bold, text);
  Reorder(runs);
  Line line;
  for (const Run& run : runs) {
    if (!run.face.face || !FontFaces::UseSize(run.face, pixelSize)) continue;
    hb_buffer_clear_contents(buffer_);
    // The whole line goes in as context, so that a letter joins across a cut between runs.
    hb_buffer_add_utf32(buffer_, reinterpret_cast<const uint32_t*>(text.data()), static_cast<int>(text.size()),
                        static_cast<unsigned>(run.start), static_cast<int>(run.length));
    hb_buffer_set_direction(buffer_, run.level % 2 ? HB_DIRECTION_RTL : HB_DIRECTION_LTR);
    hb_buffer_guess_segment_properties(buffer_);
    hb_shape(run.face.shaper, buffer_, nullptr, 0);
    unsigned count = 0;
    const hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(buffer_, &count);
    const hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(buffer_, nullptr);
    for (unsigned i = 0; i < count; ++i) {
      line.glyphs.push_back({run.face, infos[i].codepoint, line.advance + positions[i].x_offset, positions[i].y_offset});
      line.advance += positions[i].x_advance;
    }
  }
  return line;
}

}  // namespace platform
