#pragma once
// The play-services client of the desktop: it does from the game's side what the real service
// does. Sign-in succeeds, fails or stays pending as told; a pending attempt is answered when
// it is told ok or fail. Score reports succeed or fail as told. The board it shows keeps one row
// per finished game (its score and the day it ended), the best of this and earlier runs, in a
// small file of the data folder (apart from the settings; no file when the run keeps its data
// in memory).
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/CallbackList.h"
#include "services/PlayGamesClient.h"

namespace platform {
class Log;
}

namespace tumblor {

class PlayGamesStandIn final : public PlayGamesClient {
 public:
  enum class SignIn { Ok, Fail, Pending };
  struct Score {
    std::string leaderboardId;
    std::int64_t value = 0;
    bool operator==(const Score&) const = default;
  };
  struct Row {
    std::string leaderboardId;
    std::int64_t value = 0;
    std::string date;  // "YYYY-MM-DD" the game ended; empty for a best carried over from an older file
    int game = 0;      // the count of finished games when it ended: 1 for the first
    std::string record;  // the game's record, to watch it again; empty when it has none
    bool operator==(const Row&) const = default;
  };
  // Rows kept per leaderboard, the best games.
  static constexpr int kKeptScores = 10;
  static constexpr const char* kFileName = "playgames-scores.json";

  // An unreadable file logs one error and the board starts empty.
  PlayGamesStandIn(std::filesystem::path scoreFile, platform::Log& log);

  void SetSignIn(SignIn answer);
  void SetSubmit(bool succeeds) { submitSucceeds_ = succeeds; }

  void Authenticate(std::function<void(bool)> onDone) override;
  bool IsAuthenticated() const override { return authenticated_; }
  void ReportScore(std::int64_t score, const std::string& leaderboardId, std::function<void(bool)> onDone) override;
  void ShowLeaderboardUI(const std::string& leaderboardId) override;
  void SignOut() override { authenticated_ = false; }

  int SignInAttempts() const { return signInAttempts_; }
  // The last kKeptReports accepted reports of this run, in order: a report goes with every
  // merge, so a long session must not keep them all.
  static constexpr std::size_t kKeptReports = 100;
  const std::deque<Score>& Submitted() const { return submitted_; }
  int BoardsShown() const { return boardsShown_; }
  // A finished game joins the board as a row of its own, when signed in and reports succeed.
  void GameFinished(const std::string& leaderboardId, std::int64_t score, std::string date, std::string record = "");
  // The board's content: best first (an earlier game first among equals), this run and
  // earlier ones together.
  const std::vector<Row>& Rows() const { return rows_; }
  // The number of the last finished game: its row, if it is kept, is the newest.
  int LastGame() const { return lastGame_; }

  // Raised with the leaderboard id each time the board is asked for; the scene shows it.
  platform::CallbackList<const std::string&> BoardShown;

 private:
  void Answer(std::function<void(bool)> onDone, bool success);
  void Keep(Row row);
  bool Accepts() const { return authenticated_ && submitSucceeds_; }
  void Load();
  // Whether the stored text was of that form; rows read before a fault stay for the caller to clear.
  bool ReadRows(const nlohmann::json& stored);
  bool ReadOldScores(const nlohmann::json& stored);
  void Save() const;

  std::filesystem::path file_;
  platform::Log& log_;
  SignIn signIn_ = SignIn::Ok;
  bool submitSucceeds_ = true;
  bool authenticated_ = false;
  std::function<void(bool)> pending_;
  int signInAttempts_ = 0;
  int boardsShown_ = 0;
  std::deque<Score> submitted_;
  std::vector<Row> rows_;
  int lastGame_ = 0;
};

}  // namespace tumblor
