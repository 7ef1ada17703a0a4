#pragma once
// Small value types shared by the whole engine: 2D vectors, colours, affine transforms.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace platform {

struct Vec2 {
  float x = 0, y = 0;
  constexpr Vec2() = default;
  constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
  constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
  constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
  constexpr Vec2 operator-() const { return {-x, -y}; }
  constexpr Vec2& operator+=(Vec2 o) { x += o.x; y += o.y; return *this; }
  constexpr Vec2& operator-=(Vec2 o) { x -= o.x; y -= o.y; return *this; }
  constexpr bool operator==(const Vec2&) const = default;
  // Component-wise product.
  constexpr Vec2 Scaled(Vec2 o) const { return {x * o.x, y * o.y}; }
  float Length() const { return std::sqrt(x * x + y * y); }
};

inline constexpr Vec2 Lerp(Vec2 a, Vec2 b, float t) { return a + (b - a) * t; }
inline constexpr float Lerp(float a, float b, float t) { return a + (b - a) * t; }

// a + b worked out in 64 bits and held at the 32-bit limits: a counter or balance that reaches
// the top stays there instead of wrapping round to a negative number.
inline constexpr std::int32_t SaturatingAdd(std::int32_t a, std::int64_t b) {
  using Limits = std::numeric_limits<std::int32_t>;
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(std::int64_t{a} + b, Limits::min(), Limits::max()));
}

// a * b, held at the 32-bit limits in the same way.
inline constexpr std::int32_t SaturatingMultiply(std::int32_t a, std::int32_t b) {
  using Limits = std::numeric_limits<std::int32_t>;
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(std::int64_t{a} * b, Limits::min(), Limits::max()));
}

// Four floats, each nominally 0 to 1.
struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  constexpr bool operator==(const Color&) const = default;
  constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
  static constexpr Color White() { return {1, 1, 1, 1}; }
  static constexpr Color Clear() { return {1, 1, 1, 0}; }
};

// Maps local points to parent points: p' = (a*x + c*y + tx, b*x + d*y + ty).
struct Affine {
  float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

  static Affine Translation(Vec2 t) { return {1, 0, 0, 1, t.x, t.y}; }
  static Affine RotationScale(float degrees, Vec2 scale) {
    if (degrees == 0) return {scale.x, 0, 0, scale.y, 0, 0};  // the common case, without the trigonometry
    float rad = degrees * 3.14159265358979f / 180.0f;
    float cs = std::cos(rad), sn = std::sin(rad);
    return {cs * scale.x, sn * scale.x, -sn * scale.y, cs * scale.y, 0, 0};
  }
  Affine operator*(const Affine& o) const {  // this after o
    return {a * o.a + c * o.b, b * o.a + d * o.b, a * o.c + c * o.d, b * o.c + d * o.d,
            a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
  }
  Vec2 Apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  Affine Inverse() const {
    float det = a * d - b * c;
    if (det == 0) return {};
    float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
    return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
  }
  // Rotation in degrees and scale, read back from the matrix.
  float RotationDegrees() const { return std::atan2(b, a) * 180.0f / 3.14159265358979f; }
  Vec2 ScaleFactors() const { return {std::sqrt(a * a + b * b), std::sqrt(c * c + d * d)}; }
  bool operator==(const Affine&) const = default;
};

struct RectF {
  float x = 0, y = 0, width = 0, height = 0;  // lower-left corner and size
  constexpr bool Contains(Vec2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
  constexpr Vec2 Min() const { return {x, y}; }
  constexpr Vec2 Size() const { return {width, height}; }
  constexpr bool operator==(const RectF&) const = default;
};

}  // namespace platform
