#include "platform/sdl/ShapeMaskCache.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <iterator>

#include "platform/sdl/ShapeOutline.h"

namespace platform {

namespace {
// Quarter pixels, rounded down: SDL's software renderer rounds triangle corners down to half
// pixels, which a quarter rounded down rounds to alike, so straight edges land exactly where
// the triangle path puts them and curves within a quarter pixel.
constexpr int kSteps = 4;
// Room around the shape for its rim, which a diamond's mitred tips push out to two pixels.
constexpr int kMarginPixels = 2;
// A moving shape is stretched from a mask at most this much larger or smaller; past that the
// rim would blur or thin visibly, and a new mask is drawn.
constexpr float kMaxStretch = 1.1f;

std::int32_t Steps(float pixels) { return static_cast<std::int32_t>(std::floor(pixels * kSteps)); }

float Pixels(std::int32_t steps) { return static_cast<float>(steps) / kSteps; }

// A coordinate on the grid as the whole pixel it falls in and the steps past it.
std::pair<int, std::int8_t> SplitPixel(std::int32_t steps) {
  int whole = steps >= 0 ? steps / kSteps : -((-steps + kSteps - 1) / kSteps);
  return {whole, static_cast<std::int8_t>(steps - whole * kSteps)};
}

int TextureSide(std::int32_t steps, std::int8_t offset) {
  return 2 * kMarginPixels + (steps + offset + kSteps - 1) / kSteps;
}

// How far apart two sizes are as a factor of at least 1.
float Stretch(float from, float to) {
  if (from <= 0 || to <= 0) return from == to ? 1.0f : INFINITY;
  return from > to ? from / to : to / from;
}

// The margin, up to a pixel of offset and the inner half of the rim: past this the straight
// sides of a rounded box are opaque.
constexpr int kEdgePixels = kMarginPixels + 2;

// The square at each corner of a rounded box's frame that holds all of its curve.
int CornerBand(std::int32_t cornerSteps) { return kEdgePixels + (cornerSteps + kSteps - 1) / kSteps; }

// A rounded box's texture keeps this much of each straight stretch; longer ones are drawn as
// several unscaled copies of it, which SDL blends on its fast path, the same pixels however
// the copies are clipped.
constexpr int kStraightPixels = 32;

}  // namespace

size_t ShapeMaskCache::KeyHash::operator()(const Key& key) const {
  size_t hash = static_cast<size_t>(key.shape);
  for (std::int32_t part : {key.width, key.height, key.corner, std::int32_t{key.offsetX}, std::int32_t{key.offsetY},
                            static_cast<std::int32_t>(key.colour)})
    hash = hash * 1000003u ^ std::hash<std::int32_t>{}(part);
  return hash;
}

ShapeMaskCache::ShapeMaskCache(SDL_Renderer* renderer) : ShapeMaskCache(renderer, Limits{}) {}

ShapeMaskCache::ShapeMaskCache(SDL_Renderer* renderer, Limits limits)
    : renderer_(renderer), limits_(limits), usable_(SDL_RenderTargetSupported(renderer)), batch_(renderer) {}

ShapeMaskCache::~ShapeMaskCache() {
  for (Item& item : order_) SDL_DestroyTexture(item.texture);
}

ShapeMaskCache::Snapped ShapeMaskCache::Snap(SpriteShape shape, Placement placement, float cornerPixels,
                                              SDL_Color colour) {
  std::int32_t left = Steps(placement.left), top = Steps(placement.top);
  auto [wholeLeft, offsetX] = SplitPixel(left);
  auto [wholeTop, offsetY] = SplitPixel(top);
  Key key{shape, Steps(placement.left + placement.width) - left, Steps(placement.top + placement.height) - top,
          shape == SpriteShape::RoundedRect ? Steps(cornerPixels) : 0, offsetX, offsetY,
          colour.a == 255 ? static_cast<std::uint32_t>(colour.r << 16 | colour.g << 8 | colour.b) : kWhite};
  Snapped snapped{key, wholeLeft, wholeTop, TextureSide(key.width, offsetX), TextureSide(key.height, offsetY)};
  if (shape != SpriteShape::RoundedRect || key.corner <= 0) return snapped;
  // Whole pixels taken out of the straight stretch keep the far edge where it falls in its pixel.
  int smallest = 2 * CornerBand(key.corner) + kStraightPixels;
  snapped.key.width -= std::max(0, snapped.frameWidth - smallest) * kSteps;
  snapped.key.height -= std::max(0, snapped.frameHeight - smallest) * kSteps;
  return snapped;
}

ShapeMask ShapeMaskCache::MaskOf(const Item& item, SDL_Color colour) {
  ShapeMask mask;
  if (item.key.colour == kWhite) mask.tint = colour;
  mask.texture = item.texture;
  mask.textureWidth = mask.frameWidth = item.width;
  mask.textureHeight = mask.frameHeight = item.height;
  if (item.key.shape == SpriteShape::RoundedRect && item.key.corner > 0) {
    mask.edge = kEdgePixels;
    mask.corner = CornerBand(item.key.corner);
  }
  return mask;
}

std::optional<ShapeMask> ShapeMaskCache::Exact(SpriteShape shape, Placement placement, float cornerPixels,
                                                         SDL_Color colour) {
  Snapped snapped = Snap(shape, placement, cornerPixels, colour);
  Order::iterator item = FindOrDraw(snapped.key);
  if (item == order_.end()) return std::nullopt;
  ShapeMask mask = MaskOf(*item, colour);
  mask.frameWidth = snapped.frameWidth;
  mask.frameHeight = snapped.frameHeight;
  mask.target = {static_cast<float>(snapped.left - kMarginPixels), static_cast<float>(snapped.top - kMarginPixels),
                 static_cast<float>(mask.frameWidth), static_cast<float>(mask.frameHeight)};
  return mask;
}

std::optional<ShapeMask> ShapeMaskCache::Near(SpriteShape shape, Placement placement, float cornerPixels,
                                                        SDL_Color colour) {
  Snapped snapped = Snap(shape, placement, cornerPixels, colour);
  Order::iterator item = Closest(snapped.key);
  if (item == order_.end()) return Exact(shape, placement, cornerPixels, colour);
  order_.splice(order_.begin(), order_, item);
  ShapeMask mask = MaskOf(*item, colour);
  const Key& source = item->key;
  // Along a side with a straight stretch the corners scale with the corner radius and the
  // stretch takes up the rest; along one without, the whole side scales.
  float cornerScale = source.corner > 0 ? static_cast<float>(snapped.key.corner) / source.corner : 1.0f;
  auto side = [&](float size, std::int32_t sourceSteps, std::int8_t sourceOffset, int texture, int& frame,
                  float& scale) {
    if (ShapeMask::Splits(texture, mask.corner)) {
      scale = cornerScale;
      frame = std::max(2 * mask.corner + 1, TextureSide(Steps(size / scale), sourceOffset));
    } else {
      scale = size / Pixels(sourceSteps);
      frame = texture;
    }
  };
  float scaleX, scaleY;
  side(placement.width, source.width, source.offsetX, item->width, mask.frameWidth, scaleX);
  side(placement.height, source.height, source.offsetY, item->height, mask.frameHeight, scaleY);
  float insetX = kMarginPixels + Pixels(source.offsetX), insetY = kMarginPixels + Pixels(source.offsetY);
  mask.target = {placement.left - insetX * scaleX, placement.top - insetY * scaleY, mask.frameWidth * scaleX,
                 mask.frameHeight * scaleY};
  return mask;
}

ShapeMaskCache::Order::iterator ShapeMaskCache::FindOrDraw(const Key& key) {
  if (auto found = index_.find(key); found != index_.end()) {
    order_.splice(order_.begin(), order_, found->second);
    return found->second;
  }
  return Draw(key);
}

ShapeMaskCache::Order::iterator ShapeMaskCache::Closest(const Key& key) {
  Order::iterator best = order_.end();
  float bestStretch = kMaxStretch;
  const int corner = key.shape == SpriteShape::RoundedRect && key.corner > 0 ? CornerBand(key.corner) : 0;
  const bool splitsX = ShapeMask::Splits(TextureSide(key.width, key.offsetX), corner);
  const bool splitsY = ShapeMask::Splits(TextureSide(key.height, key.offsetY), corner);
  for (auto item = order_.begin(); item != order_.end(); ++item) {
    const Key& other = item->key;
    if (other.shape != key.shape || other.colour != key.colour || (other.corner > 0) != (key.corner > 0)) continue;
    const int otherCorner = key.corner > 0 ? CornerBand(other.corner) : 0;
    if (ShapeMask::Splits(item->width, otherCorner) != splitsX || ShapeMask::Splits(item->height, otherCorner) != splitsY) continue;
    // Sides with straight stretches fit any length; the corners and the other sides must be near.
    float stretch = Stretch(static_cast<float>(other.corner), static_cast<float>(key.corner));
    if (!splitsX) stretch = std::max(stretch, Stretch(static_cast<float>(other.width), static_cast<float>(key.width)));
    if (!splitsY) stretch = std::max(stretch, Stretch(static_cast<float>(other.height), static_cast<float>(key.height)));
    if (stretch < bestStretch) best = item, bestStretch = stretch;
  }
  return best;
}

ShapeMaskCache::Order::iterator ShapeMaskCache::Draw(const Key& key) {
  if (!usable_ || key.width <= 0 || key.height <= 0) return order_.end();
  int width = TextureSide(key.width, key.offsetX), height = TextureSide(key.height, key.offsetY);
  SDL_Texture* texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width, height);
  if (!texture) return order_.end();
  // Drawing into the mask leaves the caller's target and clip as they were.
  SDL_Texture* previous = SDL_GetRenderTarget(renderer_);
  SDL_Rect clip;
  SDL_RenderGetClipRect(renderer_, &clip);
  bool clipped = SDL_RenderIsClipEnabled(renderer_);
  bool drawn = key.colour == kWhite ? DrawShape(key, texture) : DrawTinted(key, texture);
  SDL_SetRenderTarget(renderer_, previous);
  SDL_RenderSetClipRect(renderer_, clipped ? &clip : nullptr);
  if (!drawn) {
    SDL_DestroyTexture(texture);
    return order_.end();
  }
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  // Only a moving shape's mask is ever scaled.
  SDL_SetTextureScaleMode(texture, SDL_ScaleModeNearest);
  return Add(key, texture, width, height);
}

