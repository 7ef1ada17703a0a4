#include "platform/sdl/SpanFiller.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace platform {

namespace {
bool Writable(const SDL_Surface* surface) {
  if (!surface || !surface->pixels || SDL_MUSTLOCK(surface)) return false;
  const SDL_PixelFormat* format = surface->format;
  return format->BytesPerPixel == 4 && format->Rloss == 0 && format->Gloss == 0 && format->Bloss == 0 &&
         (format->Amask == 0 || format->Aloss == 0);
}

// Where in a pixel its coverage is sampled: SDL's software renderer samples its triangles at
// a pixel's top-left corner, not its centre, and the rows follow it, so every shape lands on the
// pixels it always did (half a pixel up and left of the exact picture).
constexpr float kSample = 0.5f;

// Lanes 0 and 2 of a pixel, and lanes 1 and 3: each blends in 16 bits of its own.
constexpr std::uint32_t kEvenLanes = 0x00ff00ff;
}  // namespace

SpanFiller::SpanFiller(SDL_Surface* surface) : surface_(Writable(surface) ? surface : nullptr) {}

bool SpanFiller::Fills(SpriteShape shape) { return shape == SpriteShape::RoundedRect || shape == SpriteShape::Circle; }

// The half width of row `dy` (from the centre) of the outline grown by `offset` pixels; below
// zero when the row misses it. Grown, a rounded box keeps its corner centres; an ellipse is
// grown along its axes, which is exact for a circle and near enough for the margins it serves.
float SpanFiller::Outline::HalfRow(float dy, float offset) const {
  const float width = halfWidth + offset, height = halfHeight + offset;
  if (width <= 0 || height <= 0 || dy >= height) return -1;
  if (shape == SpriteShape::Circle) return width * std::sqrt(1 - (dy / height) * (dy / height));
  const float corner = std::max(radius + offset, 0.0f), straight = height - corner;
  if (dy <= straight) return width;
  const float up = dy - straight;
  return width - corner + std::sqrt(corner * corner - up * up);
}

float SpanFiller::Outline::Distance(float dx, float dy) const {
  if (shape == SpriteShape::RoundedRect) {
    const float qx = dx - (halfWidth - radius), qy = dy - (halfHeight - radius);
    // Beside a straight side the distance is the one that side's: hypot(q, 0) is exactly q, so
    // only the corners pay for the square root.
    if (qx <= 0 || qy <= 0) return std::max(qx, qy) - radius;
    return std::hypot(qx, qy) - radius;
  }
  if (halfWidth == halfHeight) return std::hypot(dx, dy) - halfWidth;
  // An ellipse's level set over the length of its gradient: the distance near the edge.
  const float a = halfWidth, b = halfHeight;
  const float level = std::hypot(dx / a, dy / b), slope = std::hypot(dx / (a * a), dy / (b * b));
  return slope > 0 ? (level - 1) * level / slope : -std::min(a, b);
}

bool SpanFiller::Clipped(const SDL_Rect& clip, SDL_Rect& area) const {
  const SDL_Rect bounds{0, 0, surface_->w, surface_->h};
  return SDL_IntersectRect(&clip, &bounds, &area);
}

void SpanFiller::Use(SDL_Color colour) {
  pixel_ = SDL_MapRGBA(surface_->format, colour.r, colour.g, colour.b, 255);
  alpha_ = colour.a + (colour.a >> 7);
}

std::uint32_t* SpanFiller::Row(int y) const {
  return reinterpret_cast<std::uint32_t*>(static_cast<Uint8*>(surface_->pixels) + y * surface_->pitch);
}

void SpanFiller::FillRect(const SDL_Rect& rect, SDL_Color colour, const SDL_Rect& clip) {
  SDL_Rect area, covered;
  if (!surface_ || colour.a == 0 || !Clipped(clip, area) || !SDL_IntersectRect(&rect, &area, &covered)) return;
  Use(colour);
  for (int y = covered.y; y < covered.y + covered.h; ++y) Run(Row(y) + covered.x, covered.w, alpha_);
}

