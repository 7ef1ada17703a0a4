/*
 * Reads the shared identifier lists first, then the native units, left as they were when absent.
 */
#include "ads/GoogleIDEntity.h"

#include <nlohmann/json.hpp>

namespace ads {

void from_json(const nlohmann::json& json, GoogleIDEntity& ids) {
  from_json(json, static_cast<AdNetworkIds&>(ids));
  if (auto found = json.find("Native"); found != json.end()) found->get_to(ids.Native);
}

}  // namespace ads
