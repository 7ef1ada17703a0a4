// Every button a thumb must hit is at least 44 CSS px on a side, on the pages of the phones a
// player holds upright, and turned on its side: the built game's driver walks every screen
// (scripts/tap_targets.txt) in a window of that page's size, and each dump's active buttons are
// measured in window pixels, which are the page's CSS pixels in the browser.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "DriverScript.h"
#include "TempDir.h"
#include "platform/Viewport.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

const fs::path kScripts = fs::path(__FILE__).parent_path() / "scripts";
constexpr float kThumbPixels = 44;
constexpr size_t kScreens = 18;

// The walk, in a window of the page's size (a headless run's window is the stored one), written
// beside the data folders the runs make in `dir`.
fs::path InWindow(const fs::path& dir, int width, int height) {
  fs::create_directories(dir / "scripts");
  const fs::path script = dir / "scripts" / ("tap_targets_" + std::to_string(width) + "x" + std::to_string(height) + ".txt");
  std::ofstream out(script);
  out << "set WindowWidth int " << width << "\nset WindowHeight int " << height << "\n"
      << std::ifstream(kScripts / "tap_targets.txt").rdbuf();
  return script;
}

TEST(TapTargets, EveryButtonOnEveryScreenIsAThumbWideOnAPhonesPage) {
  struct Page {
    int width, height;
  };
  const Page pages[] = {{360, 640}, {390, 844}, {412, 915}};
  tumblor::testing::TempDir dir("tumblor-tap-targets");
  for (const Page& page : pages) {
    const std::string size = std::to_string(page.width) + "x" + std::to_string(page.height);
    SCOPED_TRACE(size);
    tumblor::testing::ScriptRun run = tumblor::testing::RunDriverScript(InWindow(dir.Path(), page.width, page.height), dir.Path());
    ASSERT_EQ(run.exitCode, 0);
    ASSERT_EQ(run.dumps.size(), kScreens);
    const float pixelsPerUnit = platform::Viewport::Fit(page.width, page.height).Scale();
    for (size_t screen = 0; screen < run.dumps.size(); ++screen) {
      const json& rects = run.dumps[screen].at("rects");
      EXPECT_FALSE(rects.empty()) << "screen " << screen << " shows a button";
      for (const auto& [name, rect] : rects.items()) {
        const float side = std::min(rect.at("width").get<float>(), rect.at("height").get<float>()) * pixelsPerUnit;
        EXPECT_GE(side, kThumbPixels) << "screen " << screen << ": " << name << " is " << rect.at("width").get<float>() * pixelsPerUnit
                                      << " x " << rect.at("height").get<float>() * pixelsPerUnit << " px";
      }
    }
  }
}

}  // namespace
