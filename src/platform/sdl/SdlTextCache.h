#pragma once
// Texts rendered once, white, into textures the painter tints with vertex colours. Keyed by
// (text, pixel size, weight, alignment) and bounded both in count and in pixel memory, the
// least recently used going first, so a score that counts up or a text that grows in a
// tween cannot fill the video memory. The texts are composed from cached glyphs, so a number
// never drawn before costs a copy of a few bitmaps rather than a pass of the rasteriser.
#include <SDL.h>

#include <cstddef>
#include <list>
#include <memory>
#include <string>
#include <unordered_map>

#include "platform/DrawList.h"
#include "platform/sdl/FontFaces.h"
#include "platform/sdl/TextRaster.h"

namespace platform {

class Log;

class SdlTextCache {
 public:
  using FontFiles = FontFaces::Files;
  struct Limits {
    size_t entries = 256;
    size_t bytes = 32u << 20;
    GlyphCache::Limits glyphs{};  // for faces the cache opens itself
  };
  struct Entry {
    SDL_Texture* texture = nullptr;
    int width = 0, height = 0;
  };

  // With faces of its own, opened from `files`.
  SdlTextCache(SDL_Renderer* renderer, const FontFiles& files, Log& log);
  SdlTextCache(SDL_Renderer* renderer, const FontFiles& files, Log& log, Limits limits);
  // With faces (and their glyphs) shared with other caches.
  SdlTextCache(SDL_Renderer* renderer, std::shared_ptr<FontFaces> faces, Limits limits);
  ~SdlTextCache();
  SdlTextCache(const SdlTextCache&) = delete;
  SdlTextCache& operator=(const SdlTextCache&) = delete;

  // The text in `ink` (its alpha unused) at `pixelSize` (lines split at '\n' and aligned), its
  // coverage as alpha, or nullptr when it cannot be drawn. Valid until the next call.
  const Entry* Get(const std::string& text, int pixelSize, bool bold, TextAlign align,
                   SDL_Color ink = {255, 255, 255, 255});

  // A new bound on the pixel memory, applied at once: the least recently used go first.
  void LimitBytes(size_t bytes);

  size_t Count() const { return order_.size(); }
  size_t Bytes() const { return bytes_; }
  const GlyphCache& Glyphs() const { return faces_->Glyphs(); }
  const std::shared_ptr<FontFaces>& Faces() const { return faces_; }

 private:
  struct Item {
    std::string key;
    Entry entry;
    size_t bytes;
  };
  Entry Render(const std::string& text, int pixelSize, bool bold, TextAlign align, SDL_Color ink);
  void Evict();

  SDL_Renderer* renderer_;
  Limits limits_;
  std::shared_ptr<FontFaces> faces_;
  TextRaster raster_;
  std::list<Item> order_;  // most recently used first
  std::unordered_map<std::string, std::list<Item>::iterator> index_;
  size_t bytes_ = 0;
};

}  // namespace platform
