#pragma once
// The rate-us dialog: RATE opens the store page, LATER just closes the dialog. Either way it
// closes back to where it was opened from, as the top panel's close button closes it.
#include <string>

#include "platform/Component.h"

namespace tumblor {

class RateUsScreen : public platform::Component {
 public:
  // The store address shipped with the scene, and the setting that may replace it.
  std::string storeUrl;
  std::string storeUrlKey = "StoreUrl";

  void RATE();
  void LATER();
};

}  // namespace tumblor
