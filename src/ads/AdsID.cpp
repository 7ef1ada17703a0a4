/*
 * Reads the ad identifiers and the interstitial cap policy from a JSON asset and answers lookups
 * from them. LoadAsset parses the text into one configuration owned by the run's class state, and
 * the constructor makes the first one built the shared `_THIS`. Lookups go from the public
 * properties through First, which picks a test identifier or the front of the list that List
 * selects, and throws if there is none. Read turns such a throw into a log line and an empty
 * result. Errors in the cap policy are kept apart from the rest, so they reset only the cap.
 */
#include "ads/AdsID.h"

#include <array>
#include <fstream>
#include <set>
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

// Indexed by the numeric value of AdNetwork, so the order must follow that enum; kListNames and
// kGoogleTestUnits depend on AdFormat in the same way.
constexpr std::array<const char*, kAdNetworks.size()> kSectionNames{"GoogleID", "facebookID", "UnityID"};
constexpr std::array<const char*, kAdFormats.size()> kListNames{"Banner", "Interstitial", "RewardedVideo", "Native"};

constexpr const char* kAssetName = "AdsID.json";

template <class Ids>
void ReadSection(const nlohmann::json& json, const char* key, Ids& ids) {
  // A section that is left out leaves `ids` untouched and is no error here; an empty list is
  // reported later, by First, when somebody asks for it.
  if (auto found = json.find(key); found != json.end()) from_json(*found, ids);
}

// ---- The interstitial cap policy: every key may be left out; anything else it holds is an
// error that names the key.

const std::string kCap = "InterstitialCap";

bool Switch(const std::string& key, const nlohmann::json& value) {
  // Numbers and text do not count as switches: OnePerFinishedGame set to 1 gives
  // "InterstitialCap.OnePerFinishedGame must be true or false, not 1".
  if (!value.is_boolean())
    throw std::invalid_argument(kCap + "." + key + " must be true or false, not " + value.dump());
  return value.get<bool>();
}

double Seconds(const nlohmann::json& value) {
  // The type test must come first: get<double> on text would throw nlohmann's own exception, which
  // ReadCap does not catch, and the whole asset would be refused instead of the cap alone. Zero is
  // accepted.
  if (!value.is_number() || value.get<double>() < 0)
    throw std::invalid_argument(kCap + ".Seconds must be a number of seconds from 0, not " + value.dump());
  return value.get<double>();
}

std::string PlaceNames() {
  std::string names;
  for (AdPlace place : kAdPlaces) names += (names.empty() ? "" : ", ") + std::string(NameOf(place));
  return names;
}

std::set<AdPlace> Places(const nlohmann::json& value) {
  if (!value.is_array()) throw std::invalid_argument(kCap + ".Places must be a list of places, not " + value.dump());
  std::set<AdPlace> places;
  for (const nlohmann::json& name : value) {
    // An entry that is not text takes the same path as an unknown name, so one bad entry rejects
    // the whole policy. Duplicates collapse in the set.
    std::optional<AdPlace> place = name.is_string() ? PlaceNamed(name.get<std::string>()) : std::nullopt;
    if (!place) throw std::invalid_argument(kCap + ".Places names " + name.dump() + ", not one of " + PlaceNames());
    places.insert(*place);
  }
  return places;
}

InterstitialCap::Rules CapRulesOf(const nlohmann::json& json) {
  if (!json.is_object()) throw std::invalid_argument(kCap + " must be an object, not " + json.dump());
  // Starts from the defaults, so a key that is left out keeps its default value.
  InterstitialCap::Rules rules;
  for (const auto& [key, value] : json.items()) {
    if (key == "Seconds")
      rules.seconds = Seconds(value);
    else if (key == "AfterFirstDrop")
      rules.afterFirstDrop = Switch(key, value);
    else if (key == "Places")
      rules.places = Places(value);
    else if (key == "OnePerFinishedGame")
      rules.onePerFinishedGame = Switch(key, value);
    else
      throw std::invalid_argument(kCap + " has no key \"" + key + "\"");
  }
  return rules;
}

}  // namespace

