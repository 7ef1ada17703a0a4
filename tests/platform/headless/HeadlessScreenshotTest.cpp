/*
 * Saves a scene to PNG without a window and reads the file back with libpng to check its size and
 * two of its pixels. The fixture builds one scene of known colours, a red square on a blue
 * background, so that a picture upside down or with red and blue swapped fails. The failure paths
 * are checked through the return value and the context's log.
 */
#include "platform/headless/HeadlessScreenshot.h"

#include <gtest/gtest.h>
#include <png.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "CaseName.h"
#include "TempDir.h"
#include "platform/Camera.h"
#include "platform/GameObject.h"
#include "platform/Image.h"

using namespace platform;

namespace {

class HeadlessScreenshotTest : public ::testing::Test {
 protected:
  HeadlessScreenshotTest() : ctx(Options()) {
    ctx.Global<Camera>().background = {0, 0, 1, 1};
    // A red square in the lower-left quarter of the canvas.
    GameObject& square = ctx.CreateObject("Square", &ctx.SceneRoot());
    // The anchors span half the width and a quarter of the height, 540 x 480 units of a 1080 x
    // 1920 canvas; a zero sizeDelta adds nothing to that.
    square.Rect().SetAnchors({0, 0}, {0.5f, 0.25f});
    square.Rect().sizeDelta = {0, 0};
    square.AddComponent<Image>().color = {1, 0, 0, 1};
  }
  static Context::Options Options() {
    Context::Options options;
    options.assetDir = TUMBLOR_ASSET_DIR;
    return options;
  }
  // Pixels as 0xAARRGGBB, row by row from the top.
  struct Picture {
    int w = 0, h = 0;
    std::vector<std::uint32_t> pixels;
    // No range check: x must be below w and y below h. The cast widens the product before it can
    // overflow an int.
    std::uint32_t Pixel(int x, int y) const { return pixels[static_cast<size_t>(y) * w + x]; }
  };
  // The PNG read back, if it can be.
  static std::optional<Picture> Load(const std::filesystem::path& file) {
    // The simplified libpng API wants the struct zeroed and its version set before the first call.
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, file.string().c_str())) return std::nullopt;
    // In memory, blue green red alpha: one little-endian 0xAARRGGBB word per pixel.
    image.format = PNG_FORMAT_BGRA;
    Picture picture{static_cast<int>(image.width), static_cast<int>(image.height),
                    std::vector<std::uint32_t>(static_cast<size_t>(image.width) * image.height)};
    // A row stride of 0 means rows packed without gaps, which is what Pixel's indexing expects. No
    // background colour is needed, as the format keeps alpha.
    if (!png_image_finish_read(&image, nullptr, picture.pixels.data(), 0, nullptr)) return std::nullopt;
    return picture;
  }

  tumblor::testing::TempDir temp{"tumblor-shot"};
  // Members are initialised in the order declared, so temp has to stay above dir, which takes its
  // path.
  std::filesystem::path dir = temp.Path();
  Context ctx;
};

struct SizeCase {
  int width, height;
  friend void PrintTo(const SizeCase& c, std::ostream* out) { *out << c.width << "x" << c.height; }
};

class ScreenshotSizeTest : public HeadlessScreenshotTest, public ::testing::WithParamInterface<SizeCase> {};

}  // namespace

TEST_P(ScreenshotSizeTest, WritesAPngOfTheSceneAtTheRequestedSize) {
  const auto [width, height] = GetParam();
  std::filesystem::create_directories(dir);
  auto file = dir / "shot.png";
  ASSERT_TRUE(HeadlessScreenshot::Save(ctx, file, width, height));
  std::ifstream in(file, std::ios::binary);
  char magic[8] = {};
  in.read(magic, 8);
  EXPECT_EQ(std::string(magic + 1, 3), "PNG");
  std::optional<Picture> image = Load(file);
  ASSERT_TRUE(image);
  EXPECT_EQ(image->w, width);
  EXPECT_EQ(image->h, height);
  // At 1080 x 1920 this is (270, 1680), 240 px above the bottom edge and so the middle of the
  // square. Fractions of the size hit the same spot of the scene at 270 x 480.
  EXPECT_EQ(image->Pixel(width / 4, height * 7 / 8), 0xFFFF0000u) << "the square, bottom left";
  EXPECT_EQ(image->Pixel(width * 3 / 4, height / 4), 0xFF0000FFu) << "the camera's background";
}

INSTANTIATE_TEST_SUITE_P(Sizes, ScreenshotSizeTest,
                         ::testing::Values(SizeCase{1080, 1920}, SizeCase{270, 480}), tumblor::testing::CaseName());

TEST_F(HeadlessScreenshotTest, DefaultsToTheCanvasSize) {
  std::filesystem::create_directories(dir);
  ASSERT_TRUE(HeadlessScreenshot::Save(ctx, dir / "full.png"));
  std::optional<Picture> image = Load(dir / "full.png");
  ASSERT_TRUE(image);
  EXPECT_EQ(image->w, 1080);
  EXPECT_EQ(image->h, 1920);
  EXPECT_TRUE(ctx.GetLog().Lines().empty());
}

TEST_F(HeadlessScreenshotTest, FailuresReturnFalseWithOneErrorLine) {
  // The parent folders are left uncreated, so the file cannot be opened; the last check also shows
  // that Save does not create them.
  const std::filesystem::path unwritable = dir / "no" / "such" / "folder" / "shot.png";
  EXPECT_FALSE(HeadlessScreenshot::Save(ctx, unwritable));
  EXPECT_FALSE(HeadlessScreenshot::Save(ctx, dir / "empty.png", 0, 100));
  // Two failed saves, one line each. Asserted, as a loop over an empty log would pass without
  // checking anything.
  ASSERT_EQ(ctx.GetLog().Lines().size(), 2u);
  for (const Log::Line& line : ctx.GetLog().Lines()) {
    EXPECT_EQ(line.level, Log::Level::Error);
    EXPECT_TRUE(line.text.starts_with("Screenshot : ")) << line.text;
  }
  EXPECT_FALSE(std::filesystem::exists(unwritable));
}
