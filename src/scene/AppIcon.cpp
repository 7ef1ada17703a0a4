#include "scene/AppIcon.h"

#include <string>

#include "platform/Context.h"

namespace tumblor {

namespace {
using platform::Color;

constexpr Color Rgb(unsigned hex) {
  return {static_cast<float>((hex >> 16) & 0xFF) / 255, static_cast<float>((hex >> 8) & 0xFF) / 255,
          static_cast<float>(hex & 0xFF) / 255, 1};
}

// The square's lower-left corner on the canvas; the icon's units are the canvas's.
constexpr float kBottom = (platform::kCanvasHeight - platform::kCanvasWidth) / 2;
constexpr float kMargin = 40;                   // transparent, as desktop icons keep round their shape
constexpr float kPadding = 45;                  // the board's rim round the cells
constexpr float kSide = 290, kGap = 20;         // 3 cells and 2 seams fill the board's inside
constexpr Color kBoard = Rgb(0xFBE7C6);
constexpr Color kCell = Rgb(0xF2CE98);
constexpr Color kDarkLabel = Rgb(0x4A2C14);

struct Brick {
  int column, row;
  const char* number;
  Color color, label;
};
// Sunny's colours for 2 to 32, with its label colours.
constexpr Brick kBricks[] = {
    {0, 0, "2", Rgb(0xFFE27A), kDarkLabel},  {1, 0, "4", Rgb(0xFFC65C), kDarkLabel},
    {2, 0, "8", Rgb(0xFF9F43), kDarkLabel},  {2, 1, "16", Rgb(0xFF7A59), kDarkLabel},
    {1, 2, "32", Rgb(0xE84A7F), Color::White()},
};

platform::DrawCommand Shape(platform::RectF rect, Color color, float cornerRadius, std::string glyph = {},
                            Color glyphColor = Color::White()) {
  platform::DrawCommand command;
  command.rect = {rect.x, kBottom + rect.y, rect.width, rect.height};
  command.color = Color::White();
  command.sprite = {"icon", platform::SpriteShape::RoundedRect, cornerRadius, std::move(glyph), color, glyphColor};
  return command;
}

platform::RectF CellRect(int column, int row) {
  const float first = kMargin + kPadding;
  return {first + column * (kSide + kGap), first + row * (kSide + kGap), kSide, kSide};
}
}  // namespace

platform::DrawList AppIcon::Build() {
  platform::DrawList list;
  // Transparent, in the board's colour, so the board's antialiased rim fades into nothing
  // rather than into black.
  list.clearColor = kBoard.WithAlpha(0);
  const float side = platform::kCanvasWidth - 2 * kMargin;
  list.commands.push_back(Shape({kMargin, kMargin, side, side}, kBoard, 0.14f));
  for (int row = 0; row < 3; ++row)
    for (int column = 0; column < 3; ++column) list.commands.push_back(Shape(CellRect(column, row), kCell, 0.18f));
  for (const Brick& brick : kBricks)
    list.commands.push_back(Shape(CellRect(brick.column, brick.row), brick.color, 0.18f, brick.number, brick.label));
  return list;
}

}  // namespace tumblor
