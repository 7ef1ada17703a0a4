#include "platform/sdl/TriangleBatch.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {
constexpr float kRimPixels = 1.0f;
// Past this a corner is so sharp that its mitred rim would spike; the rim is capped there.
constexpr float kMaxMiter = 4.0f;

float Cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }

Vec2 Normalized(Vec2 v) {
  float length = v.Length();
  return length > 0 ? v / length : Vec2{};
}

// Drops points that repeat their predecessor: zero-length edges have no normal.
void CopyDistinct(std::span<const Vec2> points, std::vector<Vec2>& out) {
  out.clear();
  for (Vec2 p : points)
    if (out.empty() || (p - out.back()).Length() > 1e-3f) out.push_back(p);
  if (out.size() > 1 && (out.front() - out.back()).Length() <= 1e-3f) out.pop_back();
}

float SignedArea(const std::vector<Vec2>& points) {
  float area = 0;
  for (size_t i = 0; i < points.size(); ++i) area += Cross(points[i], points[(i + 1) % points.size()]);
  return area / 2;
}

SDL_BlendMode BlendFor(SDL_Color color) { return color.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND; }
}  // namespace

int TriangleBatch::AddVertex(Vec2 position, SDL_Color color, Vec2 uv) {
  vertices_.push_back({{position.x, position.y}, color, {uv.x, uv.y}});
  return static_cast<int>(vertices_.size()) - 1;
}

void TriangleBatch::Use(SDL_Texture* texture, SDL_BlendMode blend) {
  if (texture != texture_ || blend != blend_) Flush();
  texture_ = texture;
  blend_ = blend;
}

// Each outline point gets an inner and an outer point half a rim either side of it.
void TriangleBatch::ComputeRim(float outward) {
  const size_t count = outline_.size();
  inner_.clear();
  outer_.clear();
  for (size_t i = 0; i < count; ++i) {
    Vec2 before = outline_[(i + count - 1) % count], here = outline_[i], after = outline_[(i + 1) % count];
    Vec2 edgeIn = Normalized(here - before), edgeOut = Normalized(after - here);
    Vec2 normal = (Vec2{edgeIn.y, -edgeIn.x} + Vec2{edgeOut.y, -edgeOut.x}) * (outward / 2);
    float lengthSquared = normal.x * normal.x + normal.y * normal.y;
    if (lengthSquared > 1e-6f) normal = normal / std::max(lengthSquared, 1 / (kMaxMiter * kMaxMiter));
    inner_.push_back(here - normal * (kRimPixels / 2));
    outer_.push_back(here + normal * (kRimPixels / 2));
  }
}

// Triangulates the inner points top to bottom, each triangle spanning only the rows between
// two neighbouring points. A fan would be as correct, but SDL's software renderer scans each
// triangle's whole bounding box, and a fan's long slivers each cover most of the shape.
void TriangleBatch::AddSlices(int first) {
  const int count = static_cast<int>(inner_.size());
  auto next = [count](int i) { return (i + 1) % count; };
  auto previous = [count](int i) { return (i + count - 1) % count; };
  int top = static_cast<int>(std::min_element(inner_.begin(), inner_.end(), [](Vec2 a, Vec2 b) { return a.y < b.y; }) -
                             inner_.begin());
  int left = next(top), right = previous(top);
  indices_.insert(indices_.end(), {first + top, first + left, first + right});
  for (int placed = 3; placed < count; ++placed) {
    int leftNext = next(left), rightNext = previous(right);
    int added = inner_[leftNext].y <= inner_[rightNext].y ? leftNext : rightNext;
    indices_.insert(indices_.end(), {first + left, first + right, first + added});
    (added == leftNext ? left : right) = added;
  }
}

