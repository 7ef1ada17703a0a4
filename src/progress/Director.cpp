#include "progress/Director.h"

#include <charconv>
#include <vector>

#include "ads/AdsManager.h"
#include "platform/Context.h"
#include "progress/AppPathConfig.h"
#include "progress/EventManager.h"
#include "services/PlayGamesPlatform.h"

namespace tumblor {

namespace {
struct DirectorShared {
  platform::Ref<Director> instance;
};
// A Director registers with the run it belongs to, named rather than taken as the current one.
DirectorShared& Shared(platform::Context& run) { return run.Global<DirectorShared>(); }

std::vector<std::string> Split(const std::string& text, char separator) {
  std::vector<std::string> parts;
  size_t begin = 0;
  for (size_t end; (end = text.find(separator, begin)) != std::string::npos; begin = end + 1)
    parts.push_back(text.substr(begin, end - begin));
  parts.push_back(text.substr(begin));
  return parts;
}

bool ParseInt(const std::string& text, int& out) {
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
  return error == std::errc() && end == text.data() + text.size() && !text.empty();
}
}  // namespace

Director* Director::Instance() {
  if (!platform::Context::HasCurrent()) return nullptr;
  return Shared(platform::Context::Current()).instance.Get();
}

// ---- Counters ------------------------------------------------------------------------------

int Director::Read(const std::string& key) const { return Ctx().Prefs().GetInt(key, 0); }

int Director::ReadStock(const std::string& key) const {
  auto& prefs = Ctx().Prefs();
  if (prefs.HasKey(key)) return prefs.GetInt(key, 0);
  prefs.SetInt(key, 2);
  prefs.Save();
  return 2;
}

void Director::Write(const std::string& key, int value) {
  auto& prefs = Ctx().Prefs();
  prefs.SetInt(key, value);
  prefs.Save();
}

void Director::gs_HammerPower(int v) {
  Write(HammerPower, v);
  EventManager::Invoke_HammerListener();
}

void Director::gs_SettingPower(int v) {
  Write(SettingPower, v);
  EventManager::Invoke_SettingListener();
}

// ---- Start-up ------------------------------------------------------------------------------

void Director::Awake() {
  auto& shared = Shared(Ctx());
  if (!shared.instance) shared.instance = this;
  isSound = true;
  if (TapToPlayScreen) TapToPlayScreen->SetActive(true);
  InstantiatePlayArea();
  if (collectScreen) collectScreen->SetActive(true);
}

void Director::Start() {
  AppPathConfig::Init();
  OpenRewardScreen();
}

platform::GameObject* Director::InstantiatePlayArea() {
  return Ctx().Instantiate(playArea, playAreaParent ? playAreaParent.Get() : &Ctx().SceneRoot());
}

bool Director::IsRewardClaimedToday() const {
  auto& prefs = Ctx().Prefs();
  if (!prefs.HasKey("REWARDTIME")) return false;
  // Anything that is not "dd/MM/yy" with a numeric day counts as another day.
  auto parts = Split(prefs.GetString("REWARDTIME"), '/');
  int storedDay = 0, today = 0;
  if (parts.size() != 3 || !ParseInt(parts[0], storedDay)) return false;
  auto now = Ctx().Clock().Now();
  ParseInt(now.Format("dd"), today);
  return now.Format("yy") == parts[2] && now.Format("MM") == parts[1] && today == storedDay;
}

void Director::OpenRewardScreen() {
  if (menuBtn) menuBtn->SetActive(false);
  if (closeBtn) closeBtn->SetActive(true);
  if (IsRewardClaimedToday()) {
    if (menuBtn) menuBtn->SetActive(true);
    if (closeBtn) closeBtn->SetActive(false);
    return;
  }
  if (RewardScreen) RewardScreen->SetActive(true);
}

void Director::TapToPlay() {
  if (TapToPlayScreen) TapToPlayScreen->SetActive(false);
  ads::AdsManager::Interstitial_Google(nullptr);
}

void Director::InitPlayService() {
  PlayGamesClientConfiguration configuration;
  configuration.EnableSavedGames();
  configuration.RequestEmail();
  configuration.RequestServerAuthCode(false);
  configuration.RequestIdToken();
  PlayGamesPlatform::InitializeInstance(configuration);
  PlayGamesPlatform::DebugLogEnabled() = true;
  PlayGamesPlatform::Activate();
}

}  // namespace tumblor
