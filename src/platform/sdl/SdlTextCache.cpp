#include "platform/sdl/SdlTextCache.h"

#include "platform/Log.h"

namespace platform {

namespace {
std::string KeyOf(const std::string& text, int pixelSize, bool bold, TextAlign align) {
  return std::to_string(pixelSize) + (bold ? "b" : "r") + std::to_string(static_cast<int>(align)) + ':' + text;
}

int WrappedAlign(TextAlign align) {
  switch (align) {
    case TextAlign::Left: return TTF_WRAPPED_ALIGN_LEFT;
    case TextAlign::Right: return TTF_WRAPPED_ALIGN_RIGHT;
    case TextAlign::Center: return TTF_WRAPPED_ALIGN_CENTER;
  }
  return TTF_WRAPPED_ALIGN_CENTER;
}
}  // namespace

SdlTextCache::SdlTextCache(SDL_Renderer* renderer, const FontFiles& files, Log& log)
    : SdlTextCache(renderer, files, log, Limits{}) {}

SdlTextCache::SdlTextCache(SDL_Renderer* renderer, const FontFiles& files, Log& log, Limits limits)
    : renderer_(renderer), log_(log), limits_(limits) {
  ttfStarted_ = TTF_Init() == 0;
  if (!ttfStarted_) {
    log_.Error(std::string("Font engine : ") + TTF_GetError());
    return;
  }
  bold_ = OpenFont(files.bold);
  std::error_code error;
  if (std::filesystem::exists(files.regular, error)) regular_ = OpenFont(files.regular);
}

SdlTextCache::~SdlTextCache() {
  for (Item& item : order_) SDL_DestroyTexture(item.entry.texture);
  if (regular_) TTF_CloseFont(regular_);
  if (bold_) TTF_CloseFont(bold_);
  if (ttfStarted_) TTF_Quit();
}

TTF_Font* SdlTextCache::OpenFont(const std::filesystem::path& file) {
  // The size is set per text before rendering; 32 is only where the face starts.
  TTF_Font* font = TTF_OpenFont(file.string().c_str(), 32);
  if (!font) log_.Error("Font : " + file.string() + ": " + TTF_GetError());
  return font;
}

const SdlTextCache::Entry* SdlTextCache::Get(const std::string& text, int pixelSize, bool bold, TextAlign align) {
  if (text.empty() || pixelSize < 1) return nullptr;
  std::string key = KeyOf(text, pixelSize, bold, align);
  if (auto found = index_.find(key); found != index_.end()) {
    order_.splice(order_.begin(), order_, found->second);
    return &found->second->entry;
  }
  Entry entry = Render(text, pixelSize, bold, align);
  if (!entry.texture) return nullptr;
  size_t bytes = static_cast<size_t>(entry.width) * entry.height * 4;
  order_.push_front({std::move(key), entry, bytes});
  index_[order_.front().key] = order_.begin();
  bytes_ += bytes;
  Evict();
  return &order_.front().entry;
}

SdlTextCache::Entry SdlTextCache::Render(const std::string& text, int pixelSize, bool bold, TextAlign align) {
  TTF_Font* font = bold || !regular_ ? bold_ : regular_;
  if (!font || TTF_SetFontSize(font, pixelSize) != 0) return {};
  constexpr SDL_Color kWhite{255, 255, 255, 255};
  SDL_Surface* surface = nullptr;
  if (text.find('\n') == std::string::npos) {
    // One line needs no layout: the single-line renderer skips the line breaking.
    surface = TTF_RenderUTF8_Blended(font, text.c_str(), kWhite);
  } else {
    TTF_SetFontWrappedAlign(font, WrappedAlign(align));
    // Wrap length 0 breaks lines only at '\n'.
    surface = TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), kWhite, 0);
  }
  if (!surface) return {};
  Entry entry{SDL_CreateTextureFromSurface(renderer_, surface), surface->w, surface->h};
  SDL_FreeSurface(surface);
  if (!entry.texture) return {};
  SDL_SetTextureBlendMode(entry.texture, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(entry.texture, SDL_ScaleModeLinear);
  return entry;
}

void SdlTextCache::Evict() {
  // The newest entry stays even when it alone is over the limits: it is about to be drawn.
  while (order_.size() > 1 && (order_.size() > limits_.entries || bytes_ > limits_.bytes)) {
    Item& oldest = order_.back();
    SDL_DestroyTexture(oldest.entry.texture);
    bytes_ -= oldest.bytes;
    index_.erase(oldest.key);
    order_.pop_back();
  }
}

}  // namespace platform
