/*
 * Checks the rectangle chosen for the game window at start from the last stored rectangle and the
 * usable areas of the known displays. One table of cases runs through WindowPlacement::Opening,
 * which is handed everything it needs, so no window is opened.
 */
#include "platform/sdl/WindowPlacement.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace platform;

namespace {

// SDL_Rect is a C struct without an equality operator, so both sides are compared as text, which
// also makes a failure readable.
std::string Show(const SDL_Rect& r) {
  return std::to_string(r.x) + "," + std::to_string(r.y) + " " + std::to_string(r.w) + "x" + std::to_string(r.h);
}

}  // namespace

TEST(WindowPlacement, OpensWhereThePlayerLeftItWhileThatStillShows) {
  const SDL_Rect laptop{0, 0, 1920, 1050}, portrait{0, 0, 1080, 1890}, side{1920, 0, 1280, 1000};
  struct Case {
    const char* name;
    std::vector<SDL_Rect> displays;
    std::optional<SDL_Rect> stored;
    SDL_Rect expected;
  };
  // For the laptop, 85 % of 1050 gives 892, 9/16 of that rounds to 502, and centring gives (1920 -
  // 502) / 2 = 709 and (1050 - 892) / 2 = 79.
  const Case cases[] = {
      // 85 % of the usable height, in the canvas's 9 : 16, centred.
      {"new, landscape display", {laptop}, {}, {709, 79, 502, 892}},
      {"new, portrait display", {portrait}, {}, {88, 142, 903, 1606}},
      {"new, narrow display: its width decides", {{0, 0, 400, 1920}}, {}, {0, 604, 400, 711}},
      {"as left", {laptop}, SDL_Rect{100, 50, 600, 900}, {100, 50, 600, 900}},
      {"as left on the second display", {laptop, side}, SDL_Rect{2400, 100, 500, 800}, {2400, 100, 500, 800}},
      {"half off its display stays", {laptop}, SDL_Rect{1500, 100, 600, 900}, {1500, 100, 600, 900}},
      {"display gone: its size, centred on the primary", {laptop}, SDL_Rect{2400, 100, 500, 800}, {710, 125, 500, 800}},
      {"larger than the display now: shrunk and pulled in", {laptop}, SDL_Rect{300, -20, 1200, 2100}, {300, 0, 600, 1050}},
      {"no display known: the system centres it", {}, SDL_Rect{10, 10, 600, 900},
       {int(SDL_WINDOWPOS_CENTERED), int(SDL_WINDOWPOS_CENTERED), 600, 900}},
      {"no display, nothing stored: half the canvas", {}, {},
       {int(SDL_WINDOWPOS_CENTERED), int(SDL_WINDOWPOS_CENTERED), 540, 960}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Show(WindowPlacement::Opening(c.stored, c.displays)), Show(c.expected));
  }
}
