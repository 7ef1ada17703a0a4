#pragma once
// The quest screen: five fixed one-time quests, each showing its progress as current/target
// and paying its coins once when its row is pressed at or past the target. Progress and the
// claimed marks are the Director's persisted counters; the screen keeps only the targets.
#include <cstdint>
#include <vector>

#include "meta/CollectPayout.h"
#include "progress/StoredCounter.h"
#include "platform/CallbackList.h"
#include "platform/Component.h"
#include "platform/GameObject.h"

namespace tumblor {

class Director;

class QuestScreen : public platform::Component {
 public:
  // The five rows in the order of the quests below; each carries a button and a child
  // "Score" with a text, and may carry a child "Done" shown once its quest is claimed and a
  // child "Claim" shown while it is finished and waits for its claim.
  std::vector<platform::Ref<platform::GameObject>> quest;
  CollectPayout payout;
  // With the row of a quest whose reward has just been paid.
  platform::CallbackList<int> Claimed;

  const std::int32_t CompleteAllQuest_score = 4;
  const std::int32_t Complete1SpinQuest_score = 4;
  const std::int32_t Reach512Quest_score = 1;
  const std::int32_t Merge250BlockQuest_score = 300;
  const std::int32_t UseHammerQuest_score = 1;

  void OnEnable() override;
  void ResetScore();
  void ResetInteractable();

  void CompleteAllQuest();
  void Complete1SpinQuest();
  void Reach512Quest();
  void Merge250BlockQuest();
  void UseHammerQuest();

  // The coins a quest pays: 250 for the all-quests quest (row 0), 55 for each other one.
  static std::int32_t RewardOf(int row) { return row == 0 ? 250 : 55; }

 private:
  struct Quest {
    std::int32_t target;
    const StoredCounter Director::*progress;
    const StoredCounter Director::*claimed;
  };
  Quest QuestAt(int row) const;
  void Claim(int row);
};

}  // namespace tumblor
