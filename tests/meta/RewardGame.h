#pragma once
// The game at play for the reward screens' tests: the local clock fixed, the screens reached
// through the menu, rewarded videos answered through the Google rewarded hook as its adapter
// would answer them, and the screens' texts read by path.
#include <string>
#include <string_view>

#include "ads/AD_GoogleRewardedAds.h"
#include "ads/AdRequestCounts.h"
#include "platform/Context.h"
#include "platform/Text.h"
#include "progress/UserProgress.h"
#include "ui/MenuGame.h"

namespace tumblor::testing {

class RewardGame : public MenuGame {
 public:
  explicit RewardGame(const char* now = "2024-05-01T10:00:00", std::function<void(platform::Context&)> prepare = {})
      : MenuGame([now, prepare](platform::Context& ctx) {
          ctx.Clock().Set(*platform::LocalDateTime::Parse(now));
          if (prepare) prepare(ctx);
        }) {}

  // Through the menu; a screen closed goes back to the menu, which then is open already.
  void Open(std::string_view menuButton) {
    if (!Shown("MenuScreen")) Press("Menu");
    Press(menuButton);
  }
  // The text of the active text object at `path`, or "<none>".
  std::string TextAt(std::string_view path) {
    platform::GameObject* object = Ctx().Find(path);
    auto* text = object ? object->GetComponent<platform::Text>() : nullptr;
    return text ? text->text : "<none>";
  }
  // The pending rewarded-video callback gets its answer; true if there was one.
  bool AnswerVideo(bool paid) {
    auto& pending = ads::AD_GoogleRewardedAds::Class().CompleteRewardAds;
    bool waiting = !pending.Empty();
    pending.Invoke(paid);
    pending.Clear();
    game.Frames(1);
    return waiting;
  }
  int RewardedRequests() { return Ctx().Global<ads::AdRequestCounts>().google.rewarded; }
  int Coins() { return UserProgress::Current().Coins(); }
};

}  // namespace tumblor::testing
