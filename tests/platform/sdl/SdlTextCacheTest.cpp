#include "platform/sdl/SdlTextCache.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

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
  ~SdlTextCacheTest() override {
    SDL_DestroyRenderer(renderer_);
    SDL_FreeSurface(surface_);
  }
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
  EXPECT_EQ(cache.Count(), 2u);
  EXPECT_TRUE(log_.Lines().empty());
}

TEST_F(SdlTextCacheTest, SizeGrowsWithPixelsAndLines) {
  SdlTextCache cache(renderer_, SdlPainter::FontsIn(TUMBLOR_ASSET_DIR), log_);
  SdlTextCache::Entry small = *cache.Get("128", 20, true, TextAlign::Center);
  SdlTextCache::Entry large = *cache.Get("128", 80, true, TextAlign::Center);
  SdlTextCache::Entry twoLines = *cache.Get("128\n128", 20, true, TextAlign::Center);
  EXPECT_NEAR(large.width, 4 * small.width, 4);
  EXPECT_NEAR(twoLines.height, 2 * small.height, 4);
  EXPECT_NEAR(twoLines.width, small.width, 2);
}

TEST_F(SdlTextCacheTest, LeastRecentlyUsedGoFirstWithinBothLimits) {
  SdlTextCache byCount(renderer_, SdlPainter::FontsIn(TUMBLOR_ASSET_DIR), log_, {.entries = 3});
  SDL_Texture* kept = byCount.Get("a", 30, true, TextAlign::Center)->texture;
  for (int i = 0; i < 10; ++i) {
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
  SdlTextCache both(renderer_, files, log_);
  files.regular = files.regular.parent_path() / "NoSuchFace.ttf";
  SdlTextCache boldOnly(renderer_, files, log_);
  SdlTextCache::Entry bold = *both.Get("Best", 40, true, TextAlign::Left);
  EXPECT_NE(both.Get("Best", 40, false, TextAlign::Left)->width, bold.width);
  SdlTextCache::Entry standIn = *boldOnly.Get("Best", 40, false, TextAlign::Left);
  EXPECT_EQ(standIn.width, bold.width);
  EXPECT_EQ(standIn.height, bold.height);
  EXPECT_TRUE(log_.Lines().empty()) << "an absent regular face is no error";
}

TEST_F(SdlTextCacheTest, AnUnreadableFontIsLoggedAndDrawsNothing) {
  tumblor::testing::TempDir temp{"tumblor-fonts"};
  const std::filesystem::path notAFont = temp.Path() / "NotAFont.ttf";
  std::ofstream(notAFont) << "plain text, no tables";
  for (const std::filesystem::path& file : {std::filesystem::path("/nonexistent/Bold.ttf"), notAFont}) {
    SCOPED_TRACE(file.string());
    Log log;
    SdlTextCache cache(renderer_, {.bold = file, .regular = ""}, log);
    EXPECT_EQ(cache.Get("8", 30, true, TextAlign::Center), nullptr);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines().front().level, Log::Level::Error);
    EXPECT_EQ(log.Lines().front().text.rfind("Font : " + file.string() + ": ", 0), 0u) << log.Lines().front().text;
  }
}
