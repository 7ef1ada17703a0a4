#pragma once
// Unity Ads identifiers: the game id and the placement names.
#include "ads/AdNetworkIds.h"

namespace ads {

struct UnityIDEntity : AdNetworkIds {};

}  // namespace ads
