/*
 * Keeps the run's show-request counters per network and turns them into JSON for the state dump.
 */
#include "ads/AdRequestCounts.h"

#include <nlohmann/json.hpp>

#include "platform/Context.h"

namespace ads {

AdRequestCounts& AdRequestCounts::Current() { return platform::Context::Current().Global<AdRequestCounts>(); }

// Returns a reference so that callers can increment in place. Unity is the fall-through result, so
// a newly added network would be counted as Unity until it gets its own case.
AdRequestCounts::Kinds& AdRequestCounts::Of(AdNetwork network) {
  switch (network) {
    case AdNetwork::Google: return google;
    case AdNetwork::Facebook: return facebook;
    case AdNetwork::Unity: break;
  }
  return unity;
}

nlohmann::json AdRequestCounts::ToJson() const {
  nlohmann::json json = nlohmann::json::object();
  for (AdNetwork network : kAdNetworks)
    json[std::string(NameOf(network))] = {{"interstitial", Of(network).interstitial},
                                          {"rewarded", Of(network).rewarded},
                                          {"capped", Of(network).capped}};
  return json;
}

}  // namespace ads
