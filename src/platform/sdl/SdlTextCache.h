#pragma once
// Texts rendered once, white, into textures the painter tints with vertex colours. Keyed by
// (text, pixel size, weight, alignment) and bounded both in count and in pixel memory, the
// least recently used going first, so a score that counts up or a text that grows in a
// tween cannot fill the video memory.
#include <SDL.h>
#include <SDL_ttf.h>

#include <cstddef>
#include <filesystem>
#include <list>
#include <string>
#include <unordered_map>

#include "platform/DrawList.h"

namespace platform {

class Log;

class SdlTextCache {
 public:
  struct FontFiles {
    std::filesystem::path bold;
    std::filesystem::path regular;  // optional: the bold face stands in when it is missing
  };
  struct Limits {
    size_t entries = 256;
    size_t bytes = 32u << 20;
  };
  struct Entry {
    SDL_Texture* texture = nullptr;
    int width = 0, height = 0;
  };

  SdlTextCache(SDL_Renderer* renderer, const FontFiles& files, Log& log);
  SdlTextCache(SDL_Renderer* renderer, const FontFiles& files, Log& log, Limits limits);
  ~SdlTextCache();
  SdlTextCache(const SdlTextCache&) = delete;
  SdlTextCache& operator=(const SdlTextCache&) = delete;

  // The text in white at `pixelSize` (lines split at '\n' and aligned), or nullptr when it
  // cannot be drawn. Valid until the next call.
  const Entry* Get(const std::string& text, int pixelSize, bool bold, TextAlign align);

  size_t Count() const { return order_.size(); }
  size_t Bytes() const { return bytes_; }

 private:
  struct Item {
    std::string key;
    Entry entry;
    size_t bytes;
  };
  TTF_Font* OpenFont(const std::filesystem::path& file);
  Entry Render(const std::string& text, int pixelSize, bool bold, TextAlign align);
  void Evict();

  SDL_Renderer* renderer_;
  Log& log_;
  Limits limits_;
  bool ttfStarted_ = false;
  TTF_Font* bold_ = nullptr;
  TTF_Font* regular_ = nullptr;
  std::list<Item> order_;  // most recently used first
  std::unordered_map<std::string, std::list<Item>::iterator> index_;
  size_t bytes_ = 0;
};

}  // namespace platform
