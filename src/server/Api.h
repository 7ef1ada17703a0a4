#pragma once
// The leaderboard's HTTP API, apart from the HTTP library: a request in, a JSON answer out.
// Routes (bodies are JSON objects; a token goes in "Authorization: Bearer TOKEN"):
//
//   GET  /healthz                           {"status": "ok", "version": ...}
//   POST /v1/players                        201 {"playerId", "token", "name": null}
//   GET  /v1/players/me                     {"playerId", "name"}                      token
//   PUT  /v1/players/me/name                {"name"} -> {"playerId", "name"}         token
//   POST /v1/games                          {"gameId", "record"} -> the verified game token
//   GET  /v1/games/{gameId}                 the game with its record and player's name
//   GET  /v1/leaderboards/{mode}/{window}   ?limit=N (1..100, default 10); with a token
//                                           also "me" and the rows "around" it
//   POST /v1/transfers, /v1/transfers/redeem  transfer codes (TransferCodes)           token
//
// Every refusal is {"error": {"code", "message"}} with a 4xx status, or 503 "unavailable" with
// a Retry-After while the database cannot be reached (Api::Handle never throws).
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "server/Storage.h"
#include "server/TokenBuckets.h"

namespace tumblor::server {

// Requests a minute; 0 for no limit.
struct RateLimits {
  int games = 10;     // submissions per player (an address gets kAddressGames times as many)
  int reads = 120;    // reads per address
  int players = 10;   // registrations per address
  int names = 10;     // name changes per player
  int transfers = 5;  // transfer codes made or tried per player, and tried per address
  static constexpr int kAddressGames = 10;  // players behind one address (a household, a NAT)
};

struct ApiRequest {
  std::string method;
  std::string path;  // decoded, without the query
  std::vector<std::pair<std::string, std::string>> query;
  std::string authorization;  // the header's value, "" without one
  std::string contentType;
  std::string body;
  std::string address;  // the client's
};

struct ApiResponse {
  int status = 200;
  std::string body;
  std::string errorCode;             // for the log line; "" on success
  int retryAfter = 0;                // seconds, with a 429
  std::string allow;                 // the methods of the path, with a 405
  std::int64_t playerId = 0;         // the authenticated player, for the log line
};

class TransferCodes;
class TransferStore;

class Api {
 public:
  using UnixClock = std::function<std::int64_t()>;
  static constexpr int kMostRows = 100;
  static constexpr int kDefaultRows = 10;
  // Seconds a client is asked to wait while the database cannot be reached.
  static constexpr int kRetryUnavailable = 2;

  // Without a transfer store the transfer calls answer transfers_unavailable.
  Api(Storage& storage, TokenBuckets& limiter, RateLimits limits, UnixClock clock, TransferStore* transfers = nullptr);
  ~Api();

  ApiResponse Handle(const ApiRequest& request);
  // The mode a leaderboard path names ("drop": the merge-drop mode, 0), or -1.
  static int ModeNumber(std::string_view name);

 private:
  using Handler = ApiResponse (Api::*)(const ApiRequest&, const std::vector<std::string>&, ApiResponse&);
  struct Route {
    std::string_view method;
    std::vector<std::string_view> segments;  // "*" takes any one segment
    Handler handler;
  };

  ApiResponse Health(const ApiRequest&, const std::vector<std::string>&, ApiResponse&);
  ApiResponse Register(const ApiRequest&, const std::vector<std::string>&, ApiResponse&);
  ApiResponse Me(const ApiRequest&, const std::vector<std::string>&, ApiResponse&);
  ApiResponse SetName(const ApiRequest&, const std::vector<std::string>&, ApiResponse&);
  ApiResponse Submit(const ApiRequest&, const std::vector<std::string>&, ApiResponse&);
  ApiResponse Game(const ApiRequest&, const std::vector<std::string>&, ApiResponse&);
  ApiResponse Board(const ApiRequest&, const std::vector<std::string>&, ApiResponse&);
  ApiResponse MakeTransfer(const ApiRequest&, const std::vector<std::string>&, ApiResponse&);
  ApiResponse RedeemTransfer(const ApiRequest&, const std::vector<std::string>&, ApiResponse&);

  ApiResponse Dispatch(const ApiRequest& request, ApiResponse& response);
  PlayerRow Authenticate(const ApiRequest& request, ApiResponse& response);
  void Limit(const std::string& key, int perMinute);
  static void CheckBody(const ApiRequest& request);
  static void NoQuery(const ApiRequest& request);
  static int RowLimit(const ApiRequest& request);

  Storage& storage_;
  TokenBuckets& limiter_;
  RateLimits limits_;
  UnixClock clock_;
  std::vector<Route> routes_;
  std::unique_ptr<TransferCodes> transfers_;
};

}  // namespace tumblor::server
