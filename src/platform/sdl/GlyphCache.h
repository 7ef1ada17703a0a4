#pragma once
// Glyphs rendered once into 8-bit coverage and kept, keyed by (face, pixel size, glyph index):
// a board repeats the same few digits at a handful of sizes, so a new number is composed from
// cached glyphs and the rasteriser runs almost never. Bounded in count and in bytes, the least
// recently used going first.
#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstddef>
#include <cstdint>
#include <list>
#include <memory>
#include <unordered_map>
#include <vector>

namespace platform {

struct Glyph {
  // Where the bitmap sits against the pen on the baseline, y pointing up, in pixels.
  int left = 0, top = 0;
  int width = 0, rows = 0;
  FT_Pos advance = 0;  // hinted, 26.6
  std::vector<unsigned char> coverage;  // rows of `width` bytes
};

class GlyphCache {
 public:
  struct Limits {
    size_t entries = 1024;
    size_t bytes = 1u << 20;
  };

  GlyphCache() : GlyphCache(Limits{}) {}
  explicit GlyphCache(Limits limits) : limits_(limits) {}

  // The glyph as the face renders it at its current size, which the caller has set to
  // `pixelSize`; nullptr when FreeType cannot render it. Shared so that a text being composed
  // keeps its glyphs even when later ones push them out of the cache.
  std::shared_ptr<const Glyph> Get(FT_Face face, int pixelSize, FT_UInt index);

  size_t Count() const { return order_.size(); }
  size_t Bytes() const { return bytes_; }

 private:
  struct Key {
    FT_Face face;
    int pixelSize;
    FT_UInt index;
    bool operator==(const Key&) const = default;
  };
  struct KeyHash {
    size_t operator()(const Key& key) const;
  };
  struct Item {
    Key key;
    std::shared_ptr<const Glyph> glyph;
  };
  static std::shared_ptr<const Glyph> Render(FT_Face face, FT_UInt index);
  void Evict();

  Limits limits_;
  std::list<Item> order_;  // most recently used first
  std::unordered_map<Key, std::list<Item>::iterator, KeyHash> index_;
  size_t bytes_ = 0;
};

}  // namespace platform
