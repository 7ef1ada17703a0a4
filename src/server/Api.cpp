/*
 * Answers the HTTP calls of the game's ranking server with JSON: players, finished games,
 * leaderboards and transfer codes. Handle passes a request to Dispatch, which finds the handler in
 * the route table. Handlers run their checks in order and throw ApiError at the first that fails;
 * Handle turns that, and storage or other failures, into an error body. One response object
 * travels by reference through the whole path, so what was set before a throw, such as the
 * player's id or the allowed methods, is still there in the error answer.
 */
#include "server/Api.h"

#include <nlohmann/json.hpp>

#include <charconv>

#include "rules/GameRecord.h"
#include "rules/RecordReplay.h"
#include "server/ApiError.h"
#include "server/DisplayName.h"
#include "server/GameId.h"
#include "server/JsonBody.h"
#include "server/LeaderboardWindow.h"
#include "server/Secrets.h"
#include "server/TransferCodes.h"
#include "server/StorageUnavailable.h"

namespace tumblor::server {

namespace {

using nlohmann::json;

// The board the leaderboard takes: the game's own, 5 columns of 7 rows.
constexpr int kColumns = 5;
constexpr int kRows = 7;

// The replace handler writes U+FFFD for invalid UTF-8 where the default would throw. That matters
// because the error answers in Handle are also dumped here, and an exception raised inside a catch
// block would leave Handle.
std::string Dump(const json& value) { return value.dump(-1, ' ', false, json::error_handler_t::replace); }

// Only status and body are set; the other fields keep what earlier steps put into them.
ApiResponse Answer(ApiResponse& response, int status, const json& body) {
  response.status = status;
  response.body = Dump(body);
  return response;
}

json NameJson(const std::optional<std::string>& name) { return name ? json(*name) : json(nullptr); }

// "/v1/games" gives "v1" and "games"; "/v1/games/" gives a third, empty segment, which no route
// accepts. A path that does not begin with a slash gives no segments and so matches no route
// either.
std::vector<std::string> Segments(std::string_view path) {
  std::vector<std::string> segments;
  if (path.empty() || path[0] != '/') return segments;
  size_t start = 1;
  for (;;) {
    const size_t slash = path.find('/', start);
    segments.emplace_back(path.substr(start, slash - start));
    if (slash == std::string_view::npos) return segments;
    start = slash + 1;
  }
}

json GameJson(const StoredGame& game) {
  return {{"gameId", game.gameId},       {"playerId", game.playerId},
          {"mode", "drop"},              {"score", game.score},
          {"turns", game.turns},         {"merges", game.merges},
          {"largest", game.largest},     {"submittedAt", LeaderboardWindow::Timestamp(game.submittedAt)}};
}

json RowJson(const BoardRow& row) {
  return {{"rank", row.rank},   {"playerId", row.playerId}, {"name", NameJson(row.name)},
          {"score", row.score}, {"gameId", row.gameId},     {"submittedAt", LeaderboardWindow::Timestamp(row.submittedAt)}};
}

json RowsJson(const std::vector<BoardRow>& rows) {
  // Starting from an array makes an empty board come out as [] and not as null.
  json list = json::array();
  for (const BoardRow& row : rows) list.push_back(RowJson(row));
  return list;
}

// A digest that no secret hashes to in practice: an unknown player's token is compared with
// it, so that a wrong id costs the same time as a wrong secret.
const TokenDigest kNoPlayer{};

}  // namespace

// Members are initialised in the order the class declares them, so clock_ has to be declared
// before transfers_, which is given it. The parameter clock is already moved from by then and must
// not be used in its place.
Api::Api(Storage& storage, TokenBuckets& limiter, RateLimits limits, UnixClock clock, TransferStore* transfers)
    : storage_(storage),
      limiter_(limiter),
      limits_(limits),
      clock_(std::move(clock)),
      transfers_(std::make_unique<TransferCodes>(transfers, clock_)) {
  routes_ = {
      {"GET", {"healthz"}, &Api::Health},
      {"POST", {"v1", "players"}, &Api::Register},
      {"GET", {"v1", "players", "me"}, &Api::Me},
      {"PUT", {"v1", "players", "me", "name"}, &Api::SetName},
      {"POST", {"v1", "games"}, &Api::Submit},
      {"GET", {"v1", "games", "*"}, &Api::Game},
      {"GET", {"v1", "leaderboards", "*", "*"}, &Api::Board},
      {"POST", {"v1", "transfers"}, &Api::MakeTransfer},
      {"POST", {"v1", "transfers", "redeem"}, &Api::RedeemTransfer},
  };
}

// Defined here, where TransferCodes is a complete type, as the unique_ptr needs to destroy it.
Api::~Api() = default;

int Api::ModeNumber(std::string_view name) { return name == "drop" ? 0 : -1; }

ApiResponse Api::Handle(const ApiRequest& request) {
  // Declared outside the try so that the catch blocks can build on what the handler had already
  // filled in.
  ApiResponse response;
  try {
    return Dispatch(request, response);
  } catch (const ApiError& error) {
    response.errorCode = error.code;
    response.retryAfter = error.retryAfter;
    return Answer(response, error.status, {{"error", {{"code", error.code}, {"message", error.message}}}});
  } catch (const StorageUnavailable&) {
    // Nothing was acknowledged: a write under way either did not commit or is found again by
    // its id when the client sends it once more.
    response.errorCode = "unavailable";
    response.retryAfter = kRetryUnavailable;
    return Answer(response, 503,
                  {{"error", {{"code", "unavailable"}, {"message", "The database does not answer; try again shortly."}}}});
  } catch (const std::exception& fault) {
    response.errorCode = "internal";
    return Answer(response, 500, {{"error", {{"code", "internal"}, {"message", "The server failed; try again later."}}}});
  }
}

// A "*" in a route takes any segment but an empty one. Handlers get the whole list, "v1" included,
// so the first wildcard is segments[2]. Routes that fit the path but not the method are collected:
// DELETE on /v1/players/me finds only GET and ends in 405 with "GET, OPTIONS" allowed, while a
// path that fits no route ends in 404.
ApiResponse Api::Dispatch(const ApiRequest& request, ApiResponse& response) {
  const std::vector<std::string> segments = Segments(request.path);
  std::string allowed;
  for (const Route& route : routes_) {
    if (route.segments.size() != segments.size()) continue;
    bool matches = true;
    for (size_t i = 0; i < segments.size() && matches; ++i)
      matches = route.segments[i] == "*" ? !segments[i].empty() : route.segments[i] == segments[i];
    if (!matches) continue;
    if (route.method == request.method) return (this->*route.handler)(request, segments, response);
    allowed += (allowed.empty() ? "" : ", ") + std::string(route.method);
  }
  if (allowed.empty()) throw ApiError{404, "not_found", "There is no such path."};
  response.allow = allowed + ", OPTIONS";
  throw ApiError{405, "method_not_allowed", "This path takes " + allowed + "."};
}

// -- checks -----------------------------------------------------------------------------------

void Api::Limit(const std::string& key, int perMinute) {
  // A positive result is the wait in seconds, sent both in the message and as retryAfter;
  // otherwise the request goes on. The key's prefix keeps the kinds of call in separate buckets.
  if (const int wait = limiter_.Take(key, perMinute); wait > 0)
    throw ApiError{429, "rate_limited", "Too many requests; try again in " + std::to_string(wait) + " s.", wait};
}

PlayerRow Api::Authenticate(const ApiRequest& request, ApiResponse& response) {
  if (request.authorization.empty()) throw ApiError{401, "missing_token", "This call needs the player's token."};
  const std::optional<ParsedToken> token = Secrets::FromAuthorization(request.authorization);
  if (!token) throw ApiError{401, "bad_token", "The token is not a player's token."};
  const TokenDigest digest = Secrets::Sha256(token->secret);
  const std::optional<PlayerRow> player = storage_.FindPlayer(token->playerId);
  // The digests are compared before the player's absence is acted on, and both failures give the
  // same answer, so the caller cannot tell an unknown id from a wrong secret by it.
  const bool same = Secrets::SameDigest(digest, player ? player->tokenDigest : kNoPlayer);
  if (!player || !same) throw ApiError{401, "bad_token", "The token is not a player's token."};
  response.playerId = player->id;
  return *player;
}

void Api::CheckBody(const ApiRequest& request) {
  // Parameters after the semicolon are cut off, so "application/json; charset=utf-8" passes.
  // Without a semicolon find gives npos and the whole text is kept. An empty body passes whatever
  // its type.
  const std::string_view type = std::string_view(request.contentType).substr(0, request.contentType.find(';'));
  if (!request.body.empty() && type != "application/json")
    throw ApiError{415, "unsupported_media_type", "The body must be sent as application/json."};
}

void Api::NoQuery(const ApiRequest& request) {
  if (!request.query.empty()) throw ApiError{400, "unknown_parameter", "This call takes no query parameters."};
}

int Api::RowLimit(const ApiRequest& request) {
  int limit = kDefaultRows;
  bool seen = false;
  for (const auto& [key, value] : request.query) {
    if (key != "limit") throw ApiError{400, "unknown_parameter", "A leaderboard takes only the parameter limit."};
    // from_chars stops at the first character that does not fit, so the end is compared too: "10x"
    // stops after 10 and is refused. "+5" does not parse, "-3" parses but is below 1, and a number
    // too large for int sets fault. The bounds in the message have to agree with kMostRows.
    const auto [end, fault] = std::from_chars(value.data(), value.data() + value.size(), limit);
    if (seen || value.empty() || fault != std::errc() || end != value.data() + value.size() || limit < 1 ||
        limit > kMostRows)
      throw ApiError{400, "bad_limit", "The limit is a whole number from 1 to 100, given once."};
    seen = true;
  }
  return limit;
}

// -- handlers ---------------------------------------------------------------------------------

ApiResponse Api::Health(const ApiRequest& request, const std::vector<std::string>&, ApiResponse& response) {
  NoQuery(request);
  if (!storage_.Healthy()) throw ApiError{503, "unavailable", "The database does not answer.", kRetryUnavailable};
  return Answer(response, 200, {{"status", "ok"}, {"version", TUMBLOR_VERSION}});
}

ApiResponse Api::Register(const ApiRequest& request, const std::vector<std::string>&, ApiResponse& response) {
  NoQuery(request);
  // There is no player yet to count by, so new registrations are limited by address.
  Limit("players:" + request.address, limits_.players);
  CheckBody(request);
  JsonBody::Read(request.body, {});
  const std::string secret = Secrets::NewSecret();
  // Storage gets only the secret's digest. The secret itself goes out in this answer's token and
  // cannot be read back from the stored row.
  const std::int64_t id = storage_.CreatePlayer(Secrets::Sha256(secret), clock_());
  response.playerId = id;
  return Answer(response, 201, {{"playerId", id}, {"token", Secrets::TokenText(id, secret)}, {"name", nullptr}});
}

ApiResponse Api::Me(const ApiRequest& request, const std::vector<std::string>&, ApiResponse& response) {
  NoQuery(request);
  // Taken before the token is checked, so calls with a bad token use up the address's allowance
  // too.
  Limit("reads:" + request.address, limits_.reads);
  const PlayerRow player = Authenticate(request, response);
  return Answer(response, 200, {{"playerId", player.id}, {"name", NameJson(player.name)}});
}

ApiResponse Api::SetName(const ApiRequest& request, const std::vector<std::string>&, ApiResponse& response) {
  NoQuery(request);
  const PlayerRow player = Authenticate(request, response);
  Limit("names:" + std::to_string(player.id), limits_.names);
  CheckBody(request);
  const auto fields = JsonBody::Read(request.body, {{"name"}});
  const NameCheck name = DisplayName::Check(fields.at("name"));
  if (!name.fault.empty()) throw ApiError{400, "invalid_name", name.fault};
  // The name as DisplayName returned it is stored and answered, not the text that was sent, so the
  // client learns what was kept.
  storage_.SetName(player.id, name.name);
  return Answer(response, 200, {{"playerId", player.id}, {"name", name.name}});
}

ApiResponse Api::Submit(const ApiRequest& request, const std::vector<std::string>&, ApiResponse& response) {
  NoQuery(request);
  const PlayerRow player = Authenticate(request, response);
  Limit("games:" + std::to_string(player.id), limits_.games);
  // The address has a larger allowance, kAddressGames times a player's, so that several players
  // can share one. The player's bucket is charged first, even when the address is then refused.
  Limit("games:" + request.address, limits_.games * RateLimits::kAddressGames);
  CheckBody(request);
  const auto fields = JsonBody::Read(request.body, {{"gameId"}, {"record"}});
  const std::optional<std::string> gameId = GameId::Canonical(fields.at("gameId"));
  if (!gameId) throw ApiError{400, "invalid_game_id", "The game id must be a UUID (8-4-4-4-12 hexadecimal digits)."};
  const std::string& record = fields.at("record");
  // Checked before the replay, so that its work is bounded by the longest record allowed.
  if (record.size() > rules::GameRecord::kMaxTextLength)
    throw ApiError{400, "record_too_long", "The record is longer than any game's."};
  const rules::ReplayResult replay = rules::RecordReplay::Replay(record);
  if (!replay.valid) throw ApiError{422, "invalid_record", replay.reason};
  if (!replay.ended) throw ApiError{422, "game_not_finished", "The record's game has not ended."};
  if (replay.board.Columns() != kColumns || replay.board.Rows() != kRows)
    throw ApiError{422, "unsupported_board", "The leaderboard takes games on the 5 x 7 board."};
  // Score, turns, merges and largest come from replaying the record; the client sends only the id
  // and the record, so it cannot state a score of its own.
  StoredGame game{*gameId,        player.id,     0,      replay.score, replay.turns, replay.merges,
                  replay.largest, record,        clock_(), std::nullopt};
  const SubmitOutcome outcome = storage_.Submit(game);
  if (outcome.status == SubmitStatus::Conflict)
    throw ApiError{409, "game_id_conflict", "This game id already holds another game."};
  // The answer is built from the game storage returned, not from the one assembled above.
  return Answer(response, 200, GameJson(outcome.game));
}

ApiResponse Api::Game(const ApiRequest& request, const std::vector<std::string>& segments, ApiResponse& response) {
  NoQuery(request);
  Limit("reads:" + request.address, limits_.reads);
  // Submit stores the id in the same canonical form, so the lookup does not depend on how the
  // caller spelled it.
  const std::optional<std::string> gameId = GameId::Canonical(segments[2]);
  if (!gameId) throw ApiError{400, "invalid_game_id", "The game id must be a UUID (8-4-4-4-12 hexadecimal digits)."};
  const std::optional<StoredGame> game = storage_.FindGame(*gameId);
  if (!game) throw ApiError{404, "game_not_found", "No game has this id."};
  json body = GameJson(*game);
  body["name"] = NameJson(game->name);
  body["record"] = game->record;
  return Answer(response, 200, body);
}

ApiResponse Api::Board(const ApiRequest& request, const std::vector<std::string>& segments, ApiResponse& response) {
  Limit("reads:" + request.address, limits_.reads);
  const int mode = ModeNumber(segments[2]);
  if (mode < 0) throw ApiError{404, "unknown_mode", "There is no such mode; the modes are: drop."};
  const std::optional<Window> window = LeaderboardWindow::FromName(segments[3]);
  if (!window) throw ApiError{404, "unknown_window", "There is no such window; the windows are: all, week, day."};
  const int limit = RowLimit(request);
  std::optional<std::int64_t> player;
  // The token is optional, but one that is sent has to be valid: a bad one is answered with 401
  // and not treated as an anonymous reader. Without a token player stays empty.
  if (!request.authorization.empty()) player = Authenticate(request, response).id;
  const std::string key = LeaderboardWindow::KeyAt(*window, clock_());
  const BoardPage page = storage_.ReadBoard(mode, key, limit, player);
  return Answer(response, 200,
                {{"mode", segments[2]},
                 {"window", segments[3]},
                 {"key", key},
                 {"top", RowsJson(page.top)},
                 {"me", page.me ? RowJson(*page.me) : json(nullptr)},
                 {"around", RowsJson(page.around)}});
}

ApiResponse Api::MakeTransfer(const ApiRequest& request, const std::vector<std::string>&, ApiResponse& response) {
  NoQuery(request);
  const PlayerRow player = Authenticate(request, response);
  Limit("transfers:" + std::to_string(player.id), limits_.transfers);
  CheckBody(request);
  // Dereferenced without a check because Authenticate has already thrown for a header that does
  // not parse. The header is read again since the player's row holds only the digest, and the
  // token text needs the secret.
  const ParsedToken token = *Secrets::FromAuthorization(request.authorization);
  return transfers_->Make(request, Secrets::TokenText(token.playerId, token.secret), player, response);
}

// Guesses are limited before the token is looked at, by address, and then by player.
ApiResponse Api::RedeemTransfer(const ApiRequest& request, const std::vector<std::string>&, ApiResponse& response) {
  NoQuery(request);
  Limit("transfers:" + request.address, limits_.transfers);
  const PlayerRow player = Authenticate(request, response);
  // The same key and limit as in MakeTransfer, so making and redeeming codes draw on one allowance
  // per player. An attempt refused at the address limit or the token never reaches this bucket.
  Limit("transfers:" + std::to_string(player.id), limits_.transfers);
  CheckBody(request);
  return transfers_->Redeem(request, response);
}

}  // namespace tumblor::server
