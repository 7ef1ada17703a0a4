#pragma once
// One tile of the theme chooser: brick swatches in the theme's colours on its field colour,
// what is still to pay (empty when owned), the ad mark for a theme paid with ads, and check
// marks while it is the current theme. Redraws on every theme change and unlock.
#include <vector>

#include "platform/Button.h"
#include "platform/CallbackList.h"
#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Text.h"
#include "themes/ThemePreset.h"

namespace tumblor {

class ThemePreview : public platform::Component {
 public:
  platform::Ref<platform::Button> button;
  std::vector<platform::Ref<platform::Image>> bricks;      // swatch i shows brick colour i
  std::vector<platform::Ref<platform::Image>> background;  // painted with the field colour
  platform::Ref<platform::Text> price;
  platform::Ref<platform::Image> ads;
  std::vector<platform::Ref<platform::GameObject>> checkMarks;

  // Starts with one subscriber that does nothing.
  platform::CallbackList<ThemePreview&> Click;

  ThemePreview();

  const ThemePreset& Theme() const { return theme; }
  void SetTheme(const ThemePreset& value);
  // Does nothing until the tile has a theme.
  void UpdateTheme();
  void OnThemeUpdate(const ThemePreset&) { UpdateTheme(); }
  void OnClick() { Click.Invoke(*this); }

  void Awake() override;
  void OnEnable() override { UpdateTheme(); }
  void Start() override { UpdateTheme(); }

 private:
  ThemePreset theme;
};

}  // namespace tumblor
