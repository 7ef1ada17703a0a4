#pragma once
// The places in the game that ask for an interstitial. The cap policy of the ad configuration
// names the ones that are breaks in play; a request from anywhere else shows nothing.
#include <array>
#include <optional>
#include <string_view>

namespace ads {

enum class AdPlace { GameOver, TapToPlay, Records, Quests, Wheel, DailyReward };

inline constexpr std::array kAdPlaces{AdPlace::GameOver, AdPlace::TapToPlay, AdPlace::Records,
                                      AdPlace::Quests,   AdPlace::Wheel,     AdPlace::DailyReward};

// "GameOver", "TapToPlay", "Records", "Quests", "Wheel", "DailyReward": as the configuration
// and the log write them.
std::string_view NameOf(AdPlace place);
std::optional<AdPlace> PlaceNamed(std::string_view name);

}  // namespace ads
