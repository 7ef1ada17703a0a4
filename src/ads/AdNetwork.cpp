/*
 * Translates ad networks and formats to and from their text names, using the enum value as the
 * index into a name table.
 */
#include "ads/AdNetwork.h"

namespace ads {

namespace {
// The order must follow the enum. A surplus name does not compile, but a missing one would
// silently become an empty name.
constexpr std::array<std::string_view, kAdNetworks.size()> kNetworkNames{"google", "facebook", "unity"};
constexpr std::array<std::string_view, kAdFormats.size()> kFormatNames{"banner", "interstitial", "rewarded",
                                                                        "native"};

template <class Enum, size_t N>
std::optional<Enum> Named(const std::array<std::string_view, N>& names, std::string_view name) {
  // The match is exact and case-sensitive: "facebook" is found at index 1 and becomes
  // AdNetwork::Facebook, while "Facebook" gives nullopt.
  for (size_t i = 0; i < N; ++i)
    if (names[i] == name) return static_cast<Enum>(i);
  return std::nullopt;
}
}  // namespace

std::string_view NameOf(AdNetwork network) { return kNetworkNames[static_cast<size_t>(network)]; }
std::string_view NameOf(AdFormat format) { return kFormatNames[static_cast<size_t>(format)]; }
std::optional<AdNetwork> NetworkNamed(std::string_view name) { return Named<AdNetwork>(kNetworkNames, name); }
std::optional<AdFormat> FormatNamed(std::string_view name) { return Named<AdFormat>(kFormatNames, name); }
bool Serves(AdNetwork network, AdFormat format) { return format != AdFormat::Native || network == AdNetwork::Google; }

}  // namespace ads
