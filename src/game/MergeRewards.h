#pragma once
// What a merge of the main mode earns beyond the board: the persisted merge counters and
// records, "RankGlobal", the game's score, and now and then a coin shown with its effect.
//
// A move's merges are counted and paid when the move is played, with its board, in one
// transaction (Count); the live score and the coin effect follow as the merges are shown.
#include <vector>

namespace tumblor {

class GameController_Tumblor;
class NumberedBrick;

class MergeRewards {
 public:
  explicit MergeRewards(GameController_Tumblor& controller) : controller_(controller) {}
  MergeRewards(const MergeRewards&) = delete;
  MergeRewards& operator=(const MergeRewards&) = delete;

  // Keeps what the merges of a move raise (counters, records, "RankGlobal") and, with the
  // controller's coin probability for each, a coin; answers per merge whether it paid one.
  std::vector<bool> Count(const std::vector<int>& upgrades);
  // A merge to `newNumber` is shown: the live score follows.
  void Scored(int newNumber);
  // The coin a shown merge paid: the counter tells it, and the coin effect plays at `target`.
  void ShowCoin(const NumberedBrick& target);

 private:
  void CountRecords(int newNumber);

  GameController_Tumblor& controller_;
};

}  // namespace tumblor
