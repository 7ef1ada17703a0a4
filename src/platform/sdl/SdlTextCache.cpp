/*
 * Renders texts into textures and keeps the recently used ones within limits on count and bytes.
 * Get looks a text up by a key made of everything that shapes its picture, and renders it on a
 * miss. order_ holds the items, latest used first, index_ finds them by key, and bytes_ is their
 * total; the three must change together. Eviction destroys textures, so a pointer from Get holds
 * only until a later Get or LimitBytes evicts its item.
 */
#include "platform/sdl/SdlTextCache.h"

#include <utility>
#include <vector>

namespace platform {

namespace {
// Packs the ink as 0xRRGGBB and leaves its alpha out, so inks differing only in alpha share a
// texture.
Uint32 InkBits(SDL_Color ink) { return Uint32{ink.r} << 16 | Uint32{ink.g} << 8 | ink.b; }

// The text comes last, after fields of fixed form, so a '#' or ':' inside it cannot make two keys
// collide.
std::string KeyOf(const std::string& text, int pixelSize, bool bold, TextAlign align, SDL_Color ink) {
  return std::to_string(pixelSize) + (bold ? "b" : "r") + std::to_string(static_cast<int>(align)) + '#' +
         std::to_string(InkBits(ink)) + ':' + text;
}
}  // namespace

SdlTextCache::SdlTextCache(SDL_Renderer* renderer, const FontFiles& files, Log& log)
    : SdlTextCache(renderer, files, log, Limits{}) {}

SdlTextCache::SdlTextCache(SDL_Renderer* renderer, const FontFiles& files, Log& log, Limits limits)
    : SdlTextCache(renderer, std::make_shared<FontFaces>(files, log, limits.glyphs), limits) {}

// raster_ is built from *faces_, so the class must declare faces_ first.
SdlTextCache::SdlTextCache(SDL_Renderer* renderer, std::shared_ptr<FontFaces> faces, Limits limits)
    : renderer_(renderer), limits_(limits), faces_(std::move(faces)), raster_(*faces_) {}

SdlTextCache::~SdlTextCache() {
  for (Item& item : order_) SDL_DestroyTexture(item.entry.texture);
}

const SdlTextCache::Entry* SdlTextCache::Get(const std::string& text, int pixelSize, bool bold, TextAlign align,
                                             SDL_Color ink) {
  if (text.empty() || pixelSize < 1) return nullptr;
  std::string key = KeyOf(text, pixelSize, bold, align, ink);
  if (auto found = index_.find(key); found != index_.end()) {
    // Splicing moves the node without copying it, so the iterator in index_ and entry pointers
    // stay valid.
    order_.splice(order_.begin(), order_, found->second);
    return &found->second->entry;
  }
  Entry entry = Render(text, pixelSize, bold, align, ink);
  // A failed render is not stored, so the next call tries again.
  if (!entry.texture) return nullptr;
  // Four bytes a pixel: a 200 x 50 text counts as 40000.
  size_t bytes = static_cast<size_t>(entry.width) * entry.height * 4;
  order_.push_front({std::move(key), entry, bytes});
  index_[order_.front().key] = order_.begin();
  bytes_ += bytes;
  Evict();
  return &order_.front().entry;
}

SdlTextCache::Entry SdlTextCache::Render(const std::string& text, int pixelSize, bool bold, TextAlign align,
                                         SDL_Color ink) {
  TextRaster::Coverage coverage = raster_.Draw(bold, pixelSize, text, align);
  if (coverage.pixels.empty()) return {};
  // The ink everywhere, the coverage as alpha.
  std::vector<Uint32> pixels(coverage.pixels.size());
  const Uint32 rgb = InkBits(ink);
  // Coverage 128 in green ink gives 0x8000FF00.
  for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = Uint32{coverage.pixels[i]} << 24 | rgb;
  // The surface borrows these pixels, so the vector must outlive it; the texture gets its own
  // copy.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), coverage.width, coverage.height, 32,
                                                            coverage.width * 4, SDL_PIXELFORMAT_ARGB8888);
  if (!surface) return {};
  Entry entry{SDL_CreateTextureFromSurface(renderer_, surface), coverage.width, coverage.height};
  SDL_FreeSurface(surface);
  if (!entry.texture) return {};
  SDL_SetTextureBlendMode(entry.texture, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(entry.texture, SDL_ScaleModeLinear);
  return entry;
}

void SdlTextCache::LimitBytes(size_t bytes) {
  limits_.bytes = bytes;
  // A lower bound destroys textures at once, so no queued drawing may still use them.
  Evict();
}

void SdlTextCache::Evict() {
  // The newest entry stays even when it alone is over the limits: it is about to be drawn.
  while (order_.size() > 1 && (order_.size() > limits_.entries || bytes_ > limits_.bytes)) {
    Item& oldest = order_.back();
    SDL_DestroyTexture(oldest.entry.texture);
    bytes_ -= oldest.bytes;
    // The key lives in the list node, so it is erased from the index before the node goes.
    index_.erase(oldest.key);
    order_.pop_back();
  }
}

}  // namespace platform
