#pragma once
// The moves every menu handler is made of: showing and hiding the Director's screens, putting
// the top panel back in its closed state, and replacing the live play area.
//
// One close rule for every screen the top panel's close button closes: closing goes back to
// where the screen was opened from. A screen a menu entry opened in the menu's place gives way
// to the menu again (the top panel stays open over it); anything else, the menu included,
// closes to the board with the top panel closed.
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
  // Opens `screen` in the menu's place; closing it brings the menu back. Opened with the menu
  // shut, it closes to the board.
  static void OpenFromMenu(const platform::Ref<platform::GameObject>& screen);
  // Hides `screen` and goes back to where it was opened from.
  static void Close(const platform::Ref<platform::GameObject>& screen);
  // Hides `screen` and goes to the board, wherever it was opened from: for a choice that
  // starts play.
  static void CloseToBoard(const platform::Ref<platform::GameObject>& screen);
  // `screen` is no longer the one a menu entry opened (it has closed some other way).
  static void Forget(const platform::Ref<platform::GameObject>& screen);
  static platform::GameObject* LivePlayArea(platform::Context& ctx);
  // Destroys the live play area, if any, and makes a new one from the Director's template.
  static void ReplacePlayArea(platform::Context& ctx);

 private:
  static void SetShown(const platform::Ref<platform::GameObject>& screen, bool shown);
  static bool ReturnsToMenu(const platform::Ref<platform::GameObject>& screen);
};

}  // namespace tumblor
