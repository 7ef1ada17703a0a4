#include "services/PlayGamesStandIn.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <map>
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
  const bool accepted = Accepts();
  if (accepted) {
    submitted_.push_back({leaderboardId, score});
    if (submitted_.size() > kKeptReports) submitted_.pop_front();
  }
  if (onDone) onDone(accepted);
}

void PlayGamesStandIn::ShowLeaderboardUI(const std::string& leaderboardId) {
  ++boardsShown_;
  BoardShown.Invoke(leaderboardId);
}

void PlayGamesStandIn::GameFinished(const std::string& leaderboardId, std::int64_t score, std::string date,
                                    std::string record) {
  if (!Accepts()) return;
  Keep({leaderboardId, score, std::move(date), ++lastGame_, std::move(record)});
  Save();
}

// At most kKeptScores rows per leaderboard: the lowest of a board that grew past it goes.
void PlayGamesStandIn::Keep(Row row) {
  const auto place = std::upper_bound(rows_.begin(), rows_.end(), row,
                                      [](const Row& a, const Row& b) { return a.value > b.value; });
  rows_.insert(place, std::move(row));
  std::map<std::string, int> ofBoard;
  std::erase_if(rows_, [&](const Row& kept) { return ++ofBoard[kept.leaderboardId] > kKeptScores; });
}

// Rows are [board, score, date, game, record] (the record since games are recorded; a row
// without one reads with an empty record). A file of an older version kept running scores, not
// games: its best per board is carried over as an undated row.
void PlayGamesStandIn::Load() {
  if (file_.empty() || !std::filesystem::exists(file_)) return;
  std::ifstream in(file_);
  const Json stored = Json::parse(in, nullptr, false);
  if (ReadRows(stored) || ReadOldScores(stored)) return;
  rows_.clear();
  lastGame_ = 0;
  log_.Error("Leaderboard scores unreadable : " + file_.string());
}

bool PlayGamesStandIn::ReadRows(const Json& stored) {
  if (!stored.is_object() || !stored.contains("rows") || !stored["rows"].is_array() ||
      !stored.value("games", Json()).is_number_integer())
    return false;
  lastGame_ = stored["games"].get<int>();
  for (const Json& entry : stored["rows"]) {
    if (!entry.is_array() || entry.size() < 4 || entry.size() > 5 || !entry[0].is_string() ||
        !entry[1].is_number_integer() || !entry[2].is_string() || !entry[3].is_number_integer() ||
        (entry.size() == 5 && !entry[4].is_string()))
      return false;
    Keep({entry[0].get<std::string>(), entry[1].get<std::int64_t>(), entry[2].get<std::string>(), entry[3].get<int>(),
          entry.size() == 5 ? entry[4].get<std::string>() : ""});
  }
  return true;
}

bool PlayGamesStandIn::ReadOldScores(const Json& stored) {
  if (!stored.is_object() || !stored.contains("scores") || !stored["scores"].is_array()) return false;
  std::map<std::string, std::int64_t> best;
  for (const Json& entry : stored["scores"]) {
    if (!entry.is_array() || entry.size() != 2 || !entry[0].is_string() || !entry[1].is_number_integer()) return false;
    const auto board = entry[0].get<std::string>();
    const auto value = entry[1].get<std::int64_t>();
    if (auto [it, made] = best.try_emplace(board, value); !made) it->second = std::max(it->second, value);
  }
  for (const auto& [board, value] : best) Keep({board, value, "", 0, ""});
  return true;
}

void PlayGamesStandIn::Save() const {
  if (file_.empty()) return;
  Json rows = Json::array();
  for (const Row& row : rows_) rows.push_back({row.leaderboardId, row.value, row.date, row.game, row.record});
  if (!WriteAtomically(file_, Json{{"games", lastGame_}, {"rows", rows}}.dump() + "\n"))
    log_.Error("Leaderboard scores not saved : " + file_.string());
}

}  // namespace tumblor
