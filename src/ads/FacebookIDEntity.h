#pragma once
// Audience Network identifiers: the app id and the placement ids.
#include "ads/AdNetworkIds.h"

namespace ads {

struct FacebookIDEntity : AdNetworkIds {};

}  // namespace ads
