#pragma once
// The game's faces, opened with FreeType, each with its HarfBuzz font for shaping, and the
// glyphs rendered from them. Each weight has a chain of faces: the first (DejaVu: Latin,
// Greek, Cyrillic) is opened at once, the others (Arabic, Devanagari, CJK) only when a text
// first needs one of their characters, so a game in English never reads them. Shared by
// every text cache that draws with them (the window's and the icon's), so a second picture
// neither reads the font files again nor renders the glyphs again, and a text cache made anew
// finds them ready.
#include <ft2build.h>
#include FT_FREETYPE_H
#include <hb.h>

#include <filesystem>
#include <memory>
#include <vector>

#include "platform/sdl/GlyphCache.h"

namespace platform {

class Log;

class FontFaces {
 public:
  // One face of a chain: its file, the face within it (a font collection holds several; a file
  // of one face is read as face 0 whatever is asked), and the first and last character of each
  // range whose characters it draws before the faces ahead of it in the chain (DejaVu has
  // Arabic letters of its own, which the Arabic face draws better).
  struct File {
    std::filesystem::path path;
    long faceIndex = 0;
    std::vector<std::pair<char32_t, char32_t>> claims{};
  };
  struct Files {
    std::vector<File> bold;
    std::vector<File> regular;  // optional: the bold chain stands in when it is empty or its first face is missing
  };
  struct Face {
    FT_Face face = nullptr;
    hb_font_t* shaper = nullptr;
  };

  // Errors (a file missing or unreadable) go to the log, once, and leave that face out.
  FontFaces(const Files& files, Log& log, GlyphCache::Limits glyphs = {});
  ~FontFaces();
  FontFaces(const FontFaces&) = delete;
  FontFaces& operator=(const FontFaces&) = delete;

  // The first face of the chain a text of that weight is drawn with; nullptr when there is none.
  Face First(bool bold) const { return Chain(bold).empty() ? Face{} : Chain(bold).front().face; }
  // The face of that weight to draw `point` with: the one claiming it that has it, else the
  // first in the chain that has it, else the chain's first (which draws its missing-glyph box;
  // face nullptr when there is none at all).
  Face For(bool bold, char32_t point);
  // Whether `face` has a glyph of its own for `point`.
  static bool Has(const Face& face, char32_t point) { return face.face && FT_Get_Char_Index(face.face, point) != 0; }
  // Sets the face and its shaper to `pixelSize`; false when the face cannot take it.
  static bool UseSize(const Face& face, int pixelSize);

  GlyphCache& Glyphs() { return glyphs_; }
  const GlyphCache& Glyphs() const { return glyphs_; }

 private:
  // What the shaper's advances are read from: the glyph cache, as the glyphs are drawn.
  struct AdvanceSource {
    GlyphCache* glyphs;
    FT_Face face;
  };
  struct Slot {
    File file;
    Face face;
    bool tried = false;
    // Each face reads its file through a stream of its own, which must outlive the face.
    std::unique_ptr<FT_StreamRec> stream;
    std::unique_ptr<AdvanceSource> advances;
  };
  const std::vector<Slot>& Chain(bool bold) const { return bold || regular_.empty() ? bold_ : regular_; }
  std::vector<Slot>& Chain(bool bold) { return bold || regular_.empty() ? bold_ : regular_; }
  std::vector<Slot> Slots(const std::vector<File>& files);
  const Face& Opened(Slot& slot);
  FT_Face Open(const File& file, FT_StreamRec& stream);
  static void Close(Slot& slot);
  static hb_font_funcs_t* AdvanceFuncs();

  Log& log_;
  FT_Library library_ = nullptr;
  std::vector<Slot> bold_;
  std::vector<Slot> regular_;
  GlyphCache glyphs_;
};

}  // namespace platform
