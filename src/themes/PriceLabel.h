#pragma once
// Shows what is still to be paid for an item, with the coin or the ad icon, and redraws on
// every change of the progress record.
#include <string>

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Text.h"
#include "themes/Price.h"

namespace tumblor {

class PriceLabel : public platform::Component {
 public:
  platform::Ref<platform::Text> priceText;
  platform::Ref<platform::GameObject> coinIcon;
  platform::Ref<platform::GameObject> adsIcon;

  const std::string& Item() const { return item_; }
  tumblor::Price Price() const { return price_; }
  void SetPrice(const std::string& item, tumblor::Price price);
  void UpdatePrice();

  // Follows the progress record from creation until it is destroyed.
  void Awake() override;

 private:
  std::string item_;
  tumblor::Price price_;
};

}  // namespace tumblor
