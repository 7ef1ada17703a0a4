#pragma once
// What the ad slots show where no ad network exists (the desktop and the browser, whose ad
// networks are the simulated ones): house ads, the game's own themes and modes one after
// another (HouseAds). A shown interstitial or rewarded ad is a full-screen card naming the
// offer, with a preview board in its colours, where to find it, its remaining seconds and a
// close button (closing early pays nothing); a rewarded one is a showcase whose board moves
// twice a second. A shown banner is a strip of its height along the window's bottom edge,
// which lies below the canvas in a taller window, with the offer's bricks and name. Lives on
// an object that stays active; the views and their words are set in the scene.
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Text.h"
#include "ui/HouseAds.h"

namespace tumblor {

class SimulatedAdViews : public platform::Component {
 public:
  // The scene's words: what an offer is, where it is found, and the seconds' wording.
  struct Words {
    std::string themeKind, modeKind;    // over the offer's name on the card
    std::string themeWhere, modeWhere;  // under the preview, and after the name on the banner
    std::string interstitialSeconds;    // with "{seconds}" for the seconds left
    std::string rewardedSeconds;
    std::string rewardedNote;           // under the seconds of a rewarded showcase only
  };
  Words words;
  platform::Ref<platform::GameObject> card;
  platform::Ref<platform::Text> cardKind;
  platform::Ref<platform::Text> cardName;
  platform::Ref<platform::Text> cardWhere;
  platform::Ref<platform::Text> cardSeconds;
  platform::Ref<platform::Text> cardNote;
  platform::Ref<platform::Image> previewField;
  // The preview board's cells, row by row from the bottom, kPreviewColumns to a row.
  std::vector<platform::Ref<platform::Image>> previewCells;
  platform::Ref<platform::GameObject> banner;
  platform::Ref<platform::Text> bannerText;
  std::vector<platform::Ref<platform::Image>> bannerBricks;

  static constexpr int kPreviewColumns = 5, kPreviewRows = 3;

  void Update() override;
  // While the views do not show the simulated networks' state; they wait meanwhile for the
  // card's seconds (and a showcase's next step) to tick.
  bool NeedsUpdate() const override;
  double SecondsToWork() const override;
  // The card's close button.
  void Close();

 private:
  void ShowCard(bool rewarded, double secondsLeft);
  void ShowBanner(float height);
  void PaintPreview(int step);

  int offersShown_ = 0;  // cards and banners so far: the next offer is the one after
  HouseAdOffer cardOffer_, bannerOffer_;
  int drawnStep_ = -1;  // the showcase step the preview shows
};

}  // namespace tumblor
