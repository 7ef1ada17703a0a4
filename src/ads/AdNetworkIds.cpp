/*
 * Fills a network's identifier lists from JSON, one key per list.
 */
#include "ads/AdNetworkIds.h"

#include <nlohmann/json.hpp>

namespace ads {

namespace {
void ReadList(const nlohmann::json& json, const char* key, std::vector<std::string>& list) {
  // An absent key leaves the list as it was, while a present one replaces its whole content.
  if (auto found = json.find(key); found != json.end()) found->get_to(list);
}
}  // namespace

void from_json(const nlohmann::json& json, AdNetworkIds& ids) {
  ReadList(json, "AppIds", ids.AppIds);
  ReadList(json, "Banner", ids.Banner);
  ReadList(json, "Interstitial", ids.Interstitial);
  ReadList(json, "RewardedVideo", ids.RewardedVideo);
}

}  // namespace ads
