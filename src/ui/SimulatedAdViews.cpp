/*
 * Keeps the card and the banner in step with what the ad simulator reports. Update switches the
 * two views on or off, picks a house ad for one that has just appeared, and fills in its texts and
 * colours. Each view's own active flag remembers whether it was up before, so an offer stays the
 * same while its view stays up. NeedsUpdate makes the same comparison without changing anything,
 * and SecondsToWork tells how long until the card next looks different.
 */
#include "ui/SimulatedAdViews.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "ads/AdNetworks.h"
#include "platform/Context.h"
#include "platform/RectTransform.h"
#include "platform/Translator.h"

namespace tumblor {

namespace {

// A showcase moves its board this many times a second.
constexpr double kStepsPerSecond = 2;

// The whole seconds left, for the card's "{seconds}".
platform::Translator::Values SecondsValues(double secondsLeft) {
  // Rounded up, so 4.2 seconds read as 5, and 0 appears only once no time is left.
  return {{"seconds", std::to_string(static_cast<int>(std::ceil(secondsLeft)))}};
}

// Counts down with the time: 2.3 seconds left give ceil(4.6) = 5, and at 2.0 the step becomes 4.
int StepAt(double secondsLeft) { return static_cast<int>(std::ceil(secondsLeft * kStepsPerSecond)); }

// An unset view is skipped, and one already in the wanted state is not switched again.
void SetShown(const platform::Ref<platform::GameObject>& view, bool shown) {
  if (view && view->ActiveSelf() != shown) view->SetActive(shown);
}

void SetText(const platform::Ref<platform::Text>& text, const std::string& value) {
  if (text && text->text != value) text->text = value;
}

// How many bricks stand in a column of the preview at a step: a small heap that rolls along.
int HeapHeight(int column, int step, int rows) {
  constexpr int kHeap[] = {3, 2, 1, 0, 1};
  // As the step falls by one, each column takes its left neighbour's height: step 5 gives 3 2 1 0
  // 1, step 4 gives 1 3 2 1 0. The sum must not be negative, as % would keep the sign.
  return std::min(rows, kHeap[(column + step) % 5]);
}

// A banner docks at the foot of the screen: in a window taller than the canvas, below it.
float WindowFoot(const platform::Context& ctx) { return ctx.Window().WindowInCanvas().y; }

}  // namespace

void SimulatedAdViews::Update() {
  ads::AdSimulator* simulator = ads::AdNetworks::Of(Ctx()).SimulatorIfAny();
  auto showing = simulator ? simulator->ShowingAd() : std::nullopt;
  // Read before SetShown overwrites the flag; it tells a new card from one already up.
  const bool cardWasShown = card && card->ActiveSelf();
  SetShown(card, showing.has_value());
  if (showing) {
    if (!cardWasShown) {
      cardOffer_ = HouseAds::Pick(Ctx(), offersShown_++);
      // No real step is -1, so the new offer's board gets painted. Otherwise an interstitial after
      // another, both at step 0, would keep the old colours.
      drawnStep_ = -1;
    }
    ShowCard(showing->format == ads::AdFormat::Rewarded, showing->secondsLeft);
  }
  auto bannerHeight = simulator ? simulator->ShownBannerHeight() : std::nullopt;
  const bool bannerWasShown = banner && banner->ActiveSelf();
  SetShown(banner, bannerHeight.has_value());
  // ShowBanner uses the banner unchecked, so it must be set here.
  if (bannerHeight && banner) {
    if (!bannerWasShown) bannerOffer_ = HouseAds::Pick(Ctx(), offersShown_++);
    ShowBanner(*bannerHeight);
  }
}

void SimulatedAdViews::ShowCard(bool rewarded, double secondsLeft) {
  const bool theme = cardOffer_.kind == HouseAdOffer::Kind::Theme;
  SetText(cardKind, theme ? words.themeKind : words.modeKind);
  SetText(cardName, cardOffer_.name);
  SetText(cardWhere, theme ? words.themeWhere : words.modeWhere);
  SetText(cardSeconds, rewarded ? words.rewardedSeconds : words.interstitialSeconds);
  if (cardSeconds) cardSeconds->values = SecondsValues(secondsLeft);
  SetText(cardNote, rewarded ? words.rewardedNote : "");
  // An interstitial shows the offer still; a showcase rolls it along.
  const int step = rewarded ? StepAt(secondsLeft) : 0;
  // The seconds are refreshed on each call, the cells only when the step has changed.
  if (step != drawnStep_) PaintPreview(step);
}

void SimulatedAdViews::PaintPreview(int step) {
  drawnStep_ = step;
  if (previewField) previewField->color = cardOffer_.field;
  const auto& bricks = cardOffer_.bricks;
  for (size_t i = 0; i < previewCells.size(); ++i) {
    platform::Image* cell = previewCells[i].Get();
    if (!cell) continue;
    // Cell 7 is column 2 of row 1, counting both from 0.
    const int column = static_cast<int>(i) % kPreviewColumns, row = static_cast<int>(i) / kPreviewColumns;
    // An offer without brick colours leaves the board empty, which also keeps the modulo below
    // from dividing by zero.
    const bool filled = row < HeapHeight(column, step, kPreviewRows) && !bricks.empty();
    cell->color = filled ? bricks[static_cast<size_t>(column + row + step) % bricks.size()]
                         : cardOffer_.field.WithAlpha(0);
  }
}

void SimulatedAdViews::ShowBanner(float height) {
  banner->Rect().sizeDelta.y = height;
  // Set again on each Update, so the strip follows a resized window.
  banner->Rect().anchoredPosition.y = WindowFoot(Ctx());
  const bool theme = bannerOffer_.kind == HouseAdOffer::Kind::Theme;
  // Composed here, so each part is translated on its own.
  SetText(bannerText, platform::Translator::Text(bannerOffer_.name) + "  \u00B7  " +
                          platform::Translator::Text(theme ? words.themeWhere : words.modeWhere));
  // Colours repeat when there are more bricks than colours: with three, brick 4 takes colour 1.
  for (size_t i = 0; i < bannerBricks.size(); ++i)
    if (platform::Image* brick = bannerBricks[i].Get(); brick && !bannerOffer_.bricks.empty())
      brick->color = bannerOffer_.bricks[i % bannerOffer_.bricks.size()];
}

bool SimulatedAdViews::NeedsUpdate() const {
  const ads::AdSimulator* simulator = ads::AdNetworks::Of(Ctx()).SimulatorIfAny();
  if (!simulator) return false;
  auto shown = [](const platform::Ref<platform::GameObject>& view) { return view && view->ActiveSelf(); };
  auto showing = simulator->ShowingAd();
  if (shown(card) != showing.has_value() || shown(banner) != simulator->ShownBannerHeight().has_value()) return true;
  // Exact comparison works because ShowBanner stored this same value.
  if (shown(banner) && banner->Rect().anchoredPosition.y != WindowFoot(Ctx())) return true;
  if (!showing) return false;
  const bool rewarded = showing->format == ads::AdFormat::Rewarded;
  if (rewarded && StepAt(showing->secondsLeft) != drawnStep_) return true;
  return cardSeconds && cardSeconds->values != SecondsValues(showing->secondsLeft);
}

double SimulatedAdViews::SecondsToWork() const {
  const ads::AdSimulator* simulator = ads::AdNetworks::Of(Ctx()).SimulatorIfAny();
  auto showing = simulator ? simulator->ShowingAd() : std::nullopt;
  if (!showing || showing->secondsLeft <= 0) return std::numeric_limits<double>::infinity();
  // The card shows whole seconds, rounded up, and a showcase steps twice as often.
  const double perChange = showing->format == ads::AdFormat::Rewarded ? 1 / kStepsPerSecond : 1;
  // The time down to the next lower multiple of perChange. With 4.7 seconds left an interstitial
  // waits 4.7 - 4 = 0.7, a showcase 4.7 - 9 * 0.5 = 0.2. At exactly 4 the wait is a whole
  // interval, not zero.
  return showing->secondsLeft - (std::ceil(showing->secondsLeft / perChange) - 1) * perChange;
}

// Tells only the simulator; the card itself is hidden by an Update that finds no ad showing.
void SimulatedAdViews::Close() {
  if (ads::AdSimulator* simulator = ads::AdNetworks::Of(Ctx()).SimulatorIfAny()) simulator->CloseShowingAd();
}

}  // namespace tumblor
