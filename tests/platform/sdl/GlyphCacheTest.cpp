/*
 * Checks a cache of rendered glyphs, looked up by face, pixel size and glyph index, that shares
 * its entries with the callers. Before a lookup the tests set the face to the size they pass, so
 * the two must be kept in step.
 */
#include "platform/sdl/GlyphCache.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/sdl/FreeTypeFaces.h"

using namespace platform;
using tumblor::testing::FreeTypeFaces;

namespace {
// FreeType sizes are in 1/64 point, and a resolution of 0 means 72 dpi, where a point is a pixel:
// 40 becomes 2560.
void Size(FT_Face face, int pixelSize) { ASSERT_EQ(FT_Set_Char_Size(face, 0, pixelSize * 64, 0, 0), 0); }
}  // namespace

TEST(GlyphCacheTest, RepeatsAreServedFromTheCacheAndSizesAreKeptApart) {
  FreeTypeFaces faces;
  FT_Face face = faces.Of(true);
  GlyphCache cache;
  FT_UInt eight = FT_Get_Char_Index(face, '8');
  Size(face, 40);
  std::shared_ptr<const Glyph> first = cache.Get(face, 40, eight);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(cache.Get(face, 40, eight), first);
  Size(face, 80);
  std::shared_ptr<const Glyph> larger = cache.Get(face, 80, eight);
  EXPECT_NE(larger, first);
  EXPECT_GT(larger->rows, first->rows);
  Size(faces.Of(false), 80);
  EXPECT_NE(cache.Get(faces.Of(false), 80, FT_Get_Char_Index(faces.Of(false), '8')), larger);
  // The bold 8 at 40 and at 80 and the regular 8 at 80; the repeated lookup added nothing.
  EXPECT_EQ(cache.Count(), 3u);
  EXPECT_EQ(static_cast<size_t>(first->width) * first->rows, first->coverage.size());
}

TEST(GlyphCacheTest, StaysWithinItsLimitsOverManySizesAndEvictedGlyphsStayReadable) {
  FreeTypeFaces faces;
  FT_Face face = faces.Of(true);
  GlyphCache cache({.entries = 40, .bytes = 64u << 10});
  Size(face, 200);
  std::shared_ptr<const Glyph> held = cache.Get(face, 200, FT_Get_Char_Index(face, '0'));
  ASSERT_NE(held, nullptr);
  // 39 sizes of ten digits are 390 glyphs against room for 40, so eviction has to run many times.
  for (int size = 8; size <= 160; size += 4) {
    Size(face, size);
    for (char digit = '0'; digit <= '9'; ++digit) {
      std::shared_ptr<const Glyph> glyph = cache.Get(face, size, FT_Get_Char_Index(face, digit));
      ASSERT_NE(glyph, nullptr);
      EXPECT_LE(cache.Count(), 40u);
      // The larger of the two bounds allows for a single glyph bigger than the whole budget, which
      // may then be the only one held.
      EXPECT_LE(cache.Bytes(), std::max<size_t>(64u << 10, glyph->coverage.size()));
    }
  }
  // Long evicted, the held glyph is still whole for whoever holds it.
  EXPECT_EQ(static_cast<size_t>(held->width) * held->rows, held->coverage.size());
  EXPECT_GT(*std::max_element(held->coverage.begin(), held->coverage.end()), 200);
}
