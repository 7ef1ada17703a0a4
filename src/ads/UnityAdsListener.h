#pragma once
// What Unity Ads reports to its listener, on the network's own thread.
#include <string>

namespace ads {

enum class ShowResult { Failed, Skipped, Finished };

class UnityAdsListener {
 public:
  virtual ~UnityAdsListener() = default;
  virtual void OnUnityAdsReady(const std::string& placementId) = 0;
  virtual void OnUnityAdsDidStart(const std::string& placementId) = 0;
  virtual void OnUnityAdsDidError(const std::string& message) = 0;
  virtual void OnUnityAdsDidFinish(const std::string& placementId, ShowResult result) = 0;
};

}  // namespace ads
