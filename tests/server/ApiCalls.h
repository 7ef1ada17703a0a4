/*
 * Sends requests through one shared httplib client and hands back status, parsed body and
 * Retry-After header as a Reply. Register, Submit and Board only build a path and body and leave
 * the exchange to Send.
 */
#pragma once
// The API's calls as a client makes them, for the tests that drive a started server.
#include <httplib.h>
#include <nlohmann/json.hpp>

#include <string>

namespace tumblor::testing {

struct Reply {
  int status = 0;  // 0: no answer
  nlohmann::json body;
  std::string retryAfter;
};

class ApiCalls {
 public:
  // Keeps a reference, so the client must outlive this object.
  explicit ApiCalls(httplib::Client& client) : client_(client) {}

  // A method other than GET or PUT is sent as POST, and a GET drops `body`.
  Reply Send(const std::string& method, const std::string& path, const std::string& body = "",
             const std::string& token = "") {
    httplib::Headers headers;
    if (!token.empty()) headers.emplace("Authorization", "Bearer " + token);
    httplib::Result result = method == "GET"  ? client_.Get(path, headers)
                             : method == "PUT" ? client_.Put(path, headers, body, "application/json")
                                               : client_.Post(path, headers, body, "application/json");
    if (!result) return {};
    // With exceptions turned off, a body that is not JSON becomes a discarded value instead of
    // throwing.
    Reply reply{result->status, nlohmann::json::parse(result->body, nullptr, false), result->get_header_value("Retry-After")};
    return reply;
  }
  // A new player: its id and token (0 and "" when refused).
  std::pair<std::int64_t, std::string> Register() {
    const Reply reply = Send("POST", "/v1/players", "{}");
    if (reply.status != 201) return {0, ""};
    return {reply.body["playerId"].get<std::int64_t>(), reply.body["token"].get<std::string>()};
  }
  Reply Submit(const std::string& token, const std::string& gameId, const std::string& record) {
    return Send("POST", "/v1/games", nlohmann::json{{"gameId", gameId}, {"record", record}}.dump(), token);
  }
  // `query` is appended as it stands, so it must bring its own "?".
  Reply Board(const std::string& window, const std::string& token = "", const std::string& query = "") {
    return Send("GET", "/v1/leaderboards/drop/" + window + query, "", token);
  }

 private:
  httplib::Client& client_;
};

}  // namespace tumblor::testing
