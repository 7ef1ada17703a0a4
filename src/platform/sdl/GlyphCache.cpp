#include "platform/sdl/GlyphCache.h"

#include <functional>

namespace platform {

size_t GlyphCache::KeyHash::operator()(const Key& key) const {
  size_t hash = std::hash<const void*>()(key.face);
  hash = hash * 31 + static_cast<size_t>(key.pixelSize);
  return hash * 131 + key.index;
}

std::shared_ptr<const Glyph> GlyphCache::Get(FT_Face face, int pixelSize, FT_UInt index) {
  Key key{face, pixelSize, index};
  if (auto found = index_.find(key); found != index_.end()) {
    order_.splice(order_.begin(), order_, found->second);
    return found->second->glyph;
  }
  std::shared_ptr<const Glyph> glyph = Render(face, index);
  if (!glyph) return nullptr;
  order_.push_front({key, glyph});
  index_[key] = order_.begin();
  bytes_ += glyph->coverage.size();
  Evict();
  return glyph;
}

std::shared_ptr<const Glyph> GlyphCache::Render(FT_Face face, FT_UInt index) {
  // Default hinting and 256-level grey coverage: the look the game's texts have always had.
  if (FT_Load_Glyph(face, index, FT_LOAD_DEFAULT) != 0) return nullptr;
  FT_GlyphSlot slot = face->glyph;
  if (FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) != 0) return nullptr;
  const FT_Bitmap& bitmap = slot->bitmap;
  if (bitmap.pixel_mode != FT_PIXEL_MODE_GRAY && bitmap.rows > 0) return nullptr;
  auto glyph = std::make_shared<Glyph>();
  glyph->left = slot->bitmap_left;
  glyph->top = slot->bitmap_top;
  glyph->width = static_cast<int>(bitmap.width);
  glyph->rows = static_cast<int>(bitmap.rows);
  glyph->advance = slot->advance.x;
  glyph->coverage.resize(static_cast<size_t>(glyph->width) * glyph->rows);
  // Rows may be padded to the pitch; the copy keeps them tight.
  for (int row = 0; row < glyph->rows; ++row) {
    const unsigned char* source = bitmap.buffer + static_cast<ptrdiff_t>(row) * bitmap.pitch;
    std::copy(source, source + glyph->width, glyph->coverage.begin() + static_cast<ptrdiff_t>(row) * glyph->width);
  }
  return glyph;
}

void GlyphCache::Evict() {
  // The newest glyph stays even alone over the limits: the text being composed needs it.
  while (order_.size() > 1 && (order_.size() > limits_.entries || bytes_ > limits_.bytes)) {
    bytes_ -= order_.back().glyph->coverage.size();
    index_.erase(order_.back().key);
    order_.pop_back();
  }
}

}  // namespace platform
