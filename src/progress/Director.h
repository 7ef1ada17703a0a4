#pragma once
// The scene hub: holds every screen of the scene, runs the game's start-up, and wraps the
// persisted counters of the meta layer. Counters live only in the settings store; every
// write is flushed at once, so every read sees the last write, across restarts too.
#include <string>

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Ref.h"

namespace tumblor {

class Director : public platform::Component {
 public:
  // The live Director, or nullptr. A new Director takes over only from a destroyed one.
  static Director* Instance();

  bool isSound = true;

  platform::Ref<platform::GameObject> menuBtn, closeBtn, TapToPlayScreen, collectScreen, RewardScreen, MenuScreen,
      QuestScreen, SpinScreen, restartScreen, rateUsScreen, recordScreen, gameoverScreen, StartFormScreen;
  std::string playArea;                              // the play-area template, by name
  platform::Ref<platform::GameObject> playAreaParent;  // where play areas are made

  // Settings keys of the counters, each equal to its field name.
  const std::string CompleteAllQuest = "CompleteAllQuest", Complete1SpinQuest = "Complete1SpinQuest",
                    Reach512Quest = "Reach512Quest", Merge250BlockQuest = "Merge250BlockQuest",
                    UseHammerQuest = "UseHammerQuest", Done_CompleteAllQuest = "Done_CompleteAllQuest",
                    Done_Complete1SpinQuest = "Done_Complete1SpinQuest", Done_Reach512Quest = "Done_Reach512Quest",
                    Done_Merge250BlockQuest = "Done_Merge250BlockQuest", Done_UseHammerQuest = "Done_UseHammerQuest",
                    SettingPower = "SettingPower", HammerPower = "HammerPower", R_8192 = "R_8192",
                    R_2048 = "R_2048", R_4096 = "R_4096", R_1024 = "R_1024", R_16384 = "R_16384";

  // Counter properties: read with no argument, write with one.
  int gs_CompleteAllQuest() const { return Read(CompleteAllQuest); }
  void gs_CompleteAllQuest(int v) { Write(CompleteAllQuest, v); }
  int gs_Complete1SpinQuest() const { return Read(Complete1SpinQuest); }
  void gs_Complete1SpinQuest(int v) { Write(Complete1SpinQuest, v); }
  int gs_Reach512Quest() const { return Read(Reach512Quest); }
  void gs_Reach512Quest(int v) { Write(Reach512Quest, v); }
  int gs_Merge250BlockQuest() const { return Read(Merge250BlockQuest); }
  void gs_Merge250BlockQuest(int v) { Write(Merge250BlockQuest, v); }
  int gs_UseHammerQuest() const { return Read(UseHammerQuest); }
  void gs_UseHammerQuest(int v) { Write(UseHammerQuest, v); }
  int gs_Done_CompleteAllQuest() const { return Read(Done_CompleteAllQuest); }
  void gs_Done_CompleteAllQuest(int v) { Write(Done_CompleteAllQuest, v); }
  int gs_Done_Complete1SpinQuest() const { return Read(Done_Complete1SpinQuest); }
  void gs_Done_Complete1SpinQuest(int v) { Write(Done_Complete1SpinQuest, v); }
  int gs_Done_Reach512Quest() const { return Read(Done_Reach512Quest); }
  void gs_Done_Reach512Quest(int v) { Write(Done_Reach512Quest, v); }
  int gs_Done_Merge250BlockQuest() const { return Read(Done_Merge250BlockQuest); }
  void gs_Done_Merge250BlockQuest(int v) { Write(Done_Merge250BlockQuest, v); }
  int gs_Done_UseHammerQuest() const { return Read(Done_UseHammerQuest); }
  void gs_Done_UseHammerQuest(int v) { Write(Done_UseHammerQuest, v); }
  int r_1024() const { return Read(R_1024); }
  void r_1024(int v) { Write(R_1024, v); }
  int r_2048() const { return Read(R_2048); }
  void r_2048(int v) { Write(R_2048, v); }
  int r_4096() const { return Read(R_4096); }
  void r_4096(int v) { Write(R_4096, v); }
  int r_8192() const { return Read(R_8192); }
  void r_8192(int v) { Write(R_8192, v); }
  int r_16384() const { return Read(R_16384); }
  void r_16384(int v) { Write(R_16384, v); }
  // The power stocks start at 2: a missing key is written with 2 on first read.
  int gs_HammerPower() const { return ReadStock(HammerPower); }
  void gs_HammerPower(int v);
  int gs_SettingPower() const { return ReadStock(SettingPower); }
  void gs_SettingPower(int v);

  void Awake() override;
  void Start() override;
  void OpenRewardScreen();
  void TapToPlay();
  void InitPlayService();
  // Makes a new play area from the template (start-up and the restart paths).
  platform::GameObject* InstantiatePlayArea();
  // Whether the stored "REWARDTIME" names today's date.
  bool IsRewardClaimedToday() const;

 private:
  int Read(const std::string& key) const;
  int ReadStock(const std::string& key) const;
  void Write(const std::string& key, int value);
};

}  // namespace tumblor
