// The game-ending move's commit holds its game in the ranking queue: a kill before the end is
// shown (or before any answer) cannot lose it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <variant>

#include "GameHarness.h"
#include "TempDir.h"
#include "progress/Director.h"
#include "rules/GameRecord.h"

namespace {

// The stored game of replay_finished_game.txt: one drop into column 0 from its end.
std::string GameOneMoveFromItsEnd() {
  // The script is looked up beside this source file. If it cannot be opened, getline fails at once
  // and the function falls through to the empty string, which the test rejects before it builds
  // the game.
  std::ifstream script(std::filesystem::path(__FILE__).parent_path() / "scripts" / "replay_finished_game.txt");
  const std::string prefix = "set Tumblor_Tap(Clone) string ";
  for (std::string line; std::getline(script, line);)
    if (line.starts_with(prefix)) return line.substr(prefix.size());
  return "";
}

}  // namespace

TEST(RankingQueue, TheGameEndingMoveCommitsItsGameToTheQueueBeforeTheEndIsShown) {
  tumblor::testing::TempDir temp{"tumblor-ranking-queue"};
  const std::string stored = GameOneMoveFromItsEnd();
  ASSERT_FALSE(stored.empty());
  tumblor::testing::GameHarness game(
      [&](platform::Context& ctx) {
        ctx.Prefs().SetString("ServicesUrl", "http://127.0.0.1:9");  // nobody answers on loopback
        ctx.Prefs().SetInt("FirstGameHintDone", 1);
        ctx.Prefs().SetString("Tumblor_Tap(Clone)", stored);
      },
      temp.Path() / "data", 5);
  game.Frames(2);
  tumblor::Director::Instance()->RewardScreen->SetActive(false);
  tumblor::Director::Instance()->TapToPlay();
  game.Frames(1);
  // The default "[]" makes an absent key and a stored empty list look alike. The queue is thus
  // known to be empty here, and the entry found below must come from the drop.
  ASSERT_EQ(game.ctx->Prefs().GetString("ServicesQueue", "[]"), "[]");

  game.Drop(0);
  EXPECT_FALSE(game.Controller().IsGameOver()) << "the end is still to be shown";
  EXPECT_FALSE(game.ctx->Prefs().HasUnsaved()) << "the queue went to disk with the move";
  const auto queue = nlohmann::json::parse(game.ctx->Prefs().GetString("ServicesQueue"));
  ASSERT_EQ(queue.size(), 1u);
  // FromText answers with a variant, so the record alternative is asserted before std::get, which
  // would throw on the other one.
  const auto record = tumblor::rules::GameRecord::FromText(queue[0]["record"].get<std::string>());
  ASSERT_TRUE(std::holds_alternative<tumblor::rules::GameRecord>(record));
  // 106 stored moves and the drop above make 107: the queued record already includes the move that
  // ended the game.
  EXPECT_EQ(std::get<tumblor::rules::GameRecord>(record).moves.size(), 107u);
  EXPECT_EQ(queue[0]["gameId"].get<std::string>().size(), 36u);

  ASSERT_TRUE(game.Settle());
  EXPECT_TRUE(game.Controller().IsGameOver());
  // Settling brings the end on screen, and that must not add a second entry for the same game.
  EXPECT_EQ(nlohmann::json::parse(game.ctx->Prefs().GetString("ServicesQueue")).size(), 1u) << "queued once";
}
