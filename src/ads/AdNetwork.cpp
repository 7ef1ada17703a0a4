/*
 * Translates networks and formats to their configuration names and back by using the enum value as
 * an index into a table.
 */
#include "ads/AdNetwork.h"

#include "ads/EnumNames.h"

namespace ads {

namespace {
// Names must stand in the order of the enumerators. The size comes from the enum's list, so a
// missing name would compile as an empty one.
constexpr std::array<std::string_view, kAdNetworks.size()> kNetworkNames{"google", "facebook", "unity"};
constexpr std::array<std::string_view, kAdFormats.size()> kFormatNames{"banner", "interstitial", "rewarded",
                                                                        "native"};
}  // namespace

std::string_view NameOf(AdNetwork network) { return kNetworkNames[static_cast<size_t>(network)]; }
std::string_view NameOf(AdFormat format) { return kFormatNames[static_cast<size_t>(format)]; }
std::optional<AdNetwork> NetworkNamed(std::string_view name) { return EnumNamed<AdNetwork>(kNetworkNames, name); }
std::optional<AdFormat> FormatNamed(std::string_view name) { return EnumNamed<AdFormat>(kFormatNames, name); }
bool Serves(AdNetwork network, AdFormat format) { return format != AdFormat::Native || network == AdNetwork::Google; }

}  // namespace ads
