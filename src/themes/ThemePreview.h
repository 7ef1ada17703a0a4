#pragma once
// One tile of the theme chooser: the theme's name, brick swatches in its colours on its field
// colour, what is still to pay (empty when owned) with the coin mark or, for a theme paid with
// ads, the ad mark and the word that names them, and check marks while it is the current
// theme. Redraws on every theme change and unlock.
#include <string>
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
  platform::Ref<platform::Text> title;  // the theme's name
  platform::Ref<platform::Text> price;
  platform::Ref<platform::Image> coins;  // shown with a price in coins
  platform::Ref<platform::Image> ads;
  // Names what an ads price counts, shown with the ad mark: the scene's word for one and for more.
  platform::Ref<platform::Text> adsUnit;
  std::string adsUnitOne, adsUnitMany;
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
