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
}  // namespace

int TriangleBatch::AddVertex(Vec2 position, SDL_Color color, Vec2 uv) {
  vertices_.push_back({{position.x, position.y}, color, {uv.x, uv.y}});
  return static_cast<int>(vertices_.size()) - 1;
}

void TriangleBatch::UseTexture(SDL_Texture* texture) {
  if (texture != texture_) Flush();
  texture_ = texture;
}

void TriangleBatch::AddConvex(std::span<const Vec2> points, SDL_Color color) {
  CopyDistinct(points, scratch_);
  float area = SignedArea(scratch_);
  if (scratch_.size() < 3 || std::fabs(area) < 1e-4f) return;
  UseTexture(nullptr);
  const size_t count = scratch_.size();
  const float outward = area > 0 ? 1.0f : -1.0f;
  SDL_Color clear = color;
  clear.a = 0;
  // Each point gets an inner (opaque) and an outer (clear) vertex half a rim either side.
  const int first = static_cast<int>(vertices_.size());
  for (size_t i = 0; i < count; ++i) {
    Vec2 before = scratch_[(i + count - 1) % count], here = scratch_[i], after = scratch_[(i + 1) % count];
    Vec2 edgeIn = Normalized(here - before), edgeOut = Normalized(after - here);
    Vec2 normal = (Vec2{edgeIn.y, -edgeIn.x} + Vec2{edgeOut.y, -edgeOut.x}) * (outward / 2);
    float lengthSquared = normal.x * normal.x + normal.y * normal.y;
    if (lengthSquared > 1e-6f) normal = normal / std::max(lengthSquared, 1 / (kMaxMiter * kMaxMiter));
    AddVertex(here - normal * (kRimPixels / 2), color);
    AddVertex(here + normal * (kRimPixels / 2), clear);
  }
  for (size_t i = 1; i + 1 < count; ++i) {
    indices_.insert(indices_.end(), {first, first + static_cast<int>(2 * i), first + static_cast<int>(2 * i + 2)});
  }
  for (size_t i = 0; i < count; ++i) {
    int inner = first + static_cast<int>(2 * i), next = first + static_cast<int>(2 * ((i + 1) % count));
    indices_.insert(indices_.end(), {inner, next, next + 1, inner, next + 1, inner + 1});
  }
}

void TriangleBatch::AddQuad(SDL_Texture* texture, const Vec2 (&corners)[4], SDL_Color color) {
  UseTexture(texture);
  static constexpr Vec2 kUv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  int first = static_cast<int>(vertices_.size());
  for (int i = 0; i < 4; ++i) AddVertex(corners[i], color, kUv[i]);
  indices_.insert(indices_.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
}

void TriangleBatch::Flush() {
  if (!indices_.empty()) {
    SDL_RenderGeometry(renderer_, texture_, vertices_.data(), static_cast<int>(vertices_.size()), indices_.data(),
                       static_cast<int>(indices_.size()));
  }
  vertices_.clear();
  indices_.clear();
}

}  // namespace platform
