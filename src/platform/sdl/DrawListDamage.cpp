#include "platform/sdl/DrawListDamage.h"

#include <algorithm>

#include "platform/Context.h"

namespace platform {

namespace {
// Half a line box of DejaVu Sans is 0.58 em; a little more covers antialiasing.
constexpr float kHalfLineEm = 0.65f;

RectF Union(const std::optional<RectF>& a, RectF b) {
  if (!a) return b;
  float left = std::min(a->x, b.x), bottom = std::min(a->y, b.y);
  float right = std::max(a->x + a->width, b.x + b.width), top = std::max(a->y + a->height, b.y + b.height);
  return {left, bottom, right - left, top - bottom};
}

// The local area a text can ink: its rect's width (texts are shrunk to fit it), and as many
// line boxes as it has lines, centred on the rect, where they overflow it.
RectF TextArea(const DrawCommand& command) {
  RectF area = command.rect;
  long lines = 1 + std::count(command.text.begin(), command.text.end(), '\n');
  float halfHeight = std::max(area.height / 2, lines * command.fontSize * kHalfLineEm);
  float middle = area.y + area.height / 2;
  if (area.width <= 0) {
    float width = command.fontSize * static_cast<float>(command.text.size());
    area.x -= width;
    area.width = 2 * width;
  }
  return {area.x, middle - halfHeight, area.width, 2 * halfHeight};
}
}  // namespace

RectF DrawListDamage::Bounds(const DrawCommand& command) {
  RectF local = command.kind == DrawCommand::Kind::Text ? TextArea(command) : command.rect;
  std::optional<RectF> bounds;
  for (Vec2 corner : {local.Min(), Vec2{local.x + local.width, local.y}, local.Min() + local.Size(),
                      Vec2{local.x, local.y + local.height}}) {
    Vec2 point = command.transform.Apply(corner);
    bounds = Union(bounds, RectF{point.x, point.y, 0, 0});
  }
  return *bounds;
}

std::optional<RectF> DrawListDamage::Between(const DrawList& before, const DrawList& after) {
  if (before.clearColor != after.clearColor) return RectF{0, 0, kCanvasWidth, kCanvasHeight};
  const auto& a = before.commands;
  const auto& b = after.commands;
  size_t head = 0;
  while (head < a.size() && head < b.size() && a[head] == b[head]) ++head;
  size_t tail = 0;
  while (tail < a.size() - head && tail < b.size() - head && a[a.size() - 1 - tail] == b[b.size() - 1 - tail]) ++tail;
  std::optional<RectF> damage;
  for (size_t i = head; i < a.size() - tail; ++i) damage = Union(damage, Bounds(a[i]));
  for (size_t i = head; i < b.size() - tail; ++i) damage = Union(damage, Bounds(b[i]));
  return damage;
}

}  // namespace platform
