#pragma once
// Unity Ads placement names.

namespace ads {

struct PlacementId {
  static constexpr const char* Video = "video";
  static constexpr const char* RewardedVideo = "rewardedVideo";
  static constexpr const char* Banner = "banner";
};

}  // namespace ads
