/*
 * Lets the player choose a start number and charges for it only when Play is pressed. OnEnable
 * sets the default choice, SelectedNumber replaces it and updates the price display, and Play
 * works from `number` and `selected_` as they were left.
 */
#include "meta/StartFormScreen.h"

#include <charconv>

#include "platform/Context.h"
#include "platform/Text.h"
#include "progress/Director.h"
#include "progress/EventManager.h"
#include "progress/ScreenSwitch.h"
#include "progress/UserProgress.h"

namespace tumblor {

std::int32_t StartFormScreen::PriceOf(std::int32_t number) {
  switch (number) {
    case 512: return 300;
    case 2048: return 600;
    case 8192: return 900;
    default: return 0;
  }
}

std::optional<std::int32_t> StartFormScreen::NumberOf(const platform::GameObject& option) const {
  const std::string& name = option.Name();
  std::int32_t value = 0;
  auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), value);
  // The whole name must be consumed: "512x" parses as 512 but ends early and is refused, as is a
  // value too large for 32 bits.
  if (error == std::errc() && end == name.data() + name.size() && !name.empty()) return value;
  Ctx().GetLog().Error("StartFormScreen : option name is not a number : " + name);
  return std::nullopt;
}

void StartFormScreen::ShowPrice(bool shown) {
  if (diamond) diamond->SetActive(shown);
  if (diamondText) diamondText->SetActive(shown);
}

void StartFormScreen::OnEnable() {
  selected_ = defaultSelected;
  // With no default, or an unreadable name, `number` keeps its previous value.
  if (defaultSelected)
    if (auto value = NumberOf(*defaultSelected)) number = *value;
  ShowPrice(false);
}

void StartFormScreen::SelectedNumber(platform::GameObject* t) {
  if (!t) return;
  auto value = NumberOf(*t);
  // Leaving before anything is changed keeps the box, the number and the selected option in step.
  if (!value) return;
  if (SelectedBox) SelectedBox->Rect().SetWorldPosition(t->Rect().WorldPosition());
  number = *value;
  selected_ = t;
  ShowPrice(true);
  if (number == 2) {
    ShowPrice(false);
    return;
  }
  // Other free numbers keep the price as it was shown last.
  if (std::int32_t price = PriceOf(number); price > 0 && diamondText)
    if (auto* text = diamondText->GetComponent<platform::Text>()) text->text = std::to_string(price);
}

void StartFormScreen::Play() {
  auto& progress = UserProgress::Of(Ctx());
  const std::int32_t price = PriceOf(number);
  // Too few coins leave the form open with the choice intact, so the player can pick again.
  if (price > 0 && progress.Coins() < price) {
    EventManager::Invoke_NotEnoughCoins();
    return;
  }
  if (price > 0) {
    progress.SetCoins(progress.Coins() - price);
    if (selected_) NumberBought.Invoke(*selected_);
  }
  Owner().SetActive(false);
  if (Director* d = Director::Instance()) ScreenSwitch::Show(d->TapToPlayScreen);
  EventManager::Invoke_SelecedNumber(number);
}

}  // namespace tumblor
