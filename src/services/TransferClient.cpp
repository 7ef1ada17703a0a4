/*
 * Turns a transfer code request into one HTTP exchange and its reply into an Answer. Make and
 * Redeem each supply a path, a body, the expected status and a reader for the success body, and
 * Send does the rest through the server client's Call. A reply that has the wrong status or that
 * the reader rejects goes to Refusal, which picks the outcome and logs the reason.
 */
#include "services/TransferClient.h"

#include <nlohmann/json.hpp>

#include "platform/Context.h"
#include "services/PlayGamesServerClient.h"

namespace tumblor {

namespace {

using Json = nlohmann::json;
using Response = platform::HttpClient::Response;
using Outcome = TransferClient::Outcome;

// Yields "" for a missing field, a non-string, or a body that is no object, such as one that
// failed to parse; the object test comes first because value() throws on other types.
std::string Text(const Json& body, const char* name) {
  const Json& value = body.is_object() ? body.value(name, Json()) : Json();
  return value.is_string() ? value.get<std::string>() : "";
}

// A refusal's outcome from its status and error code.
TransferClient::Answer Refusal(platform::Log& log, const Response& response, const Json& body) {
  TransferClient::Answer answer;
  const Json& error = body.is_object() ? body.value("error", Json()) : Json();
  const std::string code = Text(error, "code");
  // Status goes before code: a 503 is Offline whatever its body says.
  if (response.status == 0 || response.status >= 500) answer.outcome = Outcome::Offline;
  else if (response.status == 429) answer.outcome = Outcome::Limited;
  else if (code == "transfer_code_unknown" || code == "invalid_transfer_code") answer.outcome = Outcome::Unknown;
  else if (code == "transfer_code_used") answer.outcome = Outcome::Used;
  else if (code == "transfer_code_expired") answer.outcome = Outcome::Expired;
  else answer.outcome = Outcome::Refused;
  answer.retryAfter = response.retryAfterSeconds;
  const std::string reason = response.status == 0 ? response.error : std::to_string(response.status) + " " + code;
  log.Warning("Transfer code refused : " + reason + " " + Text(error, "message"));
  return answer;
}

// Sends `body` to `path` once the device is registered, and reads a success with `read`.
void Send(PlayGamesServerClient& server, const char* path, const Json& body, int success,
          std::function<bool(const Json&, TransferClient::Answer&)> read, TransferClient::Done done) {
  // Here `done` runs before Send returns, unlike the answers to an exchange.
  if (!server.IsRegistered()) {
    TransferClient::Answer answer;
    answer.outcome = Outcome::NotRegistered;
    done(answer);
    return;
  }
  platform::Log& log = server.Run().GetLog();
  auto answerWith = [&log, read = std::move(read), done = std::move(done), success](const Response& response) {
    const Json answerBody = Json::parse(response.body, nullptr, false);
    TransferClient::Answer answer;
    // Refusal starts from a fresh Answer, so fields a failed read had filled in are dropped. A 201
    // without a code ends as Refused.
    if (response.status != success || !read(answerBody, answer)) answer = Refusal(log, response, answerBody);
    done(answer);
  };
  server.Call({"POST", path, "", body.dump()}, std::move(answerWith));
}

}  // namespace

void TransferClient::Make(PlayGamesServerClient& server, const std::string& snapshot, Done done) {
  Send(server, "/v1/transfers", {{"snapshot", snapshot}}, 201,
       [](const Json& body, Answer& answer) {
         answer.outcome = Outcome::Done;
         answer.code = Text(body, "code");
         answer.expiresAt = Text(body, "expiresAt");
         return !answer.code.empty() && !answer.expiresAt.empty();
       },
       std::move(done));
}

void TransferClient::Redeem(PlayGamesServerClient& server, const std::string& code, Done done) {
  Send(server, "/v1/transfers/redeem", {{"code", code}}, 200,
       [](const Json& body, Answer& answer) {
         const Json& id = body.is_object() ? body.value("playerId", Json()) : Json();
         answer.outcome = Outcome::Done;
         answer.token = Text(body, "token");
         answer.snapshot = Text(body, "snapshot");
         // 0 stands for a missing or non-integer id, which the check below turns down.
         answer.playerId = id.is_number_integer() ? id.get<std::int64_t>() : 0;
         return answer.playerId > 0 && !answer.token.empty() && !answer.snapshot.empty();
       },
       std::move(done));
}

}  // namespace tumblor
