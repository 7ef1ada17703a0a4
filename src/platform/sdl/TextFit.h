#pragma once
// How large a text is drawn in its rectangle: at its own size when it fits, else shrunk until
// it fills kFitShare of the width, but never below kFloor of its size (a text is shrunk to
// stay inside its box, not to become unreadable). One rule for the painter and for the check
// that every text of every screen fits in every language (TextOverflow).
namespace platform {

class TextFit {
 public:
  // A text shrunk to fit keeps this share of its rectangle, so numbers on neighbouring bricks
  // never run together into one long number.
  static constexpr float kFitShare = 0.9f;
  // The smallest a text is shrunk to, as a share of its size: a five-digit number still fits a
  // brick, and a text is never shrunk past half its size to fit a translation.
  static constexpr float kFloor = 0.5f;

  // The pixel size for a text `width` units wide at `pixels`, in a rectangle `room` units wide.
  static int Pixels(int pixels, float width, float room);
  static int FloorPixels(int pixels);
};

}  // namespace platform
