#pragma once
// The theme chooser: one preview tile per catalogue theme, the play button for a theme the
// player owns and the unlock group for one they do not. A tap on a tile applies its theme to
// the whole game at once; a locked theme can be previewed but not kept, so closing the panel
// (or leaving the scene) brings back the last owned theme that was chosen.
//
//   Closed                   content hidden
//   Open, owned or free      play button shown
//   Open, locked (preview)   unlock group shown with the price; the game already wears it
//   Unlock completed         owned, without closing
#include <string>

#include "platform/GameObject.h"
#include "themes/MonetizeButton.h"
#include "themes/Panel.h"
#include "themes/ThemePreset.h"

namespace tumblor {

class ThemePreview;

class ThemePanel : public Panel {
 public:
  std::string tileTemplate;  // a ThemePreview template, by name
  platform::Ref<platform::GameObject> themePreviewParent;
  platform::Ref<platform::GameObject> playButton;
  platform::Ref<MonetizeButton> monetizeButton;
  ThemePreset lastAvailableTheme;

  void Show() override;
  void Hide() override;
  void UpdateButtons();
  void OnThemeClick(ThemePreview& tile);
  void OnPurchaseComplete();

  void OnDestroy() override;

 protected:
  void SetUp() override;

 private:
  void CreateTiles();
  // A locked theme found current at start (a stored id of a theme that became priced, say)
  // is not handed out: the first owned theme takes its place.
  void StartFromOwnedTheme();
};

}  // namespace tumblor
