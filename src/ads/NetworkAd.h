#pragma once
// One ad object of a network: a banner view, an interstitial, a rewarded video or a native ad
// loader. Called on the main thread only; its events (AdEvents) arrive on the network's thread.
#include <string>

namespace ads {

class NetworkAd {
 public:
  virtual ~NetworkAd() = default;
  // Requests an ad for the unit (an ad unit or placement id).
  virtual void Load(const std::string& unitId) = 0;
  virtual bool IsLoaded() const = 0;
  virtual void Show() = 0;
  virtual void Hide() = 0;
  // Releases the ad; it raises no event afterwards.
  virtual void Destroy() = 0;
  // Banners: the height on screen, in the layout's units, known from the request on.
  virtual float Height() const = 0;
  // Native ads: the game's views that show the ad, so that the network counts views and clicks.
  virtual void RegisterViews(int viewCount) = 0;
};

}  // namespace ads
