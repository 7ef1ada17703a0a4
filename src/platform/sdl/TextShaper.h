#pragma once
// Shapes one line of text with HarfBuzz: kerning, joined Arabic letters, Devanagari clusters.
// The line is cut into runs of one face and one direction: each character takes the face of
// the chain that draws it (spaces, signs and marks staying with the face before them when it
// has them), and its direction from its script. Right-to-left runs (Arabic) are shaped right
// to left, and the runs are put in the order the eye reads them: a line whose first letter is
// Arabic reads from the right, the numbers in it still from the left; a line whose first
// letter is not, or that has none, reads from the left.
#include <string>
#include <vector>

#include "platform/sdl/FontFaces.h"

namespace platform {

class TextShaper {
 public:
  struct Placed {
    FontFaces::Face face;
    FT_UInt index;  // the glyph in that face
    FT_Pos x, y;    // its origin from the line's start on the baseline, 26.6, y up
  };
  struct Line {
    std::vector<Placed> glyphs;  // from left to right
    FT_Pos advance = 0;          // where the pen ends, 26.6
  };

  explicit TextShaper(FontFaces& faces);
  ~TextShaper();
  TextShaper(const TextShaper&) = delete;
  TextShaper& operator=(const TextShaper&) = delete;

  Line Shape(bool bold, int pixelSize, const std::u32string& line);

 private:
  struct Run {
    FontFaces::Face face;
    size_t start, length;
    int level;  // even left to right, odd right to left
  };
  std::vector<Run> Itemize(bool bold, const std::u32string& line) const;
  std::vector<int> Levels(const std::u32string& line) const;
  static void Reorder(std::vector<Run>& runs);

  FontFaces& faces_;
  hb_buffer_t* buffer_;
};

}  // namespace platform
