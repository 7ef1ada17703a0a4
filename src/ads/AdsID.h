#pragma once
// The ad identifiers of all three networks and the test-mode switch. The adapters never hold
// identifiers of their own: they read the class-wide properties below, which look at the shared
// configuration `_THIS` anew on every read. Live identifiers are authored in assets/AdsID.json;
// the only identifiers in code are Google's published test ones.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "ads/AdNetwork.h"
#include "ads/FacebookIDEntity.h"
#include "ads/GoogleIDEntity.h"
#include "ads/InterstitialCap.h"
#include "ads/UnityIDEntity.h"
#include "platform/Context.h"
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
  InterstitialCap::Rules interstitialCap;

  struct ClassState {
    platform::Ref<AdsID> _THIS;
    std::unique_ptr<AdsID> asset;  // the loaded configuration lives as long as the run
  };
  static ClassState& Class() { return platform::Context::CurrentGlobal<ClassState>(); }

  // Reads "AdsID.json" from the run's assets into a configuration kept for the run; call it
  // before the ad manager is created so that it becomes `_THIS`. A missing or unreadable file
  // logs one error and returns nullptr. A second call keeps the configuration already loaded.
  static AdsID* LoadAsset(platform::Context& ctx);
  // Fills the fields from the asset's text; throws nlohmann::json::exception when it is not
  // a configuration. A bad "InterstitialCap" policy alone logs one error and leaves the
  // default cap in place, with the identifiers read.
  void ReadText(std::string_view text);

  // The first identifier of a list: the network's app id, or its unit for a format (Google's
  // published test identifiers in test mode). Each throws std::out_of_range when the list it
  // reads is empty, and std::logic_error when no configuration is live.
  static std::string AppId(AdNetwork network);
  static std::string UnitId(AdNetwork network, AdFormat format);

  static bool IsTesting();
  // The live configuration's interstitial cap, or the default one when none is live.
  static InterstitialCap::Rules CapRules();
  static std::string Google_AppIds() { return AppId(AdNetwork::Google); }
  static std::string Google_BannerIds() { return UnitId(AdNetwork::Google, AdFormat::Banner); }
  static std::string Google_InterstitialIds() { return UnitId(AdNetwork::Google, AdFormat::Interstitial); }
  static std::string Google_RewardedIds() { return UnitId(AdNetwork::Google, AdFormat::Rewarded); }
  static std::string Google_NativeIds() { return UnitId(AdNetwork::Google, AdFormat::Native); }
  static std::string Unity_AppIds() { return AppId(AdNetwork::Unity); }
  static std::string Unity_BannerIds() { return UnitId(AdNetwork::Unity, AdFormat::Banner); }
  static std::string Unity_InterstitialIds() { return UnitId(AdNetwork::Unity, AdFormat::Interstitial); }
  static std::string Unity_RewardedIds() { return UnitId(AdNetwork::Unity, AdFormat::Rewarded); }
  static std::string Facebook_AppIds() { return AppId(AdNetwork::Facebook); }
  static std::string Facebook_BannerIds() { return UnitId(AdNetwork::Facebook, AdFormat::Banner); }
  static std::string Facebook_InterstitialIds() { return UnitId(AdNetwork::Facebook, AdFormat::Interstitial); }
  static std::string Facebook_RewardedIds() { return UnitId(AdNetwork::Facebook, AdFormat::Rewarded); }

  // For adapter operations: the identifier, or nothing after logging one error line
  // "<caller> : <reason>", so that an unconfigured identifier stops the request, not the game.
  static std::optional<std::string> Read(const std::function<std::string()>& property, std::string_view caller);

 private:
  static const AdsID& Shared();
  // The list behind an identifier (no format: the app ids) and its name for error messages.
  const std::vector<std::string>& List(AdNetwork network, std::optional<AdFormat> format) const;
  static std::string First(AdNetwork network, std::optional<AdFormat> format);
  void ReadCap(const nlohmann::json& json);

  platform::Context& run_;
};

}  // namespace ads
