/*
 * Finished games wait in a queue kept in the preferences, and Pump sends at most one queue request
 * at a time: a registration while there is no token, else the game at the front. Exchange carries
 * the requests, and Answered tells a server's decision from a failure to be retried later.
 * Registered and Sent then update the identity or the queue. Board, record and general calls also
 * go through Exchange, but they neither wait for the queue nor move its retry time.
 */
#include "services/PlayGamesServerClient.h"

#include <algorithm>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <random>

#include "platform/Context.h"

namespace tumblor {

namespace {

using Json = nlohmann::json;
using Response = platform::HttpClient::Response;

platform::HttpClient::Request Request(std::string method, std::string path, std::string bearer = "",
                                      std::string body = "") {
  return {std::move(method), std::move(path), std::move(bearer), std::move(body)};
}

// A random (version 4) UUID: the server takes the game id from the client.
std::string NewGameId() {
  std::random_device device;
  std::uniform_int_distribution<std::uint32_t> word;
  const std::uint32_t a = word(device), b = word(device), c = word(device), d = word(device);
  char text[40];
  // 36 characters and the terminator fit the 40 bytes. The mask and 0x8000 force the fourth group
  // into 8000 to bfff, the variant bits of a UUID: c = 0xffff1234 gives "bfff" there and "1234" at
  // the start of the last group.
  std::snprintf(text, sizeof text, "%08x-%04x-4%03x-%04x-%04x%08x", a, b >> 16, b & 0xFFF, 0x8000 | (c >> 16 & 0x3FFF),
                c & 0xFFFF, d);
  return text;
}

const char* WindowName(PlayGamesServerClient::Window window) {
  switch (window) {
    case PlayGamesServerClient::Window::Day: return "day";
    case PlayGamesServerClient::Window::Week: return "week";
    case PlayGamesServerClient::Window::All: return "all";
  }
  return "all";
}

std::optional<PlayGamesServerClient::BoardRow> ReadRow(const Json& row) {
  // A missing key reads as null, so absent and wrongly typed fields are refused alike, without an
  // exception. The name is the one optional field; it becomes "".
  if (!row.is_object() || !row.value("rank", Json()).is_number_integer() ||
      !row.value("playerId", Json()).is_number_integer() || !row.value("score", Json()).is_number_integer() ||
      !row.value("gameId", Json()).is_string())
    return std::nullopt;
  const Json& name = row.value("name", Json());
  return PlayGamesServerClient::BoardRow{row["rank"].get<int>(), row["playerId"].get<std::int64_t>(),
                                         name.is_string() ? name.get<std::string>() : "",
                                         row["score"].get<std::int64_t>(), row["gameId"].get<std::string>()};
}

std::vector<PlayGamesServerClient::BoardRow> ReadRows(const Json& rows) {
  std::vector<PlayGamesServerClient::BoardRow> read;
  // Anything but an array gives no rows, and a malformed row is skipped without losing the others.
  if (!rows.is_array()) return read;
  for (const Json& row : rows)
    if (auto parsed = ReadRow(row)) read.push_back(std::move(*parsed));
  return read;
}

// "422 invalid_record: move 41: …", for the log.
std::string Reason(const Response& response) {
  // With exceptions turned off, a body that is not JSON gives a discarded value. For a proxy's
  // HTML page the reason is then just the status number.
  const Json body = Json::parse(response.body, nullptr, false);
  const Json& error = body.is_object() ? body.value("error", Json()) : Json();
  std::string reason = std::to_string(response.status);
  if (error.is_object()) reason += " " + error.value("code", "") + ": " + error.value("message", "");
  return reason;
}

}  // namespace

PlayGamesServerClient::PlayGamesServerClient(platform::Context& run, std::string url, Keys keys,
                                             std::unique_ptr<PlayGamesStandIn> local)
    : run_(run), url_(std::move(url)), keys_(std::move(keys)), local_(std::move(local)),
      http_(url_, kTimeoutSeconds, run.MainThread()) {
  auto& prefs = run_.Prefs();
  playerId_ = prefs.GetInt(keys_.playerId, 0);
  token_ = prefs.GetString(keys_.token);
  // Id and token count only as a pair; if either is missing both are dropped, and the empty token
  // makes Pump register.
  if (playerId_ <= 0 || token_.empty()) {
    playerId_ = 0;
    token_.clear();
  }
  LoadQueue();
}

double PlayGamesServerClient::Now() const { return run_.GetTime().unscaledTime; }

// ---- The queue ------------------------------------------------------------------------------

void PlayGamesServerClient::Queue(const std::string& record) {
  // The id is fixed here and stored with the record, so each retry, even after a restart, names
  // the same game.
  queue_.push_back({NewGameId(), record});
  StoreQueue();
}

void PlayGamesServerClient::Dequeue(const std::string& gameId) {
  std::erase_if(queue_, [&](const QueuedGame& game) { return game.gameId == gameId; });
  StoreQueue();
  run_.Prefs().Save();
}

void PlayGamesServerClient::StoreQueue() {
  Json games = Json::array();
  for (const QueuedGame& game : queue_) games.push_back({{"gameId", game.gameId}, {"record", game.record}});
  run_.Prefs().SetString(keys_.queue, games.dump());
}

// A queue that does not read is kept aside rather than lost: its games may still be sent by
// hand. The game starts with an empty one.
void PlayGamesServerClient::LoadQueue() {
  auto& prefs = run_.Prefs();
  if (!prefs.HasKey(keys_.queue)) return;
  const std::string text = prefs.GetString(keys_.queue);
  const Json games = Json::parse(text, nullptr, false);
  bool readable = games.is_array();
  // The range is chosen once, before the loop, so clearing `readable` inside does not disturb it.
  // Text that did not parse gives an empty range.
  for (const Json& game : readable ? games : Json::array()) {
    if (!game.is_object() || !game.value("gameId", Json()).is_string() || !game.value("record", Json()).is_string()) {
      readable = false;
      break;
    }
    queue_.push_back({game["gameId"].get<std::string>(), game["record"].get<std::string>()});
  }
  if (readable) return;
  // Entries read before the bad one are dropped as well; the full text is kept under the other
  // key.
  queue_.clear();
  prefs.SetString(keys_.queue + ".unreadable", text);
  StoreQueue();
  prefs.Save();
  run_.GetLog().Error(keys_.queue + " unreadable : kept as " + keys_.queue + ".unreadable");
}

// ---- Sending --------------------------------------------------------------------------------

bool PlayGamesServerClient::HasWorkNow() const {
  // A missing token is work by itself, so the player is registered even before a first game is
  // queued.
  return !syncing_ && Now() >= nextTry_ && (token_.empty() || !queue_.empty());
}

double PlayGamesServerClient::SecondsToWork() const {
  // While a request is under way its answer decides what comes next, and a registered player with
  // an empty queue has nothing to send. In both cases there is no time to wait for.
  if (syncing_ || (!token_.empty() && queue_.empty())) return std::numeric_limits<double>::infinity();
  return std::max(0.0, nextTry_ - Now());
}

void PlayGamesServerClient::Pump() {
  if (!HasWorkNow()) return;
  if (token_.empty())
    Register();
  else
    Send(queue_.front());
}

void PlayGamesServerClient::Exchange(platform::HttpClient::Request request, Answer onAnswer) {
  ++exchanges_;
  // The answer may arrive after this object is gone. The weak pointer is captured by value and
  // tested before any member is touched.
  std::weak_ptr<bool> alive = alive_;
  http_.Send(std::move(request), [this, alive, onAnswer = std::move(onAnswer)](const Response& response) {
    if (alive.expired()) return;
    --exchanges_;
    onAnswer(response);
  });
}

bool PlayGamesServerClient::Answered(const Response& response) {
  reached_ = response.status != 0;
  // True means the server made a decision, even a refusal: 201, 401 and 404 pass, while 0 (no
  // response), 429 and 503 do not. Passing also clears the backoff and lets the next request go at
  // once.
  if (response.status != 0 && response.status < 500 && response.status != 429) {
    backoff_ = 0;
    nextTry_ = Now();
    return true;
  }
  // The server's own delay is followed here, with at least one second even if it gave 0, and the
  // backoff is left as it was.
  if (response.status == 429)
    nextTry_ = Now() + std::max(1, response.retryAfterSeconds);
  else
    WaitLonger();
  run_.GetLog().Info("Ranking server not reached : " +
                     (response.status == 0 ? response.error : std::to_string(response.status)));
  return false;
}

void PlayGamesServerClient::WaitLonger() {
  // Zero means no failure in a row yet. Further failures wait twice as long as the one before, up
  // to kLongestBackoff.
  backoff_ = backoff_ == 0 ? kFirstBackoff : std::min(backoff_ * 2, kLongestBackoff);
  nextTry_ = Now() + backoff_;
}

void PlayGamesServerClient::Register() {
  syncing_ = true;
  Exchange(Request("POST", "/v1/players", "", "{}"), [this](const Response& response) {
    // Must be cleared on failure too, or HasWorkNow would stay false and nothing more would be
    // sent.
    syncing_ = false;
    Registered(response);
  });
}

void PlayGamesServerClient::Registered(const Response& response) {
  // Answered has already set the next try; the token is still empty, so Pump will register again
  // then.
  if (!Answered(response)) return;
  const Json body = Json::parse(response.body, nullptr, false);
  if (response.status != 201 || !body.is_object() || !body.value("playerId", Json()).is_number_integer() ||
      !body.value("token", Json()).is_string()) {
    // Asking again at once would only be refused again: wait as for a server that is down.
    WaitLonger();
    run_.GetLog().Error("Ranking registration refused : " + Reason(response));
    return;
  }
  playerId_ = body["playerId"].get<std::int64_t>();
  token_ = body["token"].get<std::string>();
  auto& prefs = run_.Prefs();
  prefs.SetInt(keys_.playerId, static_cast<int>(playerId_));
  prefs.SetString(keys_.token, token_);
  prefs.Save();
  run_.GetLog().Info("Ranking player " + std::to_string(playerId_));
}

void PlayGamesServerClient::Send(const QueuedGame& game) {
  syncing_ = true;
  const Json body = {{"gameId", game.gameId}, {"record", game.record}};
  // The callback copies the id because `game` refers into queue_, which may change before the
  // answer comes and is changed by Dequeue.
  Exchange(Request("POST", "/v1/games", token_, body.dump()),
           [this, gameId = game.gameId](const Response& response) {
             syncing_ = false;
             Sent(gameId, response);
           });
}

// 401: the server does not know the token (its database was replaced): register anew, and
// the queue goes to the new player. Only refusals of the game itself drop it; any other answer
// (a 404 from a wrong address or a proxy, say) keeps it for a later try.
void PlayGamesServerClient::Sent(const std::string& gameId, const Response& response) {
  // The game stays at the front of the queue and is sent again once nextTry_ has passed.
  if (!Answered(response)) return;
  auto& log = run_.GetLog();
  switch (response.status) {
    case 200:
    case 201:
      log.Info("Game ranked : " + gameId);
      Dequeue(gameId);
      return;
    case 401:
      log.Warning("Ranking token refused : registering again");
      // Only the members are cleared; the stored pair stays until a new registration overwrites
      // it. The game is not dequeued, so it is sent again with the new token.
      playerId_ = 0;
      token_.clear();
      return;
    case 400:  // the body: an id or a record the server cannot take
    case 409:  // the id holds another game
    case 413:  // too long to send
    case 422:  // the moves do not make a finished game
      log.Error("Game refused by the ranking : " + gameId + " : " + Reason(response));
      // Pump sends only the front game, so one that is refused for good would otherwise hold up
      // those behind it.
      Dequeue(gameId);
      return;
    default:
      log.Warning("Game kept for a later try : " + gameId + " : " + Reason(response));
      WaitLonger();
  }
}

// ---- Other calls ----------------------------------------------------------------------------

void PlayGamesServerClient::Call(platform::HttpClient::Request request, Answer onAnswer) {
  // Replaces any bearer the caller had set.
  request.bearer = token_;
  Exchange(std::move(request), [this, onAnswer = std::move(onAnswer)](const Response& response) {
    // Answered is not used here, so a failed call does not delay the queue.
    reached_ = response.status != 0;
    onAnswer(response);
  });
}

void PlayGamesServerClient::TakeIdentity(std::int64_t playerId, const std::string& token) {
  // The queue is left alone: games still waiting are sent with the new token and so count for the
  // player taken over.
  playerId_ = playerId;
  token_ = token;
  auto& prefs = run_.Prefs();
  prefs.SetInt(keys_.playerId, static_cast<int>(playerId_));
  prefs.SetString(keys_.token, token_);
  run_.GetLog().Info("Ranking player " + std::to_string(playerId_) + " : taken over by a transfer code");
}

// ---- Reading --------------------------------------------------------------------------------

void PlayGamesServerClient::FetchBoard(Window window, std::function<void(const Board&)> onDone) {
  const std::string path = std::string("/v1/leaderboards/drop/") + WindowName(window) + "?limit=" + std::to_string(kBoardRows);
  Exchange(Request("GET", path, token_), [this, onDone = std::move(onDone)](const Response& response) {
    // This records that some response came, whereas board.reached below also needs status 200 and
    // a JSON object. A 500 therefore sets the first and leaves the second at its default.
    reached_ = response.status != 0;
    Board board;
    const Json body = Json::parse(response.body, nullptr, false);
    if (response.status == 200 && body.is_object()) {
      board.reached = true;
      board.top = ReadRows(body.value("top", Json()));
      // Null or absent for a player without a rank, which ReadRow turns into an empty optional.
      board.me = ReadRow(body.value("me", Json()));
      board.around = ReadRows(body.value("around", Json()));
    }
    onDone(board);
  });
}

void PlayGamesServerClient::FetchRecord(const std::string& gameId,
                                        std::function<void(std::optional<std::string>)> onDone) {
  Exchange(Request("GET", "/v1/games/" + gameId), [this, onDone = std::move(onDone)](const Response& response) {
    reached_ = response.status != 0;
    const Json body = Json::parse(response.body, nullptr, false);
    // No response, an error status and a body without a text record all end in nullopt, so the
    // caller cannot tell them apart.
    if (response.status == 200 && body.is_object() && body.value("record", Json()).is_string())
      onDone(body["record"].get<std::string>());
    else
      onDone(std::nullopt);
  });
}

}  // namespace tumblor
