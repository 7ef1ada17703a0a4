/*
 * Stores window geometry in the settings of a platform Context and reads it back, as text that a
 * failed check can print. The parts reach the settings either as hand-written WindowX, WindowY,
 * WindowWidth and WindowHeight keys or through StoredWindow::Keep, and Geometry and Size read
 * them. The last test runs the SDL loop on a temporary data folder, then opens a second Context on
 * that folder to see what the next start would find.
 */
#include "StoredWindow.h"

#include <gtest/gtest.h>

#include <string>
#include <variant>

#include "TempDir.h"
#include "platform/Context.h"

using namespace tumblor;

namespace {

std::string Show(const std::optional<SDL_Rect>& r) {
  if (!r) return "none";
  return std::to_string(r->x) + "," + std::to_string(r->y) + " " + std::to_string(r->w) + "x" + std::to_string(r->h);
}

int Warnings(platform::Context& ctx) {
  int n = 0;
  for (const auto& line : ctx.GetLog().Lines()) n += line.level == platform::Log::Level::Warning;
  return n;
}

}  // namespace

TEST(StoredWindow, ReadsTheGeometryThroughTheTableAndAnInvalidPartAsNoneOfItWithOneWarning) {
  using Value = std::variant<int, std::string>;
  struct Case {
    const char* name;
    Value x;
    Value width;
    const char* geometry;
    const char* size;
    int warnings;
  };
  // The size is judged apart from the place: an x of 1 << 20 (1048576) costs the geometry but
  // leaves 600x900 as the size, while a width of 20 costs both.
  const Case cases[] = {
      {"as left", 100, 600, "100,50 600x900", "600x900", 0},
      {"off to the left", -300, 600, "-300,50 600x900", "600x900", 0},
      {"a place stored as text", std::string("100"), 600, "none", "600x900", 1},
      {"a place far past any display", 1 << 20, 600, "none", "600x900", 1},
      {"too small to be chosen", 100, 20, "none", "none", 1},
      {"a size stored as text", 100, std::string("600"), "none", "none", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new Context for each case, since settings and log lines left by an earlier case would
    // change the warning count.
    platform::Context ctx;
    auto store = [&ctx](const char* key, const Value& value) {
      // The variant's type picks the setter, so "100" is stored as text and not as the number 100.
      if (auto* number = std::get_if<int>(&value)) ctx.Prefs().SetInt(key, *number);
      else ctx.Prefs().SetString(key, std::get<std::string>(value));
    };
    store("WindowX", c.x);
    store("WindowY", 50);
    store("WindowWidth", c.width);
    store("WindowHeight", 900);
    EXPECT_EQ(Show(StoredWindow::Geometry(ctx)), c.geometry);
    const std::optional<SDL_Point> size = StoredWindow::Size(ctx);
    EXPECT_EQ(size ? std::to_string(size->x) + "x" + std::to_string(size->y) : "none", c.size);
    EXPECT_EQ(Warnings(ctx), c.warnings) << "read twice, named once";
  }
}

TEST(StoredWindow, KeepsWholeGeometryOnly) {
  platform::Context ctx;
  EXPECT_EQ(Show(StoredWindow::Geometry(ctx)), "none");
  StoredWindow::Keep(ctx, {-40, 30, 500, 880});
  EXPECT_EQ(Show(StoredWindow::Geometry(ctx)), "-40,30 500x880");
  StoredWindow::Keep(ctx, {0, 0, 10, 10});  // a collapsed window is no choice of size
  EXPECT_EQ(Show(StoredWindow::Geometry(ctx)), "-40,30 500x880");
  // The other three keys remain. An absent part gives no warning, unlike one of the wrong type, so
  // the count below stays 0.
  ctx.Prefs().DeleteKey("WindowY");
  EXPECT_EQ(Show(StoredWindow::Geometry(ctx)), "none") << "a part of the geometry is none of it";
  EXPECT_EQ(Warnings(ctx), 0);
}

TEST(StoredWindow, TheWindowOpensAtTheGeometryThePlayerLeftAndKeepsItForTheNextStart) {
  tumblor::testing::TempDir temp("tumblor-geometry");
  {
    platform::Context::Options options;
    options.dataDir = temp.Path();
    options.assetDir = TUMBLOR_ASSET_DIR;
    platform::Context ctx(std::move(options));
    StoredWindow::Keep(ctx, {40, 30, 300, 700});
    platform::WindowOptions window{.renderer = platform::RendererChoice::Software};
    StoredWindow::Apply(ctx, window);
    // Without WindowX the geometry reads as none, so the 40,30 checked at the end has to be
    // written during Run.
    ctx.Prefs().DeleteKey("WindowX");  // what the window tells on its close stands again
    // Posted before Run, because nothing else in this test ends the loop.
    ctx.MainThread().Post([&ctx] { ctx.GetServices().Quit(); });
    EXPECT_EQ(platform::SdlApp().Run(ctx, window), 0);
    EXPECT_TRUE(ctx.GetLog().Contains("Window : 300x700 software"));
  }
  platform::Context::Options options;
  options.dataDir = temp.Path();
  platform::Context reopened(std::move(options));
  EXPECT_EQ(Show(StoredWindow::Geometry(reopened)), "40,30 300x700");
}
