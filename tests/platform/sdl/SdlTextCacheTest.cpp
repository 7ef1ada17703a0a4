/*
 * Checks a cache that turns a text, its pixel size, weight, alignment and colour into a ready
 * texture. Each test asks the cache for entries through Get and judges them by texture handle,
 * size, count or log lines, and one also compares painted pixels. A fixture supplies a software
 * renderer on a small memory surface and a log that starts empty for every test. The caches use
 * both by reference or pointer, so they live inside the test body and end before the fixture does.
 */
#include "platform/sdl/SdlTextCache.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "TempDir.h"
#include "platform/Log.h"
#include "platform/sdl/SdlPainter.h"

using namespace platform;

namespace {
class SdlTextCacheTest : public ::testing::Test {
 protected:
  SdlTextCacheTest()
      : surface_(SDL_CreateRGBSurfaceWithFormat(0, 16, 16, 32, SDL_PIXELFORMAT_ARGB8888)),
        renderer_(SDL_CreateSoftwareRenderer(surface_)) {}
  // The software renderer draws into the surface, so it goes first and the surface after it.
  ~SdlTextCacheTest() override {
    SDL_DestroyRenderer(renderer_);
    SDL_FreeSurface(surface_);
  }
  // Members initialise in declaration order, so the surface must stay above the renderer that is
  // created from it.
  SDL_Surface* surface_;
  SDL_Renderer* renderer_;
  Log log_;
};
}  // namespace

TEST_F(SdlTextCacheTest, RepeatsAreServedFromTheCache) {
  SdlTextCache cache(renderer_, SdlPainter::FontsIn(TUMBLOR_ASSET_DIR), log_);
  const SdlTextCache::Entry* first = cache.Get("2048", 40, true, TextAlign::Center);
  ASSERT_NE(first, nullptr);
  SDL_Texture* texture = first->texture;
  EXPECT_EQ(cache.Get("2048", 40, true, TextAlign::Center)->texture, texture);
  EXPECT_NE(cache.Get("2048", 41, true, TextAlign::Center)->texture, texture);
  // Sizes 40 and 41 make one entry each; the repeated request adds none.
  EXPECT_EQ(cache.Count(), 2u);
  EXPECT_TRUE(log_.Lines().empty());
}

// A text drawn in its colour looks as the white one tinted does (within a level of
// rounding), and each colour is an entry of its own.
TEST_F(SdlTextCacheTest, AnInkedTextLooksLikeTheWhiteOneTinted) {
  // Textures draw only through the renderer that made them: the cache draws onto a screen of
  // its own, painted twice.
  SDL_Surface* screen = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_RGB888);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(screen);
  SdlTextCache cache(renderer, SdlPainter::FontsIn(TUMBLOR_ASSET_DIR), log_);
  const SDL_Color ink{200, 40, 90, 255};
  // Sets the tint on every call because a texture keeps its colour mod between draws; a mod of 255
  // in each channel leaves the texture's own colours as they are.
  auto paint = [&](const SdlTextCache::Entry& entry, SDL_Color mod) {
    SDL_SetRenderDrawColor(renderer, 240, 230, 210, 255);
    SDL_RenderClear(renderer);
    SDL_SetTextureColorMod(entry.texture, mod.r, mod.g, mod.b);
    SDL_Rect where{4, 4, entry.width, entry.height};
    SDL_RenderCopy(renderer, entry.texture, nullptr, &where);
    // The renderer queues its commands, so without the flush the pixels read next could be stale.
    SDL_RenderFlush(renderer);
    const auto* pixels = static_cast<const Uint8*>(screen->pixels);
    // A copy, since the next paint overwrites the same screen.
    return std::vector<Uint8>(pixels, pixels + screen->pitch * screen->h);
  };
  // Copies of the entries: a Get may move the list's items.
  SdlTextCache::Entry white = *cache.Get("42", 40, true, TextAlign::Center);
  SdlTextCache::Entry inked = *cache.Get("42", 40, true, TextAlign::Center, ink);
  EXPECT_NE(inked.texture, white.texture);
  // One step of blue, 91 against 90, is enough for a separate entry.
  EXPECT_NE(cache.Get("42", 40, true, TextAlign::Center, SDL_Color{200, 40, 91, 255})->texture, inked.texture);
  std::vector<Uint8> tinted = paint(white, ink), drawn = paint(inked, {255, 255, 255, 255});
  int differing = 0, worst = 0, inkPixels = 0;
  // Four bytes a pixel, in memory blue, green, red and an unused one on a little-endian machine,
  // hence red at i + 2 and no look at i + 3.
  for (size_t i = 0; i < drawn.size(); i += 4) {
    for (size_t c = 0; c < 3; ++c) worst = std::max(worst, std::abs(tinted[i + c] - drawn[i + c]));
    differing += tinted[i] != drawn[i] || tinted[i + 1] != drawn[i + 1] || tinted[i + 2] != drawn[i + 2];
    inkPixels += drawn[i + 2] == ink.r && drawn[i + 1] == ink.g && drawn[i] == ink.b;
  }
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(screen);
  // Guards against two blank pictures passing as alike.
  EXPECT_GT(inkPixels, 50) << "the glyphs' insides are the ink itself";
  EXPECT_LE(worst, 2) << differing << " pixels differ";
}

