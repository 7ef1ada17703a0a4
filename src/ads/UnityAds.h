#pragma once
// The Unity Ads operations that its adapter uses. Unity Ads keeps its placements loaded by
// itself; the game only asks whether one is ready and shows it.
#include <string>

#include "ads/UnityAdsListener.h"

namespace ads {

class UnityAds {
 public:
  virtual ~UnityAds() = default;
  virtual void AddListener(UnityAdsListener& listener) = 0;
  virtual void RemoveListener(UnityAdsListener& listener) = 0;
  virtual void Initialize(const std::string& gameId, bool testMode) = 0;
  virtual bool IsReady(const std::string& placementId) const = 0;
  virtual void Show(const std::string& placementId) = 0;
};

}  // namespace ads
