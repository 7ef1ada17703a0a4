/*
 * Converts places to and from their configured names through a table indexed by enum value.
 */
#include "ads/AdPlace.h"

#include "ads/EnumNames.h"

namespace ads {

namespace {
// Keep the order of AdPlace: Records has value 2 and reads the third name.
constexpr std::array<std::string_view, kAdPlaces.size()> kPlaceNames{"GameOver", "TapToPlay", "Records",
                                                                     "Quests",   "Wheel",     "DailyReward"};
}  // namespace

std::string_view NameOf(AdPlace place) { return kPlaceNames[static_cast<size_t>(place)]; }
std::optional<AdPlace> PlaceNamed(std::string_view name) { return EnumNamed<AdPlace>(kPlaceNames, name); }

}  // namespace ads