TEST_F(SdlTextCacheTest, SizeGrowsWithPixelsAndLines) {
  SdlTextCache cache(renderer_, SdlPainter::FontsIn(TUMBLOR_ASSET_DIR), log_);
  SdlTextCache::Entry small = *cache.Get("128", 20, true, TextAlign::Center);
  SdlTextCache::Entry large = *cache.Get("128", 80, true, TextAlign::Center);
  SdlTextCache::Entry twoLines = *cache.Get("128\n128", 20, true, TextAlign::Center);
  // Size 80 is four times 20, and so is any rounding in the small width, hence the slack of 4.
  EXPECT_NEAR(large.width, 4 * small.width, 4);
  EXPECT_NEAR(twoLines.height, 2 * small.height, 4);
  EXPECT_NEAR(twoLines.width, small.width, 2);
}

TEST_F(SdlTextCacheTest, LeastRecentlyUsedGoFirstWithinBothLimits) {
  SdlTextCache byCount(renderer_, SdlPainter::FontsIn(TUMBLOR_ASSET_DIR), log_, {.entries = 3});
  SDL_Texture* kept = byCount.Get("a", 30, true, TextAlign::Center)->texture;
  for (int i = 0; i < 10; ++i) {
    // Each round adds a digit and then touches "a", so the oldest digit is the one to go: when "2"
    // arrives beside "a", "1" and "0", "0" is dropped.
    byCount.Get(std::to_string(i), 30, true, TextAlign::Center);
    EXPECT_EQ(byCount.Get("a", 30, true, TextAlign::Center)->texture, kept) << "used every time, never evicted";
  }
  EXPECT_EQ(byCount.Count(), 3u);

  // Over the byte limit only the newest stays, however large.
  SdlTextCache byBytes(renderer_, SdlPainter::FontsIn(TUMBLOR_ASSET_DIR), log_, {.entries = 100, .bytes = 1000});
  for (int i = 0; i < 5; ++i) ASSERT_NE(byBytes.Get(std::to_string(i * 1111), 60, true, TextAlign::Left), nullptr);
  EXPECT_EQ(byBytes.Count(), 1u);
  EXPECT_GT(byBytes.Bytes(), 1000u);
}

TEST_F(SdlTextCacheTest, NothingToDrawGivesNothing) {
  SdlTextCache cache(renderer_, SdlPainter::FontsIn(TUMBLOR_ASSET_DIR), log_);
  EXPECT_EQ(cache.Get("", 30, true, TextAlign::Center), nullptr);
  EXPECT_EQ(cache.Get("8", 0, true, TextAlign::Center), nullptr);
  EXPECT_EQ(cache.Count(), 0u);
}

TEST_F(SdlTextCacheTest, TheBoldFaceStandsInForAMissingRegularOne) {
  SdlTextCache::FontFiles files = SdlPainter::FontsIn(TUMBLOR_ASSET_DIR);
  // Built before the path changes below, and expected to keep drawing the real regular face.
  SdlTextCache both(renderer_, files, log_);
  files.regular.front().path = files.regular.front().path.parent_path() / "NoSuchFace.ttf";
  SdlTextCache boldOnly(renderer_, files, log_);
  SdlTextCache::Entry bold = *both.Get("Best", 40, true, TextAlign::Left);
  // The two faces must differ in width here, or the equal widths below would prove nothing.
  EXPECT_NE(both.Get("Best", 40, false, TextAlign::Left)->width, bold.width);
  SdlTextCache::Entry standIn = *boldOnly.Get("Best", 40, false, TextAlign::Left);
  EXPECT_EQ(standIn.width, bold.width);
  EXPECT_EQ(standIn.height, bold.height);
  EXPECT_TRUE(log_.Lines().empty()) << "an absent regular face is no error";
}

TEST_F(SdlTextCacheTest, AnUnreadableFontIsLoggedAndDrawsNothing) {
  tumblor::testing::TempDir temp{"tumblor-fonts"};
  const std::filesystem::path notAFont = temp.Path() / "NotAFont.ttf";
  // The temporary stream closes at the end of the statement, so the text is on disk before a cache
  // opens the file.
  std::ofstream(notAFont) << "plain text, no tables";
  for (const std::filesystem::path& file : {std::filesystem::path("/nonexistent/Bold.ttf"), notAFont}) {
    SCOPED_TRACE(file.string());
    // A log for each pass, so that the count of one line covers this file alone.
    Log log;
    SdlTextCache cache(renderer_, {.bold = {{file}}, .regular = {}}, log);
    EXPECT_EQ(cache.Get("8", 30, true, TextAlign::Center), nullptr);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines().front().level, Log::Level::Error);
    // Searching backwards from position 0 can match only at the very start; the reason after the
    // prefix is left open.
    EXPECT_EQ(log.Lines().front().text.rfind("Font : " + file.string() + ": ", 0), 0u) << log.Lines().front().text;
  }
}