void TriangleBatch::AddConvex(std::span<const Vec2> points, SDL_Color color) {
  CopyDistinct(points, outline_);
  float area = SignedArea(outline_);
  if (outline_.size() < 3 || std::fabs(area) < 1e-4f) return;
  ComputeRim(area > 0 ? 1.0f : -1.0f);
  const int count = static_cast<int>(inner_.size());

  Use(nullptr, BlendFor(color));
  int first = static_cast<int>(vertices_.size());
  for (Vec2 p : inner_) AddVertex(p, color);
  AddSlices(first);

  Use(nullptr, SDL_BLENDMODE_BLEND);
  SDL_Color clear = color;
  clear.a = 0;
  first = static_cast<int>(vertices_.size());
  for (int i = 0; i < count; ++i) {
    AddVertex(inner_[i], color);
    AddVertex(outer_[i], clear);
  }
  for (int i = 0; i < count; ++i) {
    int inner = first + 2 * i, next = first + 2 * ((i + 1) % count);
    indices_.insert(indices_.end(), {inner, next, next + 1, inner, next + 1, inner + 1});
  }
}

void TriangleBatch::AddRect(Vec2 corner, Vec2 oppositeCorner, SDL_Color color) {
  Flush();
  SDL_FRect rect{std::min(corner.x, oppositeCorner.x), std::min(corner.y, oppositeCorner.y),
                 std::fabs(oppositeCorner.x - corner.x), std::fabs(oppositeCorner.y - corner.y)};
  SDL_SetRenderDrawBlendMode(renderer_, BlendFor(color));
  SDL_SetRenderDrawColor(renderer_, color.r, color.g, color.b, color.a);
  SDL_RenderFillRectF(renderer_, &rect);
}

void TriangleBatch::AddQuad(SDL_Texture* texture, const Vec2 (&corners)[4], SDL_Color color) {
  Use(texture, SDL_BLENDMODE_BLEND);
  static constexpr Vec2 kUv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  int first = static_cast<int>(vertices_.size());
  for (int i = 0; i < 4; ++i) AddVertex(corners[i], color, kUv[i]);
  indices_.insert(indices_.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
}

// Drops the triangles that fall wholly outside the renderer's clip rectangle: they would draw
// nothing, but SDL's software renderer still sets each one up, and for a blended one tries a
// scratch surface of its clipped (empty) bounds, failing through a formatted error message.
// A partial repaint otherwise paid for every triangle of each shape it crossed.
void TriangleBatch::DropClippedTriangles() {
  if (!SDL_RenderIsClipEnabled(renderer_)) return;
  SDL_Rect clip;
  SDL_RenderGetClipRect(renderer_, &clip);
  const float left = static_cast<float>(clip.x), top = static_cast<float>(clip.y);
  const float right = left + static_cast<float>(clip.w), bottom = top + static_cast<float>(clip.h);
  size_t kept = 0;
  for (size_t i = 0; i + 2 < indices_.size(); i += 3) {
    const SDL_FPoint& a = vertices_[indices_[i]].position;
    const SDL_FPoint& b = vertices_[indices_[i + 1]].position;
    const SDL_FPoint& c = vertices_[indices_[i + 2]].position;
    // A pixel of slack either side: what SDL rounds onto an edge pixel stays.
    if (std::max({a.x, b.x, c.x}) < left - 1 || std::min({a.x, b.x, c.x}) > right + 1 ||
        std::max({a.y, b.y, c.y}) < top - 1 || std::min({a.y, b.y, c.y}) > bottom + 1)
      continue;
    std::copy_n(indices_.begin() + static_cast<std::ptrdiff_t>(i), 3, indices_.begin() + static_cast<std::ptrdiff_t>(kept));
    kept += 3;
  }
  indices_.resize(kept);
}

void TriangleBatch::Flush() {
  DropClippedTriangles();
  if (!indices_.empty()) {
    // Untextured triangles take the renderer's blend mode; textures carry their own.
    SDL_SetRenderDrawBlendMode(renderer_, blend_);
    SDL_RenderGeometry(renderer_, texture_, vertices_.data(), static_cast<int>(vertices_.size()), indices_.data(),
                       static_cast<int>(indices_.size()));
  }
  vertices_.clear();
  indices_.clear();
}

}  // namespace platform
