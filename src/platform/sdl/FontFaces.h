#pragma once
// The game's two faces, opened once with FreeType, and the glyphs rendered from them. Shared
// by every text cache that draws with them (the window's and the icon's), so a second picture
// neither reads the font files again nor renders the glyphs again, and a text cache made anew
// finds them ready.
#include <ft2build.h>
#include FT_FREETYPE_H

#include <filesystem>

#include "platform/sdl/GlyphCache.h"

namespace platform {

class Log;

class FontFaces {
 public:
  struct Files {
    std::filesystem::path bold;
    std::filesystem::path regular;  // optional: the bold face stands in when it is missing
  };

  // Errors (a file missing or unreadable) go to the log, once, and leave that face out.
  FontFaces(const Files& files, Log& log, GlyphCache::Limits glyphs = {});
  ~FontFaces();
  FontFaces(const FontFaces&) = delete;
  FontFaces& operator=(const FontFaces&) = delete;

  // The face a text of that weight is drawn with; nullptr when there is none.
  FT_Face Face(bool bold) const { return bold || !regular_ ? bold_ : regular_; }
  GlyphCache& Glyphs() { return glyphs_; }
  const GlyphCache& Glyphs() const { return glyphs_; }

 private:
  FT_Face Open(const std::filesystem::path& file, FT_StreamRec& stream, Log& log);

  FT_Library library_ = nullptr;
  // Each face reads its file through a stream of its own, which must outlive the face.
  FT_StreamRec boldStream_{};
  FT_StreamRec regularStream_{};
  FT_Face bold_ = nullptr;
  FT_Face regular_ = nullptr;
  GlyphCache glyphs_;
};

}  // namespace platform
