#pragma once
// The three ad networks and the formats they serve: the one table that the identifiers, the
// facade's requests, the simulated networks and the driver's dump are all indexed by.
#include <array>
#include <optional>
#include <string_view>

namespace ads {

enum class AdNetwork { Google, Facebook, Unity };
enum class AdFormat { Banner, Interstitial, Rewarded, Native };

inline constexpr std::array kAdNetworks{AdNetwork::Google, AdNetwork::Facebook, AdNetwork::Unity};
inline constexpr std::array kAdFormats{AdFormat::Banner, AdFormat::Interstitial, AdFormat::Rewarded,
                                       AdFormat::Native};

// "google", "facebook", "unity"; "banner", "interstitial", "rewarded", "native".
std::string_view NameOf(AdNetwork network);
std::string_view NameOf(AdFormat format);
std::optional<AdNetwork> NetworkNamed(std::string_view name);
std::optional<AdFormat> FormatNamed(std::string_view name);
// Only Google serves native ads.
bool Serves(AdNetwork network, AdFormat format);

}  // namespace ads
