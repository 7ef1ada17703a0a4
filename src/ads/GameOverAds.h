#pragma once
// A scene attachment with no behaviour: the game-over screen requests its interstitial itself.
#include "platform/Component.h"

namespace ads {

class GameOverAds : public platform::Component {};

}  // namespace ads
