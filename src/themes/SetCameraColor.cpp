#include "themes/SetCameraColor.h"

#include "platform/Camera.h"
#include "platform/Context.h"
#include "themes/ThemeController.h"
#include "themes/ThemePreset.h"

namespace tumblor {

void SetCameraColor::UpdateColor(const ThemePreset& theme) { Ctx().Global<platform::Camera>().background = theme.background; }

void SetCameraColor::Start() {
  auto& themes = ThemeController::Instance();
  UpdateColor(themes.CurrentTheme());
  // Bound to this component: the follower is dropped when it is destroyed.
  themes.ThemeChanged.Add(*this, [this](const ThemePreset& theme) { UpdateColor(theme); });
}

}  // namespace tumblor
