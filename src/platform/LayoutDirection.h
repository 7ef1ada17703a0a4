#pragma once
// The direction the interface of a run is laid out in. Right to left (Arabic) mirrors every
// element's place within its parent and swaps left and right text alignment, except inside
// an element whose RectTransform keeps left to right (the board, the wheel): what a player of
// that language expects to see mirrored, and only that.
namespace platform {

enum class LayoutDirection { LeftToRight, RightToLeft };

}  // namespace platform
