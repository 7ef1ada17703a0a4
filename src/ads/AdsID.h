#pragma once
// The ad identifiers of all three networks and the test-mode switch. The adapters never hold
// identifiers of their own: they read the class-wide properties below, which look at the shared
// configuration `_THIS` anew on every read. Live identifiers are authored in assets/AdsID.json;
// the only identifiers in code are Google's published test ones.
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "ads/FacebookIDEntity.h"
#include "ads/GoogleIDEntity.h"
#include "ads/UnityIDEntity.h"
#include "platform/Ref.h"

namespace platform {
class Context;
}

namespace ads {

class AdsID : public platform::Object {
 public:
  // Becomes the shared configuration of the run if that holds no live one yet.
  AdsID();
  explicit AdsID(platform::Context& ctx);

  bool isTestMode = false;
  GoogleIDEntity GoogleID;
  UnityIDEntity UnityID;
  FacebookIDEntity facebookID;

  struct ClassState {
    platform::Ref<AdsID> _THIS;
    std::unique_ptr<AdsID> asset;  // the loaded configuration lives as long as the run
  };
  static ClassState& Class();

  // Reads "AdsID.json" from the run's assets into a configuration kept for the run; call it
  // before the ad manager is created so that it becomes `_THIS`. A missing or unreadable file
  // logs one error and returns nullptr. A second call keeps the configuration already loaded.
  static AdsID* LoadAsset(platform::Context& ctx);
  // Fills the fields from the asset's text; throws nlohmann::json::exception when it is not
  // a configuration.
  void ReadText(std::string_view text);

  // Each throws std::out_of_range when the list it reads is empty, and std::logic_error when
  // no configuration is live.
  static bool IsTesting();
  static std::string Google_AppIds();
  static std::string Google_BannerIds();
  static std::string Google_InterstitialIds();
  static std::string Google_RewardedIds();
  static std::string Google_NativeIds();
  static std::string Unity_AppIds();
  static std::string Unity_BannerIds();
  static std::string Unity_InterstitialIds();
  static std::string Unity_RewardedIds();
  static std::string Facebook_AppIds();
  static std::string Facebook_BannerIds();
  static std::string Facebook_InterstitialIds();
  static std::string Facebook_RewardedIds();

  // For adapter operations: the identifier, or nothing after logging one error line
  // "<caller> : <reason>", so that an unconfigured identifier stops the request, not the game.
  static std::optional<std::string> Read(std::string (*property)(), std::string_view caller);

 private:
  static const AdsID& Shared();
  static std::string GoogleOrTestId(const std::vector<std::string>& list, const char* name, const char* testId);
};

}  // namespace ads
