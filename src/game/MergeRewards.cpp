#include "game/MergeRewards.h"

#include "game/GameController_Tumblor.h"
#include "game/NumberedBrick.h"
#include "platform/Context.h"
#include "platform/Math.h"
#include "progress/Director.h"
#include "progress/StoredKeys.h"
#include "progress/UserProgress.h"

namespace tumblor {

using platform::SaturatingAdd;

// The counters are kept, not flushed: the move's store writes them with its board.
std::vector<bool> MergeRewards::Count(const std::vector<int>& upgrades) {
  auto& run = controller_.Ctx();
  std::vector<bool> coins;
  int paid = 0;
  for (int newNumber : upgrades) {
    CountRecords(newNumber);
    StoredKeys::Keep(run, StoredKeys::RankGlobal, SaturatingAdd(StoredKeys::ReadInt(run, StoredKeys::RankGlobal), newNumber));
    // The roll takes 1 itself now and then: a chance of 1 pays all the same.
    const float roll = run.Rng().Value();
    coins.push_back(roll < controller_.CoinProbability() || controller_.CoinProbability() >= 1);
    paid += coins.back() ? 1 : 0;
  }
  if (paid > 0) {
    auto& progress = UserProgress::Of(run);
    progress.KeepCoins(SaturatingAdd(progress.Coins(), paid));
  }
  return coins;
}

void MergeRewards::Scored(int newNumber) {
  auto& state = *controller_.gameState;
  state.SetScore(SaturatingAdd(state.Score(), newNumber));
}

// Only an exact number counts: a brick that jumps past one counts nothing for it.
void MergeRewards::CountRecords(int newNumber) {
  Director* director = Director::Instance();
  if (!director) return;
  director->gs_Merge250BlockQuest.Keep(SaturatingAdd(director->gs_Merge250BlockQuest(), 1));
  switch (newNumber) {
    case 512: director->gs_Reach512Quest.Keep(SaturatingAdd(director->gs_Reach512Quest(), 1)); break;
    case 1024: director->r_1024.Keep(SaturatingAdd(director->r_1024(), 1)); break;
    case 2048: director->r_2048.Keep(SaturatingAdd(director->r_2048(), 1)); break;
    case 4096: director->r_4096.Keep(SaturatingAdd(director->r_4096(), 1)); break;
    case 8192: director->r_8192.Keep(SaturatingAdd(director->r_8192(), 1)); break;
    case 16384: director->r_16384.Keep(SaturatingAdd(director->r_16384(), 1)); break;
    default: break;
  }
}

void MergeRewards::ShowCoin(const NumberedBrick& target) {
  UserProgress::Of(controller_.Ctx()).AnnounceProgress();
  controller_.ShowCoinEffect(target);
}

}  // namespace tumblor
