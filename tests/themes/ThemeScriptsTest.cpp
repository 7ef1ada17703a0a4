// The theme chooser as a player meets it: scripts in scripts/ open it from the menu of the
// built game, preview and unlock themes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PurchaseProgress.h"
#include "ScriptFixture.h"

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;
using tumblor::testing::ScriptRun;
using tumblor::testing::VideosWatched;

// Built from this source file's own path, so the scripts are found whatever the working directory
// is.
const fs::path kScripts = fs::path(__FILE__).parent_path() / "scripts";
// The dump's texts are keyed by full object path. The trailing slash lets a tile name and its
// child be appended directly.
const std::string kTiles = "ThemePanel/Content/Card/Tiles/";

// What a tile displays. The price is what is still owed, so it drops from "3" to "2" after one
// paid video and is empty once nothing is owed. The ads flag marks a price counted in videos, and
// check marks the current theme, even one that is only previewed. The tests fill these fields by
// position, so their order matters.
struct Tile {
  std::string price;
  bool ads;
  bool check;
  bool operator==(const Tile&) const = default;
};

// Keeps the order of the dump, which the tests rely on when they index: 1 is Lagoon and 2 is
// Bubblegum. A value of the wrong JSON type throws in the conversion and fails the test.
std::vector<Tile> Tiles(const Json& theme) {
  std::vector<Tile> tiles;
  for (const Json& tile : theme["tiles"]) tiles.push_back({tile["price"], tile["ads"], tile["check"]});
  return tiles;
}

// The progress is stored as JSON text inside the JSON dump, hence the second parse. The result is
// a copy because the parsed document is a temporary.
std::string StoredTheme(const Json& dump) {
  return Json::parse(dump["settings"]["UserProgress"].get<std::string>())["currentThemeId"];
}

class ThemeScripts : public tumblor::testing::ScriptFixture {
 protected:
  ThemeScripts() : ScriptFixture(kScripts) {}
};

TEST_F(ThemeScripts, AFreshInstallListsPricesAndChecksTheFirstTheme) {
  ScriptRun run = Run("theme_fresh.txt", 1);
  // Asserted rather than expected, since the lines below index the dumps and would read past the
  // end of a short list.
  ASSERT_EQ(run.dumps.size(), 1u);
  const Json& theme = run.dumps[0]["theme"];
  EXPECT_EQ(theme["current"], "Sunny");
  EXPECT_EQ(theme["panelOpen"], true);
  // The last tile has neither a price nor a check: it is free to use but not the current one.
  EXPECT_EQ(Tiles(theme), (std::vector<Tile>{{"", false, true}, {"500", false, false}, {"3", true, false},
                                             {"", false, false}}));
  EXPECT_EQ(theme["play"], true);
  EXPECT_EQ(theme["unlock"], false);
  // Each tile says which theme it is, and a price in videos says it counts videos.
  const Json& texts = run.dumps[0]["texts"];
  // A missing text reads as empty here, so it shows up as a mismatch instead of an exception.
  for (const char* name : {"Sunny", "Lagoon", "Bubblegum", "Contrast"})
    EXPECT_EQ(texts.value(kTiles + name + "/Name", ""), name);
  EXPECT_EQ(texts.value(kTiles + "Bubblegum/AdsUnit", ""), "VIDEOS");
  EXPECT_FALSE(texts.contains(kTiles + "Lagoon/AdsUnit")) << "a price in coins has the coin mark instead";
}

TEST_F(ThemeScripts, APreviewWithTooFewCoinsRecoloursAndClosingRestoresTheOwnedTheme) {
  ScriptRun run = Run("theme_preview.txt", 2);
  ASSERT_EQ(run.dumps.size(), 2u);
  const Json& preview = run.dumps[0]["theme"];
  EXPECT_EQ(preview["current"], "Lagoon");
  EXPECT_EQ(preview["camera"], "#E6F8F8FF") << "the camera wears Lagoon's background";
  EXPECT_EQ(preview["unlock"], true);
  EXPECT_EQ(preview["play"], false);
  // The check has moved to the previewed theme while its price still stands, so a check does not
  // mean owned.
  EXPECT_EQ(Tiles(preview)[1], (Tile{"500", false, true}));
  const Json& closed = run.dumps[1]["theme"];
  EXPECT_EQ(closed["current"], "Sunny");
  EXPECT_EQ(closed["camera"], "#FFF4E0FF");
  EXPECT_EQ(closed["panelOpen"], false);
  EXPECT_EQ(StoredTheme(run.dumps[1]), "Sunny");
}

