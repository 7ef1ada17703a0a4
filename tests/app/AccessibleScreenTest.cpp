#include "AccessibleScreen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "GameHarness.h"

using tumblor::AccessibleScreen;
using tumblor::testing::GameHarness;

namespace {

std::vector<std::string> Names(platform::Context& ctx) {
  std::vector<std::string> names;
  const nlohmann::json screen = AccessibleScreen::Describe(ctx);
  for (const auto& element : screen["elements"]) names.push_back(element["name"]);
  return names;
}

bool Has(const std::vector<std::string>& names, const std::string& name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

// Presses the element of that name as the page's mirror does, and lets a second pass.
void Press(GameHarness& game, const std::string& name) {
  const auto names = Names(*game.ctx);
  const auto at = std::find(names.begin(), names.end(), name);
  ASSERT_NE(at, names.end()) << name;
  ASSERT_TRUE(AccessibleScreen::Press(*game.ctx, static_cast<int>(at - names.begin())));
  game.Frames(60);
}

}  // namespace

// What the page's mirror lists is what a tap could reach now, named by its words (or, for an
// icon, by the scene's name for it), the repeated ones numbered; pressing one presses it.
TEST(AccessibleScreen, NamesWhatATapCouldReachAndPressesItAsATap) {
  GameHarness game;
  game.Frames(30);
  auto names = Names(*game.ctx);
  EXPECT_TRUE(Has(names, "CLAIM")) << ::testing::PrintToString(names);
  EXPECT_TRUE(Has(names, "Close"));
  EXPECT_FALSE(Has(names, "Menu")) << "the bar's menu is not on this screen";

  Press(game, "CLAIM");
  Press(game, "COLLECT");
  game.Frames(240);
  names = Names(*game.ctx);
  for (const char* name : {"Menu", "Column 1", "Column 5", "Hammer", "Swap"})
    EXPECT_TRUE(Has(names, name)) << name << " in " << ::testing::PrintToString(names);
  EXPECT_FALSE(Has(names, "CLAIM"));
  const auto screen = AccessibleScreen::Describe(*game.ctx);
  EXPECT_NE(screen["live"].get<std::string>().find("Score 0"), std::string::npos) << screen["live"];

  Press(game, "Menu");
  names = Names(*game.ctx);
  EXPECT_TRUE(Has(names, "\u2739  LUCKY WHEEL")) << ::testing::PrintToString(names);
  EXPECT_FALSE(Has(names, "Column 1")) << "the board is under the menu";
  EXPECT_FALSE(AccessibleScreen::Press(*game.ctx, static_cast<int>(names.size())));
}
