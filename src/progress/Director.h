#pragma once
// The scene hub: holds every screen of the scene, runs the game's start-up, and wraps the
// persisted counters of the meta layer. Counters live only in the settings store; every
// write is flushed at once, so every read sees the last write, across restarts too.
//
// The hub sits beside the ads and the play services, not above them: what it asks of them
// goes through hooks that the scene wires.
#include <functional>
#include <string>

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Ref.h"
#include "progress/EventManager.h"
#include "progress/StoredCounter.h"

namespace tumblor {

class Director : public platform::Component {
 public:
  // The live Director, or nullptr. A new Director takes over only from a destroyed one.
  static Director* Instance();

  bool isSound = true;

  platform::Ref<platform::GameObject> menuBtn, closeBtn, TapToPlayScreen, collectScreen, RewardScreen, MenuScreen,
      QuestScreen, SpinScreen, restartScreen, rateUsScreen, recordScreen, gameoverScreen, StartFormScreen;
  // The screen a menu entry opened last (ScreenSwitch), and whether it stands in the menu's
  // place: then it gives way to the menu again when it closes.
  platform::Ref<platform::GameObject> openedFromMenu;
  bool backToMenu = false;
  std::string playArea;                              // the play-area template, by name
  platform::Ref<platform::GameObject> playAreaParent;  // where play areas are made

  // Hooks the scene wires: the interstitial asked for once the cover is tapped away, and the
  // start of the play services. Unset, each does nothing.
  std::function<void()> tapToPlayAd, startPlayServices;

  // Counter properties: read with no argument, write with one.
  using K = StoredKeys;
  const StoredCounter gs_CompleteAllQuest{*this, K::CompleteAllQuest},
      gs_Complete1SpinQuest{*this, K::Complete1SpinQuest}, gs_Reach512Quest{*this, K::Reach512Quest},
      gs_Merge250BlockQuest{*this, K::Merge250BlockQuest}, gs_UseHammerQuest{*this, K::UseHammerQuest},
      gs_Done_CompleteAllQuest{*this, K::Done_CompleteAllQuest},
      gs_Done_Complete1SpinQuest{*this, K::Done_Complete1SpinQuest},
      gs_Done_Reach512Quest{*this, K::Done_Reach512Quest},
      gs_Done_Merge250BlockQuest{*this, K::Done_Merge250BlockQuest},
      gs_Done_UseHammerQuest{*this, K::Done_UseHammerQuest}, r_1024{*this, K::R_1024}, r_2048{*this, K::R_2048},
      r_4096{*this, K::R_4096}, r_8192{*this, K::R_8192}, r_16384{*this, K::R_16384};
  // The power stocks start at 2 (written on first read) and announce every write.
  const StoredCounter gs_HammerPower{*this, K::HammerPower, &EventManager::Invoke_HammerListener},
      gs_SettingPower{*this, K::SettingPower, &EventManager::Invoke_SettingListener};

  void Awake() override;
  void Start() override;
  void OpenRewardScreen();
  void TapToPlay();
  void InitPlayService();
  // Makes a new play area from the template (start-up and the restart paths).
  platform::GameObject* InstantiatePlayArea();
  // Whether the stored "REWARDTIME" names today's date.
  bool IsRewardClaimedToday() const;
};

}  // namespace tumblor
