// Every button a thumb must hit is at least 44 CSS px on a side, on the pages of the phones a
// player holds upright, and turned on its side: the built game's driver walks every screen
// (scripts/tap_targets.txt; on its side, the screens of the board that have a wide arrangement,
// scripts/tap_targets_landscape.txt) in a window of that page's size, and each dump's active buttons are
// measured in window pixels, which are the page's CSS pixels in the browser.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <initializer_list>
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
constexpr size_t kLandscapeScreens = 3;

// The walk, in a window of the page's size (a headless run's window is the stored one), the wide
// arrangement asked for if `wide`, written beside the data folders the runs make in `dir`.
fs::path InWindow(const fs::path& dir, const std::string& walk, int width, int height, bool wide) {
  fs::create_directories(dir / "scripts");
  const fs::path script = dir / "scripts" / (walk + "_" + std::to_string(width) + "x" + std::to_string(height) + ".txt");
  std::ofstream out(script);
  out << "set WindowWidth int " << width << "\nset WindowHeight int " << height << "\n"
      << (wide ? "set LandscapeLayout int 1\n" : "") << std::ifstream(kScripts / (walk + ".txt")).rdbuf();
  return script;
}

struct Page {
  int width, height;
};

// Runs the walk on each page and checks that it dumps `screens` screens, each with a button,
// every one a thumb wide.
void ExpectThumbWide(const std::string& walk, std::initializer_list<Page> pages, size_t screens,
                     platform::Viewport::Layouts layouts) {
  tumblor::testing::TempDir dir("tumblor-tap-targets");
  for (const Page& page : pages) {
    const std::string size = std::to_string(page.width) + "x" + std::to_string(page.height);
    SCOPED_TRACE(walk + " " + size);
    tumblor::testing::ScriptRun run = tumblor::testing::RunDriverScript(
        InWindow(dir.Path(), walk, page.width, page.height, layouts == platform::Viewport::Layouts::PortraitAndLandscape), dir.Path());
    ASSERT_EQ(run.exitCode, 0);
    ASSERT_EQ(run.dumps.size(), screens);
    const float pixelsPerUnit = platform::Viewport::Fit(page.width, page.height, layouts).Scale();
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

TEST(TapTargets, EveryButtonOnEveryScreenIsAThumbWideOnAPhonesPage) {
  ExpectThumbWide("tap_targets", {{360, 640}, {390, 844}, {412, 915}}, kScreens, platform::Viewport::Layouts::PortraitOnly);
}

// The wide canvas a page on its side takes where the scene has an arrangement for it.
TEST(TapTargets, EveryButtonOfTheWideBoardIsAThumbWideOnAPhoneOnItsSide) {
  ExpectThumbWide("tap_targets_landscape", {{844, 390}, {640, 360}}, kLandscapeScreens,
                  platform::Viewport::Layouts::PortraitAndLandscape);
}

// The whole walk on a phone on its side.
TEST(TapTargets, EveryButtonOfEveryWideScreenIsAThumbWideOnAPhoneOnItsSide) {
  ExpectThumbWide("tap_targets", {{844, 390}}, kScreens, platform::Viewport::Layouts::PortraitAndLandscape);
}

}  // namespace
