#pragma once
// Builds the reward screens the menu opens: the quests, the daily reward calendar and the
// reward wheel, each paying through the collect pop-up.
#include "platform/GameObject.h"
#include "scene/ScreenFactory.h"
#include "scene/UiFactory.h"

namespace tumblor {

class RewardScreens {
 public:
  RewardScreens(UiFactory& ui, ScreenFactory& screens) : ui_(ui), screens_(screens) {}

  platform::GameObject& Quests(platform::GameObject& root);
  platform::GameObject& DailyReward(platform::GameObject& root);
  platform::GameObject& Wheel(platform::GameObject& root);
  // The title of the quest in that row, as its row says it.
  static const char* QuestTitle(int row);

 private:
  // A dialog carrying the screen component `T`, paid through the collect pop-up.
  template <class T>
  T& PaidDialog(platform::GameObject& root, const char* name, const char* title, platform::Vec2 size);
  // A diamond and an amount side by side, centred on `centre`.
  void CoinAmount(platform::GameObject& parent, const std::string& name, int amount, platform::Vec2 centre,
                  float height);
  platform::GameObject& DayTile(platform::GameObject& card, int day, platform::Vec2 centre, platform::Vec2 size);
  platform::GameObject& ClaimPanel(platform::GameObject& screen, platform::GameObject*& itemList);
  platform::GameObject& WheelFace(platform::GameObject& card, platform::Vec2 centre, float radius);

  UiFactory& ui_;
  ScreenFactory& screens_;
};

}  // namespace tumblor
