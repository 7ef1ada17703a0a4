#include "ads/AdsID.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "platform/Context.h"

namespace ads {

namespace {

// Google's published identifiers for its sample app and test ad units.
constexpr const char* kTestAppId = "ca-app-pub-3940256099942544~3347511713";
constexpr const char* kTestBannerId = "ca-app-pub-3940256099942544/6300978111";
constexpr const char* kTestInterstitialId = "ca-app-pub-3940256099942544/1033173712";
constexpr const char* kTestRewardedId = "ca-app-pub-3940256099942544/5224354917";
constexpr const char* kTestNativeId = "ca-app-pub-3940256099942544/2247696110";

constexpr const char* kAssetName = "AdsID.json";

const std::string& First(const std::vector<std::string>& list, const char* name) {
  if (list.empty()) throw std::out_of_range(std::string("AdsID : ") + name + " is empty");
  return list.front();
}

template <class Ids>
void ReadSection(const nlohmann::json& json, const char* key, Ids& ids) {
  if (auto found = json.find(key); found != json.end()) from_json(*found, ids);
}

}  // namespace

AdsID::AdsID() : AdsID(platform::Context::Current()) {}

AdsID::AdsID(platform::Context& ctx) {
  auto& shared = ctx.Global<ClassState>()._THIS;
  if (!shared) shared = this;
}

AdsID::ClassState& AdsID::Class() { return platform::Context::Current().Global<ClassState>(); }

AdsID* AdsID::LoadAsset(platform::Context& ctx) {
  auto& state = ctx.Global<ClassState>();
  if (state.asset) return state.asset.get();
  const auto path = ctx.AssetPath(kAssetName);
  std::ifstream file(path);
  if (!file) {
    ctx.GetLog().Error("AdsID : cannot open " + path.string());
    return nullptr;
  }
  std::stringstream text;
  text << file.rdbuf();
  try {
    auto config = std::make_unique<AdsID>(ctx);
    config->ReadText(text.str());
    state.asset = std::move(config);
  } catch (const nlohmann::json::exception& error) {
    ctx.GetLog().Error("AdsID : cannot read " + path.string() + " : " + error.what());
  }
  return state.asset.get();
}

void AdsID::ReadText(std::string_view text) {
  const auto json = nlohmann::json::parse(text);
  isTestMode = json.value("isTestMode", false);
  ReadSection(json, "GoogleID", GoogleID);
  ReadSection(json, "UnityID", UnityID);
  ReadSection(json, "facebookID", facebookID);
}

const AdsID& AdsID::Shared() {
  const AdsID* shared = Class()._THIS.Get();
  if (!shared) throw std::logic_error("AdsID : no configuration");
  return *shared;
}

std::string AdsID::GoogleOrTestId(const std::vector<std::string>& list, const char* name, const char* testId) {
  return IsTesting() ? testId : First(list, name);
}

bool AdsID::IsTesting() { return Shared().isTestMode; }

std::string AdsID::Google_AppIds() { return GoogleOrTestId(Shared().GoogleID.AppIds, "GoogleID.AppIds", kTestAppId); }
std::string AdsID::Google_BannerIds() {
  return GoogleOrTestId(Shared().GoogleID.Banner, "GoogleID.Banner", kTestBannerId);
}
std::string AdsID::Google_InterstitialIds() {
  return GoogleOrTestId(Shared().GoogleID.Interstitial, "GoogleID.Interstitial", kTestInterstitialId);
}
std::string AdsID::Google_RewardedIds() {
  return GoogleOrTestId(Shared().GoogleID.RewardedVideo, "GoogleID.RewardedVideo", kTestRewardedId);
}
std::string AdsID::Google_NativeIds() { return GoogleOrTestId(Shared().GoogleID.Native, "GoogleID.Native", kTestNativeId); }

std::string AdsID::Unity_AppIds() { return First(Shared().UnityID.AppIds, "UnityID.AppIds"); }
std::string AdsID::Unity_BannerIds() { return First(Shared().UnityID.Banner, "UnityID.Banner"); }
std::string AdsID::Unity_InterstitialIds() { return First(Shared().UnityID.Interstitial, "UnityID.Interstitial"); }
std::string AdsID::Unity_RewardedIds() { return First(Shared().UnityID.RewardedVideo, "UnityID.RewardedVideo"); }

std::string AdsID::Facebook_AppIds() { return First(Shared().facebookID.AppIds, "facebookID.AppIds"); }
std::string AdsID::Facebook_BannerIds() { return First(Shared().facebookID.Banner, "facebookID.Banner"); }
std::string AdsID::Facebook_InterstitialIds() {
  return First(Shared().facebookID.Interstitial, "facebookID.Interstitial");
}
std::string AdsID::Facebook_RewardedIds() {
  return First(Shared().facebookID.RewardedVideo, "facebookID.RewardedVideo");
}

std::optional<std::string> AdsID::Read(std::string (*property)(), std::string_view caller) {
  try {
    return property();
  } catch (const std::logic_error& error) {
    platform::Context::Current().GetLog().Error(std::string(caller) + " : " + error.what());
    return std::nullopt;
  }
}

}  // namespace ads
