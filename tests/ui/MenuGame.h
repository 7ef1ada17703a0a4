#pragma once
// The whole game at play, reached the way a player gets there: the daily reward, which opens
// in place of the tap-to-play cover unless today's is already taken, closed with the top
// panel's close button, or else the cover tapped. Buttons are pressed by object name inside a
// frame, as a tap would press them.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "GameHarness.h"
#include "ads/AdNetworks.h"
#include "platform/Button.h"
#include "progress/Director.h"

namespace tumblor::testing {

class MenuGame {
 public:
  explicit MenuGame(std::function<void(platform::Context&)> prepare = {}) : game(std::move(prepare)) {
    game.Frames(2);
    Press(Shown("RewardScreen") ? "Close" : "TapToPlay");
    DismissAds();
  }

  // Every interstitial request puts the loading cover over the board for 2 seconds, and a
  // loaded interstitial then plays over everything: close both, as a player would.
  void DismissAds() {
    if (auto* simulator = ads::AdNetworks::Of(Ctx()).SimulatorIfAny()) simulator->CloseShowingAd();
    game.Frames(1);
    if (auto* cover = Ctx().Find("AdLoading")) cover->SetActive(false);
  }

  platform::Context& Ctx() { return *game.ctx; }
  Director& Hub() { return *Director::Instance(); }

  // Fails the test when no active object of that name carries a button.
  void Press(std::string_view name) {
    platform::GameObject* object = Ctx().Find(name);
    auto* button = object ? object->GetComponent<platform::Button>() : nullptr;
    if (!button) {
      ADD_FAILURE() << "no active button named " << name;
      return;
    }
    platform::Ref<platform::Button> target(button);
    Ctx().MainThread().Post([target] {
      if (target) target->Press();
    });
    game.Frames(1);
  }

  bool Shown(std::string_view name) { return Ctx().Find(name) != nullptr; }

  int CountShown(std::string_view name) {
    int n = 0;
    for (auto* object : Ctx().ActiveObjects()) n += object->Name() == name;
    return n;
  }

  // A full board in a checkerboard of 32 and 64 with the middle top cell free; a 2 dropped
  // there merges with nothing and ends the game.
  void EndGame() {
    for (int x = 0; x < 5; ++x)
      for (int y = 0; y < 7; ++y)
        if (x != 2 || y != 6) game.Controller().PlaceBrick({x, y}, (x + y) % 2 ? 32 : 64);
    game.Controller().selectedNumber(2);
    game.Drop(2);
    game.Settle();
  }

  GameHarness game;
};

}  // namespace tumblor::testing
