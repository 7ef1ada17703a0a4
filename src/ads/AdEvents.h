#pragma once
// What one ad object of a network reports. A network raises these on a thread of its own, never
// the game's: a handler may only hand its work to the main thread. Unset handlers are skipped.
#include <functional>
#include <string>

namespace ads {

// The parts of a loaded native ad that the game's views show.
struct NativeAdContent {
  std::string headline;
  std::string advertiser;
  std::string callToAction;
  std::string iconTexture;       // names of the ad's pictures
  std::string adChoicesTexture;
};

struct AdEvents {
  std::function<void()> loaded;
  std::function<void(const std::string& message)> failed;
  std::function<void()> opening;
  std::function<void()> started;
  std::function<void(double amount, const std::string& type)> rewarded;
  std::function<void()> impression;
  std::function<void()> clicked;
  std::function<void()> closed;
  std::function<void()> leftApplication;
  std::function<void()> activityDestroyed;
  std::function<void(const NativeAdContent& ad)> nativeLoaded;
};

}  // namespace ads
