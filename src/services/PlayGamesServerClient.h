#pragma once
// The play-services client for a ranking server (tumblor-server): the local stand-in still
// keeps this device's board, and the server ranks every finished game of every player.
//
// Offline first: a finished game joins a queue kept in the settings in the commit of the move
// that ended it, with a game id made here, and leaves it only when the server has stored it
// (200) or refused it for good (400, 409, 413, 422: logged with the reason). The
// server is idempotent by game id, so a game sent twice (an answer lost to a kill) counts
// once. Registration is once per data folder; the player id and token stay in the settings
// (the token is a secret: it is never logged, nor dumped).
//
// Exchanges run off the frame loop (platform::HttpClient); their answers are handed to the
// main thread and read there only. A failed exchange (no answer, 5xx) waits 2 s, then twice as long each
// time, at most 5 minutes; a 429 waits its Retry-After.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/HttpClient.h"
#include "services/PlayGamesClient.h"
#include "services/PlayGamesStandIn.h"

namespace platform {
class Context;
}

namespace tumblor {

class PlayGamesServerClient final : public PlayGamesClient {
 public:
  // The settings keys it keeps its state under.
  struct Keys {
    std::string playerId, token, queue;
  };
  struct QueuedGame {
    std::string gameId, record;
  };
  enum class Window { Day, Week, All };
  struct BoardRow {
    int rank = 0;
    std::int64_t playerId = 0;
    std::string name;  // "" when the player has none
    std::int64_t score = 0;
    std::string gameId;
  };
  struct Board {
    bool reached = false;  // false: the server did not answer (the rest is empty)
    std::vector<BoardRow> top;
    std::optional<BoardRow> me;
    std::vector<BoardRow> around;
  };
  static constexpr double kFirstBackoff = 2, kLongestBackoff = 300;
  static constexpr int kTimeoutSeconds = 5;
  static constexpr int kBoardRows = 10;

  PlayGamesServerClient(platform::Context& run, std::string url, Keys keys, std::unique_ptr<PlayGamesStandIn> local);

  // The seam: sign-in, running scores and the board shown are the local stand-in's.
  void Authenticate(std::function<void(bool)> onDone) override { local_->Authenticate(std::move(onDone)); }
  bool IsAuthenticated() const override { return local_->IsAuthenticated(); }
  void ReportScore(std::int64_t score, const std::string& leaderboardId, std::function<void(bool)> onDone) override {
    local_->ReportScore(score, leaderboardId, std::move(onDone));
  }
  void ShowLeaderboardUI(const std::string& leaderboardId) override { local_->ShowLeaderboardUI(leaderboardId); }
  void SignOut() override { local_->SignOut(); }

  PlayGamesStandIn& Local() { return *local_; }
  const std::string& Url() const { return url_; }
  platform::Context& Run() { return run_; }

  // Queues a finished game in the settings without saving them: the caller's commit does.
  void Queue(const std::string& record);
  // Main thread, every frame: registers, then sends the queue's first game, when due.
  void Pump();
  // Whether Pump has something to start now, and else the real seconds until it has.
  bool HasWorkNow() const;
  double SecondsToWork() const;
  // No exchange under way, and nothing to send until a wait is over.
  bool Idle() const { return exchanges_ == 0 && !HasWorkNow(); }

  // The board of a span, with the player's row and the rows around it once registered; and a
  // stored game's record (nothing when it cannot be had). Answered on the main thread.
  void FetchBoard(Window window, std::function<void(const Board&)> onDone);
  void FetchRecord(const std::string& gameId, std::function<void(std::optional<std::string>)> onDone);

  // Whether the one registration has been made: calls that need a player can go.
  bool IsRegistered() const { return !token_.empty(); }
  // An exchange of another part of the API (transfer codes), with this player's token; its
  // answer runs on the main thread, and not once this client is gone.
  void Call(platform::HttpClient::Request request, std::function<void(const platform::HttpClient::Response&)> onAnswer);
  // Takes over another device's ranking identity (a transfer code's): its id and token go into
  // the settings with the caller's next save.
  void TakeIdentity(std::int64_t playerId, const std::string& token);

  // For the dump: state as this client knows it.
  std::int64_t PlayerId() const { return playerId_; }
  const std::vector<QueuedGame>& Queued() const { return queue_; }
  // Whether the last exchange had an answer; nothing before the first.
  std::optional<bool> Reached() const { return reached_; }

 private:
  using Answer = std::function<void(const platform::HttpClient::Response&)>;
  void Exchange(platform::HttpClient::Request request, Answer onAnswer);
  void Register();
  void Send(const QueuedGame& game);
  void Registered(const platform::HttpClient::Response& response);
  void Sent(const std::string& gameId, const platform::HttpClient::Response& response);
  // Whether the answer came; if not (or a 5xx or 429), the next try waits.
  bool Answered(const platform::HttpClient::Response& response);
  void WaitLonger();
  void Dequeue(const std::string& gameId);
  void LoadQueue();
  void StoreQueue();
  double Now() const;

  platform::Context& run_;
  std::string url_;
  Keys keys_;
  std::unique_ptr<PlayGamesStandIn> local_;
  std::int64_t playerId_ = 0;
  std::string token_;
  std::vector<QueuedGame> queue_;
  std::optional<bool> reached_;
  bool syncing_ = false;  // a registration or a game under way
  int exchanges_ = 0;     // of any kind, under way
  double nextTry_ = 0;
  double backoff_ = 0;
  // Read by the answers handed to the main thread: they end quietly once this client is gone.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
  // Goes first, waiting for an exchange under way; its answer then finds `alive_` gone.
  platform::HttpClient http_;
};

}  // namespace tumblor