bool ShapeMaskCache::DrawShape(const Key& key, SDL_Texture* texture) {
  if (SDL_SetRenderTarget(renderer_, texture) != 0) return false;
  // White with no alpha: the rim blends white over white, so only its alpha fades. A black
  // clear would darken it.
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, 255, 255, 255, 0);
  SDL_RenderClear(renderer_);
  Sprite sprite;
  sprite.shape = key.shape;
  float shapeWidth = Pixels(key.width), shapeHeight = Pixels(key.height);
  sprite.cornerRadius = Pixels(key.corner) / std::min(shapeWidth, shapeHeight);
  RectF rect{kMarginPixels + Pixels(key.offsetX), kMarginPixels + Pixels(key.offsetY), shapeWidth, shapeHeight};
  std::vector<Vec2> outline = ShapeOutline::Build(sprite, rect, 1);
  // Built upside down, as the canvas's upward axis turns into the window's downward one, so
  // the rasteriser meets the same points in the same order as on the triangle path.
  for (Vec2& point : outline) point.y = 2 * rect.y + rect.height - point.y;
  batch_.AddConvex(outline, {255, 255, 255, 255});
  batch_.Flush();
  return true;
}

// The white mask copied unblended through the colour: the colour where it covers, its
// coverage kept as alpha.
bool ShapeMaskCache::DrawTinted(const Key& key, SDL_Texture* texture) {
  Key whiteKey = key;
  whiteKey.colour = kWhite;
  Order::iterator white = FindOrDraw(whiteKey);
  if (white == order_.end() || SDL_SetRenderTarget(renderer_, texture) != 0) return false;
  SDL_SetTextureBlendMode(white->texture, SDL_BLENDMODE_NONE);
  SDL_SetTextureColorMod(white->texture, key.colour >> 16 & 255, key.colour >> 8 & 255, key.colour & 255);
  SDL_SetTextureAlphaMod(white->texture, 255);
  SDL_RenderCopy(renderer_, white->texture, nullptr, nullptr);
  SDL_SetTextureBlendMode(white->texture, SDL_BLENDMODE_BLEND);
  return true;
}

ShapeMaskCache::Order::iterator ShapeMaskCache::Add(const Key& key, SDL_Texture* texture, int width, int height) {
  size_t bytes = static_cast<size_t>(width) * height * 4;
  order_.push_front({key, texture, width, height, bytes});
  index_[key] = order_.begin();
  bytes_ += bytes;
  Evict();
  return order_.begin();
}

void ShapeMaskCache::Evict() {
  // The newest mask stays even when it alone is over the limits: it is about to be drawn.
  while (order_.size() > 1 && (order_.size() > limits_.entries || bytes_ > limits_.bytes)) {
    Item& oldest = order_.back();
    SDL_DestroyTexture(oldest.texture);
    bytes_ -= oldest.bytes;
    index_.erase(oldest.key);
    order_.pop_back();
  }
}

}  // namespace platform
