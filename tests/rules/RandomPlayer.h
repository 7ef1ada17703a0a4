#pragma once
// Plays the merge-drop rules with legal moves drawn from a seed of its own: drops into random
// columns that take the brick, and as a player with a few tools would, now and then a hammer on
// a random brick or a swap of two, until the game ends.
// The same style plays the same game on every build (std::mt19937_64 is the same everywhere
// and is used without a distribution). Shared by the rules' tests and the benchmark.
#include <cstdint>
#include <random>
#include <vector>

#include "rules/GameRules.h"

namespace tumblor::testing {

struct PlayStyle {
  std::uint64_t seed = 1;  // the game's seed; the player's choices come from it too
  int columns = 5;
  int rows = 7;
  std::int32_t startNumber = 0;  // 0: none chosen
  int hammers = 0;               // the hammers to use, in place of a drop every `toolEvery` turns
  int swaps = 0;                 // the swaps likewise, taking turns with the hammers
  int toolEvery = 20;
  int maxTurns = 1'000'000;      // stops there if the game has not ended
};

class RandomPlayer {
 public:
  static rules::GameRules Play(const PlayStyle& style) {
    rules::GameRules game(style.seed, style.columns, style.rows);
    if (style.startNumber != 0) game.ChooseStartNumber(style.startNumber);
    RandomPlayer player(style);
    for (int turn = 1; turn <= style.maxTurns && !game.IsOver(); ++turn) game.Apply(player.Choose(game, turn));
    return game;
  }

 private:
  explicit RandomPlayer(const PlayStyle& style)
      : random_(style.seed ^ 0x5EED5EED5EED5EEDull), hammers_(style.hammers), swaps_(style.swaps),
        toolEvery_(style.toolEvery) {}

  rules::Move Choose(const rules::GameRules& game, int turn) {
    const std::vector<Coords> bricks = Bricks(game.GetBoard());
    const bool toolTurn = toolEvery_ > 0 && turn % toolEvery_ == 0;
    if (toolTurn && hammers_ > 0 && hammers_ >= swaps_ && !bricks.empty()) {
      --hammers_;
      return rules::Move::Hammer(Pick(bricks));
    }
    if (toolTurn && swaps_ > 0 && bricks.size() >= 2) {
      --swaps_;
      const Coords first = Pick(bricks);
      Coords second = first;
      while (second == first) second = Pick(bricks);
      return rules::Move::Swap(first, second);
    }
    std::vector<int> open;
    for (int column = 0; column < game.GetBoard().Columns(); ++column)
      if (game.Check(game.DropInto(column)).empty()) open.push_back(column);
    // A game not over has a column that is not full, which always takes the brick.
    return game.DropInto(Pick(open));
  }

  static std::vector<Coords> Bricks(const rules::Board& board) {
    std::vector<Coords> bricks;
    for (int x = 0; x < board.Columns(); ++x)
      for (int y = 0; y < board.Rows(); ++y)
        if (board.At({x, y}) != 0) bricks.push_back({x, y});
    return bricks;
  }

  template <class T>
  T Pick(const std::vector<T>& items) {
    return items[random_() % items.size()];
  }

  std::mt19937_64 random_;
  int hammers_;
  int swaps_;
  int toolEvery_;
};

}  // namespace tumblor::testing
