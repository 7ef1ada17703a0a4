#include "services/PlayGamesStandIn.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/Log.h"

namespace tumblor {

namespace {

using Json = nlohmann::json;

// Written beside the target and renamed over it, so a crash leaves the old file or the new
// one, never half of either. No fsync: this runs on the main thread at every new best score,
// and losing the last score to a power cut costs a stand-in board nothing.
bool WriteAtomically(const std::filesystem::path& file, const std::string& text) {
  std::filesystem::path temporary = file;
  temporary += ".tmp";
  int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (fd < 0) return false;
  bool written = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
  written = ::close(fd) == 0 && written;
  std::error_code error;
  if (written) std::filesystem::rename(temporary, file, error);
  if (!written || error) std::filesystem::remove(temporary, error);
  return written && !error;
}

}  // namespace

PlayGamesStandIn::PlayGamesStandIn(std::filesystem::path scoreFile, platform::Log& log)
    : file_(std::move(scoreFile)), log_(log) {
  Load();
}

void PlayGamesStandIn::SetSignIn(SignIn answer) {
  signIn_ = answer;
  if (answer != SignIn::Pending && pending_) Answer(std::exchange(pending_, {}), answer == SignIn::Ok);
}

void PlayGamesStandIn::Authenticate(std::function<void(bool)> onDone) {
  ++signInAttempts_;
  if (signIn_ == SignIn::Pending) {
    pending_ = std::move(onDone);
    return;
  }
  Answer(std::move(onDone), signIn_ == SignIn::Ok);
}

void PlayGamesStandIn::Answer(std::function<void(bool)> onDone, bool success) {
  authenticated_ = success;
  if (onDone) onDone(success);
}

void PlayGamesStandIn::ReportScore(std::int64_t score, const std::string& leaderboardId,
                                   std::function<void(bool)> onDone) {
  bool accepted = authenticated_ && submitSucceeds_;
  if (accepted) {
    submitted_.push_back({leaderboardId, score});
    if (Keep(submitted_.back())) Save();
  }
  if (onDone) onDone(accepted);
}

void PlayGamesStandIn::ShowLeaderboardUI(const std::string& leaderboardId) {
  ++boardsShown_;
  BoardShown.Invoke(leaderboardId);
}

bool PlayGamesStandIn::Keep(const Score& score) {
  if (std::find(kept_.begin(), kept_.end(), score) != kept_.end()) return false;
  kept_.push_back(score);
  std::stable_sort(kept_.begin(), kept_.end(), [](const Score& a, const Score& b) { return a.value > b.value; });
  // At most kKeptScores per leaderboard: drop the lowest of a board that grew past it.
  int ofBoard = 0;
  bool keptNew = true;
  std::erase_if(kept_, [&](const Score& s) {
    if (s.leaderboardId != score.leaderboardId || ++ofBoard <= kKeptScores) return false;
    if (s == score) keptNew = false;
    return true;
  });
  return keptNew;
}

void PlayGamesStandIn::Load() {
  if (file_.empty() || !std::filesystem::exists(file_)) return;
  std::ifstream in(file_);
  Json stored = Json::parse(in, nullptr, false);
  bool readable = stored.is_object() && stored.contains("scores") && stored["scores"].is_array();
  for (const Json& entry : readable ? stored["scores"] : Json::array()) {
    if (!entry.is_array() || entry.size() != 2 || !entry[0].is_string() || !entry[1].is_number_integer()) {
      readable = false;
      break;
    }
    Keep({entry[0].get<std::string>(), entry[1].get<std::int64_t>()});
  }
  if (readable) return;
  kept_.clear();
  log_.Error("Leaderboard scores unreadable : " + file_.string());
}

void PlayGamesStandIn::Save() const {
  if (file_.empty()) return;
  Json scores = Json::array();
  for (const Score& score : kept_) scores.push_back({score.leaderboardId, score.value});
  if (!WriteAtomically(file_, Json{{"scores", scores}}.dump() + "\n"))
    log_.Error("Leaderboard scores not saved : " + file_.string());
}

}  // namespace tumblor
