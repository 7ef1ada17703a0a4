// The power-up scripts in scripts/, each run by the built game in its own data folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "DriverScript.h"
#include "TempDir.h"

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;
using Column = std::vector<int>;
using tumblor::testing::ScriptRun;

const fs::path kScripts = fs::path(__FILE__).parent_path() / "scripts";

// A column holds seven cells, index 0 at the bottom and 6 at the top, with 0 for an empty cell.
Column ColumnOf(const Json& dump, int x) { return dump["board"][x].get<Column>(); }
// One flag is enough: a turn is over only when none of the three is set.
bool Busy(const Json& dump) {
  const Json& flags = dump["flags"];
  return flags["isAnimating"] || flags["isFalling"] || flags["isWaitAnim"];
}
// rfind from position 0 can match only at the start, so this counts the log lines that begin with
// the prefix.
int Count(const Json& log, const std::string& prefix) {
  return static_cast<int>(std::count_if(log.begin(), log.end(), [&](const Json& line) {
    return line.get<std::string>().rfind(prefix, 0) == 0;
  }));
}

class PowerScripts : public ::testing::Test {
 protected:
  // With `dataOf`, in the data folder an earlier script of that name left behind.
  ScriptRun Run(const std::string& name, const std::string& dataOf = "") {
    ScriptRun result = tumblor::testing::RunDriverScript(kScripts / name, temp.Path(), "", dataOf);
    // EXPECT is used because ASSERT needs a function returning void; a failed run is reported here
    // by its script name and still handed back.
    EXPECT_EQ(result.exitCode, 0) << name;
    EXPECT_FALSE(result.dumps.empty()) << name;
    for (const Json& dump : result.dumps) EXPECT_TRUE(dump.is_object()) << name;
    return result;
  }
  // gtest builds the fixture anew for each test, so scripts share this folder only within one
  // test, which is what lets a second Run name the first one's data.
  tumblor::testing::TempDir temp{"tumblor-scripts"};
};

}  // namespace

