#pragma once
// The first faces of the game's two chains opened with FreeType for a test, closed with it.
#include <ft2build.h>
#include FT_FREETYPE_H

#include "platform/sdl/SdlPainter.h"

namespace tumblor::testing {

class FreeTypeFaces {
 public:
  FreeTypeFaces() {
    FT_Init_FreeType(&library_);
    platform::SdlTextCache::FontFiles files = platform::SdlPainter::FontsIn(TUMBLOR_ASSET_DIR);
    FT_New_Face(library_, files.regular.front().path.string().c_str(), 0, &regular_);
    FT_New_Face(library_, files.bold.front().path.string().c_str(), 0, &bold_);
  }
  ~FreeTypeFaces() {
    if (regular_) FT_Done_Face(regular_);
    if (bold_) FT_Done_Face(bold_);
    FT_Done_FreeType(library_);
  }
  FreeTypeFaces(const FreeTypeFaces&) = delete;
  FreeTypeFaces& operator=(const FreeTypeFaces&) = delete;

  FT_Face Of(bool bold) const { return bold ? bold_ : regular_; }

 private:
  FT_Library library_ = nullptr;
  FT_Face regular_ = nullptr;
  FT_Face bold_ = nullptr;
};

}  // namespace tumblor::testing
