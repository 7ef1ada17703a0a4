#pragma once
// What a merge of the main mode earns beyond the board: the persisted merge counters and
// records, "RankGlobal", the game's score, and now and then a coin shown with its effect.
namespace tumblor {

class GameController_Tumblor;
class NumberedBrick;

class MergeRewards {
 public:
  explicit MergeRewards(GameController_Tumblor& controller) : controller_(controller) {}
  MergeRewards(const MergeRewards&) = delete;
  MergeRewards& operator=(const MergeRewards&) = delete;

  // A group's target has just become `newNumber`.
  void Scored(int newNumber);
  // With the controller's coin probability: one coin, and the coin effect at `target`.
  void CoinChance(const NumberedBrick& target);

 private:
  void CountRecords(int newNumber);
  void PayCoin(const NumberedBrick& target);

  GameController_Tumblor& controller_;
};

}  // namespace tumblor