TEST_F(PowerScripts, AHammerUnderA2_8_16ColumnBesideAn8EndsInOne32PaidFromTheStock) {
  const Json end = Run("hammer_2_8_16.txt").dump;
  EXPECT_EQ(ColumnOf(end, 0), (Column{32, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(ColumnOf(end, 1), Column(7, 0));
  // Each merge scores the brick it makes: 8 + 8 gives 16, then 16 + 16 gives 32, 48 in all.
  EXPECT_EQ(end["score"], 16 + 32);
  EXPECT_EQ(end["powers"]["hammer"], 1);
  EXPECT_EQ(end["settings"]["HammerPower"], 1);
  EXPECT_EQ(end["settings"]["UseHammerQuest"], 1);
  EXPECT_EQ(end["coins"], 0);
  EXPECT_FALSE(Busy(end));
  EXPECT_EQ(end["powers"]["HammerTap"], false);
  EXPECT_TRUE(end["errors"].empty());
}

TEST_F(PowerScripts, WithoutStockTheHammerCostsExactly100CoinsAndAt99BothToolsSaySoAndChangeNothing) {
  const Json paid = Run("hammer_100_coins.txt").dump;
  EXPECT_EQ(paid["coins"], 0);
  EXPECT_EQ(paid["powers"]["hammer"], 0);
  EXPECT_EQ(ColumnOf(paid, 2), (Column{8, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(paid["settings"]["UseHammerQuest"], 1);

  ScriptRun refused = Run("hammer_99_coins.txt");
  // The dumps are taken before any press, after the hammer press, after the swap press and after
  // the next drop, so fewer would put the indexes below out of range.
  ASSERT_EQ(refused.dumps.size(), 4u);
  const Json& before = refused.dumps[0];
  for (size_t press : {1u, 2u}) {
    SCOPED_TRACE(press == 1 ? "hammer" : "swap");
    const Json& afterPress = refused.dumps[press];
    EXPECT_EQ(afterPress["powers"]["HammerTap"], false);
    EXPECT_EQ(afterPress["powers"]["SettingTap"], false);
    EXPECT_EQ(afterPress["coins"], 99);
    EXPECT_EQ(afterPress["board"], before["board"]);
    EXPECT_EQ(afterPress["powers"]["boardColor"], before["powers"]["boardColor"]);
    EXPECT_EQ(afterPress["settings"]["HammerPower"], 0);
    EXPECT_EQ(afterPress["settings"]["SettingPower"], 0);
    const Json& active = afterPress["active"];
    EXPECT_EQ(std::find(active.begin(), active.end(), "PowerScreen"), active.end());
    // value returns the default when the toast has no text, while operator[] on a const object
    // needs the key to exist.
    EXPECT_EQ(afterPress["texts"].value("Toast/Bubble/Text", ""), "Not enough coins") << "the press is answered";
    // The log keeps earlier lines, so the count is 1 after the hammer press and 2 after the swap
    // press.
    EXPECT_EQ(Count(afterPress["log"], "Toast : Not enough coins"), static_cast<int>(press));
  }
  const Json& end = refused.dumps[3];
  EXPECT_NE(ColumnOf(end, 0)[0], 0) << "the next drop lands";
  EXPECT_EQ(end["coins"], 99);
  EXPECT_EQ(end["settings"].value("UseHammerQuest", 0), 0);
  EXPECT_FALSE(Busy(end));
}

// The price goes with the strike's turn: a quit before the strike is over neither refunds it nor
// undoes the strike.
TEST_F(PowerScripts, AHammerBoughtWithCoinsAndQuitDuringItsStrikeComesBackPaidAndStruck) {
  const Json quit = Run("hammer_coins_quit.txt").dump;
  // Precondition for the second run: had the 4 already gone, the quit would have come after the
  // strike and resuming would show nothing about it.
  ASSERT_EQ(ColumnOf(quit, 0)[0], 4) << "the window closed before the struck 4 was gone";
  const Json again = Run("hammer_coins_start_again.txt", "hammer_coins_quit.txt").dump;
  EXPECT_EQ(ColumnOf(again, 0), (Column{16, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(ColumnOf(again, 1), Column(7, 0));
  EXPECT_EQ(again["score"], 16);
  EXPECT_EQ(again["coins"], quit["coins"]);
  // 130 - 100 leaves 30, and 31 with the chain's coin; a refund would leave at least 130.
  EXPECT_LE(again["coins"], 31) << "100 of the 130 coins, and at most the chain's one coin back";
  EXPECT_EQ(again["settings"]["HammerPower"], 0);
  EXPECT_EQ(again["settings"]["UseHammerQuest"], 1);
  EXPECT_EQ(again["settings"]["Merge250BlockQuest"], 1);
  EXPECT_EQ(again["record"], quit["record"]) << "the record goes on from the hammer";
  EXPECT_NE(again["record"], "");
  EXPECT_TRUE(again["errors"].empty());
}

// Without the top-row flags recomputed, the struck top cell would read as full for good.
TEST_F(PowerScripts, AFullColumnThatLostItsTopBrickTakesTheNextDropAndTheOneAfter) {
  ScriptRun run = Run("hammer_full_column_top.txt");
  ASSERT_EQ(run.dumps.size(), 2u);
  // Aiming at cell 6 of column 0 shows that the column is open again before the drop is made.
  const Json& landing = run.dumps[0]["aiming"];
  EXPECT_EQ(landing["x"], 0);
  EXPECT_EQ(landing["y"], 6);
  EXPECT_EQ(landing["visible"], true);
  const Json& end = run.dump;
  Column column = ColumnOf(end, 0);
  // The six lower bricks alternate, so no two neighbours are equal and they must come through
  // unchanged; the dropped brick's value is left open.
  EXPECT_EQ((Column{column.begin(), column.begin() + 6}), (Column{64, 128, 64, 128, 64, 128}));
  EXPECT_NE(column[6], 0) << "the drop landed in the freed top cell";
  EXPECT_NE(ColumnOf(end, 1)[0], 0) << "the drop after it was taken";
  EXPECT_EQ(Count(end["log"], "OnDown : "), 2);
  EXPECT_EQ(Count(end["log"], "isFirst : "), 0);
  EXPECT_FALSE(end["flags"]["gameOver"]);
  EXPECT_FALSE(Busy(end));
}

TEST_F(PowerScripts, ASwapReleasesInputOnlyAfterTheChainOnTheFarSide) {
  ScriptRun run = Run("swap_far_side_chain.txt");
  const Json& end = run.dump;
  EXPECT_EQ(ColumnOf(end, 4), (Column{32, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(ColumnOf(end, 0), (Column{2, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(ColumnOf(end, 3), Column(7, 0));
  EXPECT_EQ(end["score"], 16 + 32);
  EXPECT_EQ(end["powers"]["swap"], 1);
  EXPECT_FALSE(Busy(end));

  // Counts the dumps between the two ends; with none of them the loop could pass without testing
  // the gap.
  int midChain = 0;
  for (const Json& dump : run.dumps) {
    // A 2 at the foot of column 0 marks the near side as finished; the far side is done once
    // column 4 matches its final state.
    bool exchanged = ColumnOf(dump, 0)[0] == 2;
    bool farChainDone = ColumnOf(dump, 4) == ColumnOf(end, 4);
    // Input must stay locked in every dump taken up to that point.
    if (!farChainDone) {
      EXPECT_TRUE(Busy(dump)) << "frame " << dump["frame"];
    }
    if (exchanged && !farChainDone) ++midChain;
  }
  EXPECT_GT(midChain, 0) << "some dump falls after the near side finished and before the far side did";
}

TEST_F(PowerScripts, TheFreeCoinsVideoPaysThroughThePopUpWithCoinsFlyingToTheCounter) {
  ScriptRun run = Run("video_coins.txt");
  ASSERT_EQ(run.dumps.size(), 2u);
  // Counts every active object of that name, so several flying coins add up while a screen shown
  // once gives 1.
  auto shown = [](const Json& dump, const std::string& name) {
    const Json& active = dump["active"];
    return static_cast<int>(std::count(active.begin(), active.end(), name));
  };
  const Json& paid = run.dumps[0];
  EXPECT_EQ(paid["coins"], 100);
  EXPECT_EQ(shown(paid, "collectScreen"), 1);
  EXPECT_EQ(shown(paid, "diamondCollect"), 1);
  EXPECT_EQ(paid["texts"].value("collectScreen/collectValue", ""), "100");
  EXPECT_GT(shown(paid, "FlyingCoin"), 0) << "coins on their way to the counter";
  const Json& after = run.dumps[1];
  EXPECT_EQ(after["coins"], 100) << "shown, not paid twice";
  EXPECT_EQ(shown(after, "collectScreen"), 0);
  EXPECT_EQ(shown(after, "FlyingCoin"), 0);
  EXPECT_TRUE(after["errors"].empty());
}
