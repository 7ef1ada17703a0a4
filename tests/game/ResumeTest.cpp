// The main mode's game in progress: what each kind of turn stores, and which stored boards a
// start takes up again.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "Play.h"
#include "rules/Move.h"
#include "progress/UserProgress.h"

using namespace tumblor;
using tumblor::testing::Board;
using tumblor::testing::Play;

namespace {

constexpr const char* kGameId = "Tumblor_Tap(Clone)";

// A missing entry is read as the text "null", which parses to a JSON null, where an empty text
// would make the parser throw.
nlohmann::json Stored(Play& play) { return nlohmann::json::parse(play.game.ctx->Prefs().GetString(kGameId, "null")); }

int Errors(Play& play) {
  int errors = 0;
  for (const auto& line : play.game.ctx->GetLog().Lines()) errors += line.level == platform::Log::Level::Error;
  return errors;
}

// A stored board of 35 cells with a 4 at (0, 0) and an 8 at (1, 0).
std::vector<int> TwoBricks() {
  // Cells are stored column by column, seven to a column, so (x, y) is at index 7 * x + y: index 7
  // is (1, 0) and index 1 is (0, 1), right above the 4.
  std::vector<int> field(35, 0);
  field[0] = 4;
  field[7] = 8;
  return field;
}

TEST(Resume, EveryKindOfTurnStoresTheBoardTheNextNumberAndTheScore) {
  Play play;
  ASSERT_TRUE(play.DropNumber(0, 4));
  ASSERT_TRUE(play.DropNumber(0, 4));  // merges into an 8: score 8
  nlohmann::json stored = Stored(play);
  EXPECT_EQ(stored["field"][0], 8);
  EXPECT_EQ(stored["field"].size(), 35u);
  EXPECT_EQ(stored["boardScore"], 8);
  EXPECT_EQ(stored["nextBrick"], play.Controller().nextBrick->Number());

  play.Aim(2048);  // a start number bought before the first drop is part of the game
  EXPECT_EQ(Stored(play)["nextBrick"], 2048);

  // A power-up's turn is stored when it is played: the hammer's brick is gone from the stored
  // board before the strike is shown.
  auto& powers = play.Controller().Powers();
  ASSERT_TRUE(powers.Play(rules::Move::Hammer({0, 0}), [] { return true; }));
  EXPECT_EQ(Stored(play)["field"][0], 0);
  powers.HoldInput();
  powers.RemoveBrick({0, 0});
  powers.Settle([&powers] { powers.ReleaseInput(); });
  play.game.Frames(60);
  ASSERT_FALSE(play.Controller().IsBusy());
  EXPECT_EQ(Stored(play)["field"][0], 0);
}

TEST(Resume, AStartTakesUpAPlayableStoredBoardAndDropsAnyOtherWithOneErrorLine) {
  struct Case {
    const char* name;
    std::vector<int> field;
    int next;
    int boardScore;
    bool resumed;
  };
  std::vector<int> tooLong(1000, 0), tooShort(7, 0), notAPower = TwoBricks(), negative = TwoBricks(),
      past30Bits = TwoBricks(), largest = TwoBricks(), floating = TwoBricks();
  notAPower[1] = 12;
  floating[2] = 2;  // over the empty cell (0, 1)
  negative[1] = -4;
  past30Bits[1] = 1 << 31;
  largest[1] = 1 << 30;
  const Case cases[] = {
      {"playable", TwoBricks(), 16, 12, true},
      {"largest number", largest, 16, 12, true},
      {"1000 cells", tooLong, 16, 12, false},
      {"7 cells", tooShort, 16, 12, false},
      {"not a power of two", notAPower, 16, 12, false},
      {"negative", negative, 16, 12, false},
      {"past 30 bits", past30Bits, 16, 12, false},
      {"next brick 0", TwoBricks(), 0, 12, false},
      {"next brick 3", TwoBricks(), 3, 12, false},
      {"negative score", TwoBricks(), 16, -1, false},
      {"a floating brick", floating, 16, 12, false},
      // The stored best is 50: a board scoring past it would raise the best by itself.
      {"score above the best", TwoBricks(), 16, 51, false},
      {"score at the best", TwoBricks(), 16, 50, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    nlohmann::json state = {{"score", 30}, {"topScore", 50}, {"field", c.field}, {"nextBrick", c.next},
                            {"boardScore", c.boardScore}};
    Play play([&](platform::Context& ctx) { ctx.Prefs().SetString(kGameId, state.dump()); });
    auto& controller = play.Controller();
    EXPECT_EQ(controller.gameState->TopScore(), 50) << "the best is kept either way";
    if (c.resumed) {
      Board board = Play::BoardOf({{0, 0, 4}, {1, 0, 8}});
      board[0][1] = c.field[1];
      EXPECT_EQ(play.CurrentBoard(), board);
      EXPECT_EQ(controller.gameState->Score(), c.boardScore);
      EXPECT_EQ(controller.nextBrick->Number(), 16);
      EXPECT_EQ(controller.dummyBrick->Number(), 16);
      EXPECT_EQ(Errors(play), 0);
    } else {
      EXPECT_EQ(play.CurrentBoard(), Play::BoardOf({}));
      EXPECT_EQ(controller.gameState->Score(), 0);
      ASSERT_EQ(Errors(play), 1);
      EXPECT_EQ(play.LogCount(std::string(kGameId) + " : the stored board has "), 1);
    }
  }
}

}  // namespace