TEST_F(ThemeScripts, EnoughCoinsUnlockAThemeThatStaysAfterARestart) {
  ScriptRun run = Run("theme_unlock.txt", 2);
  ASSERT_EQ(run.dumps.size(), 2u);
  const Json& unlocked = run.dumps[0];
  // What remains after the price of 500 has been taken.
  EXPECT_EQ(unlocked["coins"], 100);
  EXPECT_EQ(unlocked["theme"]["play"], true);
  EXPECT_EQ(unlocked["theme"]["unlock"], false);
  EXPECT_EQ(Tiles(unlocked["theme"])[1], (Tile{"", false, true}));
  EXPECT_EQ(StoredTheme(run.dumps[1]), "Lagoon");

  // The restart opens the data the unlock left.
  fs::copy(DataOf("theme_unlock.txt"), DataOf("theme_after_restart.txt"), fs::copy_options::recursive);
  // Each script works on its own data directory, so the copy has to be in place before this run
  // starts. The copy does not overwrite, so the target must not already hold the same files.
  ScriptRun restart = Run("theme_after_restart.txt", 1);
  ASSERT_EQ(restart.dumps.size(), 1u);
  EXPECT_EQ(restart.dumps[0]["theme"]["current"], "Lagoon");
  EXPECT_EQ(restart.dumps[0]["theme"]["camera"], "#E6F8F8FF");
  // The same balance as before the restart: loading an owned theme charges nothing.
  EXPECT_EQ(restart.dumps[0]["coins"], 100);
}

TEST_F(ThemeScripts, AVideoPricedThemeUnlocksOnItsThirdPaidVideoAndStaysAfterARestart) {
  ScriptRun run = Run("theme_videos.txt", 5);
  ASSERT_EQ(run.dumps.size(), 5u);
  const char* kProgress = "ThemePanel/Content/Card/ThemeUnlockGroup/ThemeWatchVideo/Progress";
  // One row for each of the first four dumps, in script order. Progress counts up while the tile's
  // price counts down: after one video the button says 1/3 and the tile says 2. The row for a
  // video closed early repeats the row before it, because such a video pays nothing.
  struct Step {
    const char* name;
    int watched;
    std::string progress;  // on the watch button, "" once it is gone
    Tile tile;
    bool play;
  };
  const Step steps[] = {
      {"tried on", 0, "0/3", {"3", true, true}, false},
      {"one video", 1, "1/3", {"2", true, true}, false},
      {"closed early", 1, "1/3", {"2", true, true}, false},
      {"three videos", 3, "", {"", false, true}, true},
  };
  // Bounded by the four steps, not the five dumps; the fifth is read after the loop.
  for (size_t i = 0; i < std::size(steps); ++i) {
    SCOPED_TRACE(steps[i].name);
    const Json& dump = run.dumps[i];
    EXPECT_EQ(dump["theme"]["current"], "Bubblegum");
    EXPECT_EQ(dump["theme"]["panelOpen"], true) << "watching never closes the chooser";
    EXPECT_EQ(VideosWatched(dump, "Bubblegum"), steps[i].watched);
    EXPECT_EQ(dump["texts"].value(kProgress, ""), steps[i].progress);
    EXPECT_EQ(Tiles(dump["theme"])[2], steps[i].tile);
    EXPECT_EQ(dump["theme"]["play"], steps[i].play);
    // The play button and the unlock group replace each other, so exactly one is up at every step.
    EXPECT_EQ(dump["theme"]["unlock"], !steps[i].play);
  }
  EXPECT_EQ(StoredTheme(run.dumps[4]), "Bubblegum") << "PLAY keeps it";

  fs::copy(DataOf("theme_videos.txt"), DataOf("theme_videos_restart.txt"), fs::copy_options::recursive);
  ScriptRun restart = Run("theme_videos_restart.txt", 1);
  ASSERT_EQ(restart.dumps.size(), 1u);
  EXPECT_EQ(restart.dumps[0]["theme"]["current"], "Bubblegum");
  // No price and no videos mark after the restart: the unlock itself was saved, not just the
  // choice of theme.
  EXPECT_EQ(Tiles(restart.dumps[0]["theme"])[2], (Tile{"", false, true}));
  EXPECT_EQ(restart.dumps[0]["theme"]["play"], true);
}

TEST_F(ThemeScripts, ALockedThemesSignShowsItsPriceAndATapOnItKeepsTheChooserAndTheTryOn) {
  ScriptRun run = Run("theme_locked_tap.txt", 1);
  ASSERT_EQ(run.dumps.size(), 1u);
  const Json& dump = run.dumps[0];
  const std::string sign = "ThemePanel/Content/Card/ThemeUnlockGroup/ThemeLocked/";
  EXPECT_EQ(dump["texts"].value(sign + "Amount", ""), "500") << "the price stays in sight";
  EXPECT_EQ(dump["texts"].value(sign + "Caption", ""), "NOT ENOUGH COINS");
  // The script's tap at (540, 320) must land on the locked sign.
  const Json& locked = dump["rects"]["ThemeLocked"];
  // These four checks prove that the point lies inside the sign, edges included. Without them a
  // layout change could move the sign away from the tap, and the checks on the panel and theme
  // could pass without testing it.
  EXPECT_LE(locked["x"].get<double>(), 540);
  EXPECT_GE(locked["x"].get<double>() + locked["width"].get<double>(), 540);
  EXPECT_LE(locked["y"].get<double>(), 320);
  EXPECT_GE(locked["y"].get<double>() + locked["height"].get<double>(), 320);
  EXPECT_EQ(dump["theme"]["panelOpen"], true);
  EXPECT_EQ(dump["theme"]["current"], "Lagoon");
  EXPECT_EQ(dump["texts"].value("Toast/Bubble/Text", ""), "Not enough coins");
  // With no coins against a price of 500, the tap can only end in the message; it takes nothing.
  EXPECT_EQ(dump["coins"], 0);
}

}  // namespace
