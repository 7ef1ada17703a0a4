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

// The counters a turn's merges raise are kept, not flushed: the turn's end stores them with its
// board in one transaction. A kill in between loses the turn's counts along with its board, so
// a turn played again from the stored board never counts its merges twice.
void MergeRewards::Scored(int newNumber) {
  CountRecords(newNumber);
  auto& run = controller_.Ctx();
  StoredKeys::Keep(run, StoredKeys::RankGlobal, SaturatingAdd(StoredKeys::ReadInt(run, StoredKeys::RankGlobal), newNumber));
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

void MergeRewards::CoinChance(const NumberedBrick& target) {
  if (controller_.Ctx().Rng().Value() < controller_.CoinProbability()) PayCoin(target);
}

void MergeRewards::PayCoin(const NumberedBrick& target) {
  auto& progress = UserProgress::Current();
  progress.SetCoins(SaturatingAdd(progress.Coins(), 1));
  auto& ctx = controller_.Ctx();
  platform::GameObject* effect = ctx.Instantiate("CoinVFX", controller_.fieldTransform->Parent());
  if (!effect) return;
  effect->Rect().SetWorldPosition(target.Rect().WorldPosition());
  ctx.Destroy(effect, 1.5f);
}

}  // namespace tumblor
