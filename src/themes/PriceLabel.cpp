/*
 * Keeps the item and price it was last given, so a progress change can redraw the label without
 * the caller.
 */
#include "themes/PriceLabel.h"

#include "progress/UserProgress.h"

namespace tumblor {

void PriceLabel::Awake() { UserProgress::Of(Ctx()).ProgressUpdate.Add(*this, [this] { UpdatePrice(); }); }

void PriceLabel::SetPrice(const std::string& item, tumblor::Price price) {
  item_ = item;
  price_ = price;
  UpdatePrice();
}

void PriceLabel::UpdatePrice() {
  // A price of 3 with stored progress 1 shows 2.
  if (priceText)
    priceText->text = std::to_string(price_.value - UserProgress::Of(Ctx()).GetItemPurchaseProgress(item_));
  if (coinIcon) coinIcon->SetActive(price_.type == PriceType::Coins);
  if (adsIcon) adsIcon->SetActive(price_.type == PriceType::Ads);
}

}  // namespace tumblor
