#pragma once
// A scene attachment with no behaviour. Its game id is a placeholder: the id in use is
// AdsID::Unity_AppIds, authored with the other identifiers.
#include "platform/Component.h"

namespace ads {

class UnityAdsController : public platform::Component {
 public:
  static constexpr const char* gameId = "0000000";
};

}  // namespace ads
