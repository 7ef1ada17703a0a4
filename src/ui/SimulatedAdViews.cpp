#include "ui/SimulatedAdViews.h"

#include <cmath>
#include <limits>
#include <string>

#include "ads/AdNetworks.h"
#include "platform/Translator.h"
#include "platform/Context.h"
#include "platform/RectTransform.h"

namespace tumblor {

namespace {

const char* NetworkTitle(ads::AdNetwork network) {
  switch (network) {
    case ads::AdNetwork::Google: return "Google Mobile Ads";
    case ads::AdNetwork::Facebook: return "Audience Network";
    case ads::AdNetwork::Unity: break;
  }
  return "Unity Ads";
}

const char* FormatTitle(ads::AdFormat format) {
  return format == ads::AdFormat::Rewarded ? N_("rewarded video") : N_("interstitial");
}

std::string SecondsText(double secondsLeft) { return std::to_string(static_cast<int>(std::ceil(secondsLeft))) + " s"; }

void SetShown(const platform::Ref<platform::GameObject>& view, bool shown) {
  if (view && view->ActiveSelf() != shown) view->SetActive(shown);
}

// A banner docks at the foot of the screen: in a window taller than the canvas, below it.
float WindowFoot(const platform::Context& ctx) { return ctx.Window().WindowInCanvas().y; }

}  // namespace

void SimulatedAdViews::Update() {
  ads::AdSimulator* simulator = ads::AdNetworks::Of(Ctx()).SimulatorIfAny();
  auto showing = simulator ? simulator->ShowingAd() : std::nullopt;
  SetShown(card, showing.has_value());
  if (showing) {
    if (cardCaption)
      cardCaption->text = std::string(NetworkTitle(showing->network)) + " \u00B7 " +
                          platform::Translator::Text(FormatTitle(showing->format));
    if (cardSeconds) cardSeconds->text = SecondsText(showing->secondsLeft);
  }
  auto bannerHeight = simulator ? simulator->ShownBannerHeight() : std::nullopt;
  SetShown(banner, bannerHeight.has_value());
  if (bannerHeight && banner) {
    banner->Rect().sizeDelta.y = *bannerHeight;
    banner->Rect().anchoredPosition.y = WindowFoot(Ctx());
  }
}

bool SimulatedAdViews::NeedsUpdate() const {
  const ads::AdSimulator* simulator = ads::AdNetworks::Of(Ctx()).SimulatorIfAny();
  if (!simulator) return false;
  auto shown = [](const platform::Ref<platform::GameObject>& view) { return view && view->ActiveSelf(); };
  auto showing = simulator->ShowingAd();
  if (shown(card) != showing.has_value() || shown(banner) != simulator->ShownBannerHeight().has_value()) return true;
  if (shown(banner) && banner->Rect().anchoredPosition.y != WindowFoot(Ctx())) return true;
  return showing && cardSeconds && cardSeconds->text != SecondsText(showing->secondsLeft);
}

double SimulatedAdViews::SecondsToWork() const {
  const ads::AdSimulator* simulator = ads::AdNetworks::Of(Ctx()).SimulatorIfAny();
  auto showing = simulator ? simulator->ShowingAd() : std::nullopt;
  if (!showing || showing->secondsLeft <= 0) return std::numeric_limits<double>::infinity();
  // The card shows whole seconds, rounded up: the next change is when a whole second passes.
  return showing->secondsLeft - (std::ceil(showing->secondsLeft) - 1);
}

void SimulatedAdViews::Close() {
  if (ads::AdSimulator* simulator = ads::AdNetworks::Of(Ctx()).SimulatorIfAny()) simulator->CloseShowingAd();
}

}  // namespace tumblor
