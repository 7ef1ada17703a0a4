#pragma once
// The identifier lists every ad network shares; each list starts empty and is filled from the
// authored configuration. Only the first entry of a list is ever used.
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace ads {

struct AdNetworkIds {
  std::vector<std::string> AppIds;
  std::vector<std::string> Banner;
  std::vector<std::string> Interstitial;
  std::vector<std::string> RewardedVideo;
};

// Missing lists stay empty; a list of the wrong type throws nlohmann::json::exception.
void from_json(const nlohmann::json& json, AdNetworkIds& ids);

}  // namespace ads