AdsID::AdsID() : AdsID(platform::Context::Current()) {}

AdsID::AdsID(platform::Context& ctx) : run_(ctx) {
  // The first live configuration wins; later ones can exist without replacing it.
  auto& shared = ctx.Global<ClassState>()._THIS;
  if (!shared) shared = this;
}

AdsID* AdsID::LoadAsset(platform::Context& ctx) {
  auto& state = ctx.Global<ClassState>();
  // Only a successful load is remembered, so after a failure the next call tries the file again.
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
    // The object may already be `_THIS` while it is being read, but `asset` takes ownership only
    // once ReadText has returned. If that throws, the half-filled object is destroyed here.
    auto config = std::make_unique<AdsID>(ctx);
    config->ReadText(text.str());
    state.asset = std::move(config);
  } catch (const nlohmann::json::exception& error) {
    ctx.GetLog().Error("AdsID : cannot read " + path.string() + " : " + error.what());
  }
  // Still null when the parse failed.
  return state.asset.get();
}

void AdsID::ReadText(std::string_view text) {
  const auto json = nlohmann::json::parse(text);
  // Also throws when the top level is not an object or the flag is not a boolean.
  isTestMode = json.value("isTestMode", false);
  ReadSection(json, "GoogleID", GoogleID);
  ReadSection(json, "UnityID", UnityID);
  ReadSection(json, "facebookID", facebookID);
  if (auto cap = json.find(kCap); cap != json.end()) ReadCap(*cap);
}

// A bad policy must not cost the identifiers: the player gets the default cap, not no ads.
void AdsID::ReadCap(const nlohmann::json& json) {
  try {
    // The rules are built completely before they are assigned, so a policy is taken whole or not
    // at all.
    interstitialCap = CapRulesOf(json);
  } catch (const std::invalid_argument& error) {
    interstitialCap = {};
    run_.GetLog().Error(std::string("AdsID : ") + error.what() + "; the default cap holds");
  }
}

const AdsID& AdsID::Shared() {
  const AdsID* shared = Class()._THIS.Get();
  if (!shared) throw std::logic_error("AdsID : no configuration");
  return *shared;
}

const std::vector<std::string>& AdsID::List(AdNetwork network, std::optional<AdFormat> format) const {
  // The casts to the common base give the conditional a single type, so that it yields a reference
  // and no copy.
  const AdNetworkIds& ids = network == AdNetwork::Google ? static_cast<const AdNetworkIds&>(GoogleID)
                            : network == AdNetwork::Unity ? static_cast<const AdNetworkIds&>(UnityID)
                                                          : facebookID;
  if (!format) return ids.AppIds;
  switch (*format) {
    case AdFormat::Banner: return ids.Banner;
    case AdFormat::Interstitial: return ids.Interstitial;
    case AdFormat::Rewarded: return ids.RewardedVideo;
    case AdFormat::Native: break;
  }
  // Only GoogleIDEntity is asked for a native list; the other networks end here.
  if (network != AdNetwork::Google) throw std::out_of_range(std::string("AdsID : ") + kSectionNames[static_cast<size_t>(network)] + " has no native ads");
  return GoogleID.Native;
}

std::string AdsID::First(AdNetwork network, std::optional<AdFormat> format) {
  const AdsID& shared = Shared();
  // Comes before the list is read, so Google test mode works with empty lists. Facebook and Unity
  // still use their own lists in test mode.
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
  // Unlike Shared, this does not throw without a configuration, so an interstitial request can
  // still be judged.
  return shared ? shared->interstitialCap : InterstitialCap::Rules{};
}
std::string AdsID::AppId(AdNetwork network) { return First(network, std::nullopt); }
std::string AdsID::UnitId(AdNetwork network, AdFormat format) { return First(network, format); }

std::optional<std::string> AdsID::Read(const std::function<std::string()>& property, std::string_view caller) {
  try {
    return property();
  } catch (const std::logic_error& error) {
    platform::Context::Current().GetLog().Error(std::string(caller) + " : " + error.what());
    return std::nullopt;
  }
}

}  // namespace ads
