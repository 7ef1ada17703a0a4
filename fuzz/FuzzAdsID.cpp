// The ad configuration reader: malformed text throws a JSON error, and whatever it read, every
// identifier property answers or reports its list as empty.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include <nlohmann/json.hpp>

#include "ads/AdsID.h"
#include "platform/Context.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  platform::Context ctx;
  ads::AdsID config(ctx);
  try {
    config.ReadText(std::string_view(reinterpret_cast<const char*>(data), size));
  } catch (const nlohmann::json::exception&) {
    return 0;
  }
  for (auto property : {&ads::AdsID::Google_AppIds, &ads::AdsID::Google_BannerIds, &ads::AdsID::Google_InterstitialIds,
                        &ads::AdsID::Google_RewardedIds, &ads::AdsID::Google_NativeIds, &ads::AdsID::Unity_AppIds,
                        &ads::AdsID::Unity_BannerIds, &ads::AdsID::Unity_InterstitialIds,
                        &ads::AdsID::Unity_RewardedIds, &ads::AdsID::Facebook_BannerIds,
                        &ads::AdsID::Facebook_InterstitialIds, &ads::AdsID::Facebook_RewardedIds})
    ads::AdsID::Read(property, "fuzz");
  return 0;
}
