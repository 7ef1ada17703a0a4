#pragma once
// The moves every menu handler is made of: showing and hiding the Director's screens, putting
// the top panel back in its closed state, and replacing the live play area.
#include "platform/GameObject.h"
#include "platform/Ref.h"

namespace platform {
class Context;
}

namespace tumblor {

class ScreenSwitch {
 public:
  // The live play area always carries this name; the restart paths find it by it.
  static constexpr const char* kLivePlayArea = "Tumblor_Tap(Clone)";

  // Unset references are skipped, so a scene without some screen still works.
  static void Show(const platform::Ref<platform::GameObject>& screen) { SetShown(screen, true); }
  static void Hide(const platform::Ref<platform::GameObject>& screen) { SetShown(screen, false); }
  // Menu button shown, close button hidden.
  static void CloseTopPanel();
  static platform::GameObject* LivePlayArea(platform::Context& ctx);
  // Destroys the live play area, if any, and makes a new one from the Director's template.
  static void ReplacePlayArea(platform::Context& ctx);

 private:
  static void SetShown(const platform::Ref<platform::GameObject>& screen, bool shown);
};

}  // namespace tumblor
