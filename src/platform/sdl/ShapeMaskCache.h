#pragma once
// Coverage masks of the non-rectangular shapes, drawn once and then copied. A mask is a white
// texture whose alpha is the shape's coverage, drawn with the same outline and antialiased rim
// as the triangle path; tinted by colour and alpha modulation it gives the same picture.
//
// Why: SDL's software renderer blends every rim triangle through a scratch surface the size
// of its bounds, so a large rounded box costs a millisecond each time it is drawn; a mask of
// a nearby size, stretched, serves every frame of an animation that resizes it.
//
// Keyed by the shape, its size in pixels and where it falls inside a pixel, both in half
// pixels, so an edge moves by less than its antialiased rim. Bounded in count and in pixel
// memory, the least recently used going first. How a mask is cut and painted is ShapeMask's.
#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <list>
#include <optional>
#include <unordered_map>
#include <vector>

#include "platform/Math.h"
#include "platform/Sprite.h"
#include "platform/sdl/ShapeMask.h"
#include "platform/sdl/TriangleBatch.h"

namespace platform {

class ShapeMaskCache {
 public:
  struct Limits {
    size_t entries = 128;
    size_t bytes = 4u << 20;
  };
  // Where a shape falls in window pixels: its bounding box, unrotated.
  struct Placement {
    float left = 0, top = 0, width = 0, height = 0;
  };
  explicit ShapeMaskCache(SDL_Renderer* renderer);
  ShapeMaskCache(SDL_Renderer* renderer, Limits limits);
  ~ShapeMaskCache();
  ShapeMaskCache(const ShapeMaskCache&) = delete;
  ShapeMaskCache& operator=(const ShapeMaskCache&) = delete;

  // Whether the renderer can draw into textures at all; without, shapes keep the triangle path.
  bool Usable() const { return usable_; }
  // The mask of `shape` (a rounded box, ellipse or diamond) filling `placement`, to be copied
  // unscaled to whole pixels; `cornerPixels` is a rounded box's corner radius. Nothing when it
  // cannot be drawn. The texture lives until the next call.
  //
  // An opaque colour gets a mask drawn in that colour (tinted from the white one), which SDL
  // copies several times faster than one it must tint pixel by pixel; a faded one is tinted.
  std::optional<ShapeMask> Exact(SpriteShape shape, Placement placement, float cornerPixels, SDL_Color colour);
  // For a shape whose size changes from frame to frame: a mask of the same shape and about
  // the same size, already drawn, stretched over `placement`; a new exact one only when none
  // is near enough to keep the rim sharp.
  std::optional<ShapeMask> Near(SpriteShape shape, Placement placement, float cornerPixels, SDL_Color colour);

  size_t Count() const { return order_.size(); }
  size_t Bytes() const { return bytes_; }

 private:
  static constexpr std::uint32_t kWhite = 0xffffff;
  struct Key {
    SpriteShape shape;
    std::int32_t width, height, corner;  // in steps of the grid
    std::int8_t offsetX, offsetY;        // steps past the whole pixel
    std::uint32_t colour;                // 0xRRGGBB, or kWhite
    bool operator==(const Key&) const = default;
  };
  struct KeyHash {
    size_t operator()(const Key& key) const;
  };
  struct Item {
    Key key;
    SDL_Texture* texture;
    int width, height;  // of the texture
    size_t bytes;
  };
  using Order = std::list<Item>;
  // A placement as the key of its mask, the whole pixel its shape starts in and the size of
  // the frame it fills.
  struct Snapped {
    Key key;
    int left, top;
    int frameWidth, frameHeight;
  };

  static Snapped Snap(SpriteShape shape, Placement placement, float cornerPixels, SDL_Color colour);
  static ShapeMask MaskOf(const Item& item, SDL_Color colour);
  Order::iterator FindOrDraw(const Key& key);
  Order::iterator Draw(const Key& key);
  bool DrawShape(const Key& key, SDL_Texture* texture);
  bool DrawTinted(const Key& key, SDL_Texture* texture);
  Order::iterator Add(const Key& key, SDL_Texture* texture, int width, int height);
  Order::iterator Closest(const Key& key);
  void Evict();

  SDL_Renderer* renderer_;
  Limits limits_;
  bool usable_;
  TriangleBatch batch_;
  Order order_;  // most recently used first
  std::unordered_map<Key, Order::iterator, KeyHash> index_;
  size_t bytes_ = 0;
};

}  // namespace platform
