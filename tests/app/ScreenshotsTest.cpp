// The committed screenshots in docs/screenshots/ are what the game draws: a few of their
// scripts run again and each picture must match its committed file within a small tolerance.
// A change of the look fails here until `make screenshots` has drawn the pictures anew.
#include <gtest/gtest.h>
#include <png.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "TempDir.h"

namespace {

namespace fs = std::filesystem;

// Absolute: the test runs the game from a folder of its own, and a build through a compiler
// cache may give __FILE__ relative to the build folder.
const fs::path kShots = fs::absolute(fs::path(__FILE__).parent_path().parent_path().parent_path() / "docs" / "screenshots");

struct Picture {
  int width = 0, height = 0;
  std::vector<std::uint8_t> rgb;
};

std::optional<Picture> Load(const fs::path& file) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, file.c_str())) return std::nullopt;
  image.format = PNG_FORMAT_RGB;
  Picture picture{static_cast<int>(image.width), static_cast<int>(image.height),
                  std::vector<std::uint8_t>(PNG_IMAGE_SIZE(image))};
  if (!png_image_finish_read(&image, nullptr, picture.rgb.data(), 0, nullptr)) return std::nullopt;
  return picture;
}

// Pixels whose largest channel difference is over `threshold`.
long DifferingPixels(const Picture& a, const Picture& b, int threshold) {
  long differing = 0;
  for (size_t i = 0; i + 2 < a.rgb.size(); i += 3) {
    int largest = 0;
    for (size_t c = 0; c < 3; ++c) largest = std::max(largest, std::abs(int(a.rgb[i + c]) - int(b.rgb[i + c])));
    differing += largest > threshold;
  }
  return differing;
}

}  // namespace

TEST(Screenshots, TheCommittedPicturesAreWhatTheGameDraws) {
  tumblor::testing::TempDir temp("tumblor-shots");
  for (const char* name : {"first-start", "board-midgame", "board-no-banner", "ad-card", "quests"}) {
    SCOPED_TRACE(name);
    const fs::path script = kShots / "scripts" / (std::string(name) + ".txt");
    const std::string command = "cd '" + temp.Path().string() + "' && '" + TUMBLOR_BINARY + "' --headless --script '" +
                                script.string() + "' --data-dir '" + (temp.Path() / name).string() + "' > /dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0);
    auto drawn = Load(temp.Path() / (std::string(name) + ".png"));
    auto committed = Load(kShots / (std::string(name) + ".png"));
    ASSERT_TRUE(drawn && committed);
    ASSERT_EQ(drawn->width, committed->width);
    ASSERT_EQ(drawn->height, committed->height);
    // Room for the odd edge pixel of a different rounding, none for a moved or recoloured part.
    const long allowed = static_cast<long>(drawn->width) * drawn->height / 1000;
    EXPECT_LE(DifferingPixels(*drawn, *committed, 24), allowed) << "run `make screenshots` after a change of the look";
  }
}
