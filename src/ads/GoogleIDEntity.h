#pragma once
// Google Mobile Ads identifiers: the shared lists plus native advanced units.
#include "ads/AdNetworkIds.h"

namespace ads {

struct GoogleIDEntity : AdNetworkIds {
  std::vector<std::string> Native;
};

void from_json(const nlohmann::json& json, GoogleIDEntity& ids);

}  // namespace ads
