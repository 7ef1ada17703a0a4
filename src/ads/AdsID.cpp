/*
 * Loads the ad configuration from JSON and answers identifier lookups from it. LoadAsset parses
 * the asset into an AdsID, whose constructor claims the run's shared slot _THIS if that is free.
 * AppId and UnitId go through First, which takes the shared configuration and picks either a
 * Google test identifier or the front of the list that List selects. Failed lookups travel as
 * std::logic_error, which Read turns into a log line and an empty result.
 */
#include "ads/AdsID.h"

#include <array>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "platform/Context.h"

namespace ads {

namespace {

// Google's published identifiers for its sample app and test ad units, by format, then the app.
constexpr std::array<const char*, kAdFormats.size()> kGoogleTestUnits{
    "ca-app-pub-3940256099942544/6300978111", "ca-app-pub-3940256099942544/1033173712",
    "ca-app-pub-3940256099942544/5224354917", "ca-app-pub-3940256099942544/2247696110"};
constexpr const char* kGoogleTestApp = "ca-app-pub-3940256099942544~3347511713";

// Indexed by the enum's numeric value, like kGoogleTestUnits and kListNames, so the entries must
// keep the enumerators' order. A list that is too short still compiles and leaves null pointers at
// its end.
constexpr std::array<const char*, kAdNetworks.size()> kSectionNames{"GoogleID", "facebookID", "UnityID"};
constexpr std::array<const char*, kAdFormats.size()> kListNames{"Banner", "Interstitial", "RewardedVideo", "Native"};

constexpr const char* kAssetName = "AdsID.json";

// An absent section leaves ids untouched.
template <class Ids>
void ReadSection(const nlohmann::json& json, const char* key, Ids& ids) {
  if (auto found = json.find(key); found != json.end()) from_json(*found, ids);
}

}  // namespace

AdsID::AdsID() : AdsID(platform::Context::Current()) {}

AdsID::AdsID(platform::Context& ctx) {
  // The first live instance wins: one made later, such as the one AdsManager::Awake creates, does
  // not replace it.
  auto& shared = ctx.Global<ClassState>()._THIS;
  if (!shared) shared = this;
}

AdsID::ClassState& AdsID::Class() { return platform::Context::Current().Global<ClassState>(); }

AdsID* AdsID::LoadAsset(platform::Context& ctx) {
  auto& state = ctx.Global<ClassState>();
  // Only success is cached: after a failed open or parse, asset is still null and the next call
  // reads the file again.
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
    // Held locally until ReadText succeeds, so a text that throws half-way destroys the object and
    // never reaches state.asset.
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
  // Each key is optional by itself: {"Seconds": 60} sets seconds to 60 and keeps the present
  // afterFirstDrop.
  if (auto cap = json.find("InterstitialCap"); cap != json.end()) {
    interstitialCap.seconds = cap->value("Seconds", interstitialCap.seconds);
    interstitialCap.afterFirstDrop = cap->value("AfterFirstDrop", interstitialCap.afterFirstDrop);
  }
}

const AdsID& AdsID::Shared() {
  const AdsID* shared = Class()._THIS.Get();
  if (!shared) throw std::logic_error("AdsID : no configuration");
  return *shared;
}

const std::vector<std::string>& AdsID::List(AdNetwork network, std::optional<AdFormat> format) const {
  const AdNetworkIds& ids = network == AdNetwork::Google ? static_cast<const AdNetworkIds&>(GoogleID)
                            : network == AdNetwork::Unity ? static_cast<const AdNetworkIds&>(UnityID)
                                                          : facebookID;
  if (!format) return ids.AppIds;
  switch (*format) {
    case AdFormat::Banner: return ids.Banner;
    case AdFormat::Interstitial: return ids.Interstitial;
    case AdFormat::Rewarded: return ids.RewardedVideo;
    // Only GoogleID has a Native list, so this case leaves the switch to have the network checked
    // first.
    case AdFormat::Native: break;
  }
  if (network != AdNetwork::Google) throw std::out_of_range(std::string("AdsID : ") + kSectionNames[static_cast<size_t>(network)] + " has no native ads");
  return GoogleID.Native;
}

std::string AdsID::First(AdNetwork network, std::optional<AdFormat> format) {
  const AdsID& shared = Shared();
  // Decided before List is consulted, so in test mode empty Google lists do not throw. Unity and
  // Facebook still read their configured lists.
  if (network == AdNetwork::Google && shared.isTestMode)
    return format ? kGoogleTestUnits[static_cast<size_t>(*format)] : kGoogleTestApp;
  const auto& list = shared.List(network, format);
  if (list.empty())
    throw std::out_of_range(std::string("AdsID : ") + kSectionNames[static_cast<size_t>(network)] + "." +
                            (format ? kListNames[static_cast<size_t>(*format)] : "AppIds") + " is empty");
  return list.front();
}

bool AdsID::IsTesting() { return Shared().isTestMode; }

InterstitialCap::Rules AdsID::CapRules() {
  const AdsID* shared = Class()._THIS.Get();
  return shared ? shared->interstitialCap : InterstitialCap::Rules{};
}
std::string AdsID::AppId(AdNetwork network) { return First(network, std::nullopt); }
std::string AdsID::UnitId(AdNetwork network, AdFormat format) { return First(network, format); }

// One catch covers both an empty list and a missing configuration, because std::out_of_range
// derives from std::logic_error. Other exceptions pass through to the caller.
std::optional<std::string> AdsID::Read(const std::function<std::string()>& property, std::string_view caller) {
  try {
    return property();
  } catch (const std::logic_error& error) {
    platform::Context::Current().GetLog().Error(std::string(caller) + " : " + error.what());
    return std::nullopt;
  }
}

}  // namespace ads