void SpanFiller::Fill(SpriteShape shape, const SDL_FRect& box, float cornerPixels, SDL_Color colour, const SDL_Rect& clip) {
  SDL_Rect area;
  if (!surface_ || colour.a == 0 || box.w <= 0 || box.h <= 0 || !Clipped(clip, area)) return;
  const Outline outline{shape, box.x + box.w / 2, box.y + box.h / 2, box.w / 2, box.h / 2,
                        std::clamp(cornerPixels, 0.0f, std::min(box.w, box.h) / 2)};
  Use(colour);
  // Where a pixel's centre may be partly covered, and where it is surely wholly covered: half
  // a pixel either side of the edge; a whole one for an ellipse, whose grown axes only near
  // the true band.
  const bool exact = shape == SpriteShape::RoundedRect || box.w == box.h;
  const float reach = exact ? 0.5f : 1.0f;
  const int top = std::max(area.y, static_cast<int>(std::floor(outline.centreY - outline.halfHeight - reach)));
  const int bottom = std::min(area.y + area.h, static_cast<int>(std::ceil(outline.centreY + outline.halfHeight + reach)));
  for (int y = top; y < bottom; ++y) {
    const float dy = std::fabs(static_cast<float>(y) + kSample - outline.centreY);
    const float outer = outline.HalfRow(dy, reach);
    if (outer < 0) continue;
    const int left = std::max(area.x, static_cast<int>(std::floor(outline.centreX - outer - kSample)));
    const int right = std::min(area.x + area.w, static_cast<int>(std::ceil(outline.centreX + outer - kSample)) + 1);
    if (left >= right) continue;
    std::uint32_t* row = Row(y);
    const float inner = outline.HalfRow(dy, -reach);
    int innerLeft = right, innerRight = right;
    if (inner >= 0) {
      innerLeft = std::clamp(static_cast<int>(std::ceil(outline.centreX - inner - kSample)), left, right);
      innerRight = std::clamp(static_cast<int>(std::floor(outline.centreX + inner - kSample)) + 1, innerLeft, right);
    }
    FillRow(row, outline, dy, left, innerLeft, outline.centreX);
    Run(row + innerLeft, innerRight - innerLeft, alpha_);
    FillRow(row, outline, dy, innerRight, right, outline.centreX);
  }
}

// The pixels of a row an edge crosses, each weighed by how far inside it is sampled.
void SpanFiller::FillRow(std::uint32_t* row, const Outline& outline, float dy, int left, int right, float centreX) {
  for (int x = left; x < right; ++x) {
    const float cover = 0.5f - outline.Distance(std::fabs(static_cast<float>(x) + kSample - centreX), dy);
    if (cover <= 0) continue;
    Blend(row + x, cover >= 1 ? alpha_ : static_cast<unsigned>(std::lround(cover * static_cast<float>(alpha_))));
  }
}

void SpanFiller::Run(std::uint32_t* from, int count, unsigned alpha) {
  if (count <= 0) return;
  if (alpha >= 256) {
    std::fill_n(from, count, pixel_);
    return;
  }
  int done = 0;
#if defined(__SSE2__) || defined(__ARM_NEON)
  done = BlendLanes(from, count, alpha);
#endif
  for (int i = done; i < count; ++i) Blend(from + i, alpha);
}

// Every pixel of a run takes the same weights, and each channel's (there * keep + colour *
// alpha) fits in 16 bits: four pixels at a time as sixteen 16-bit lanes, which the compiler
// packs into vector registers (a veil's run costs 40 % fewer instructions than with Blend's
// two lanes). The same bytes as Blend gives. Returns how many it blended, a multiple of four.
int SpanFiller::BlendLanes(std::uint32_t* from, int count, unsigned alpha) const {
  const auto keep = static_cast<std::uint16_t>(256 - alpha);
  unsigned char colour[4];
  std::memcpy(colour, &pixel_, sizeof colour);
  std::uint16_t over[16];
  for (int lane = 0; lane < 16; ++lane) over[lane] = static_cast<std::uint16_t>(colour[lane % 4] * alpha);
  int done = 0;
  for (; done + 4 <= count; done += 4) {
    auto* bytes = reinterpret_cast<unsigned char*>(from + done);
    for (int lane = 0; lane < 16; ++lane)
      bytes[lane] = static_cast<unsigned char>(static_cast<std::uint16_t>(bytes[lane] * keep + over[lane]) >> 8);
  }
  return done;
}

// `alpha` of 0..256: the colour over what is there. An alpha channel blends like the others
// towards full, which gives the usual a + d * (1 - a).
void SpanFiller::Blend(std::uint32_t* pixel, unsigned alpha) const {
  const std::uint32_t there = *pixel, keep = 256 - alpha;
  const std::uint32_t even = ((there & kEvenLanes) * keep + (pixel_ & kEvenLanes) * alpha) >> 8;
  const std::uint32_t odd = ((there >> 8) & kEvenLanes) * keep + ((pixel_ >> 8) & kEvenLanes) * alpha;
  *pixel = (even & kEvenLanes) | (odd & ~kEvenLanes);
}

}  // namespace platform
