// The server's request parsing: the input is a request (method, path, query, Authorization
// and Content-Type, one a line, then the body) handed to the API over a stand-in store, and
// also each of its pieces to the readers on their own. The API answers every request with a
// JSON body and a 2xx or 4xx status, never a fault; what a reader accepts reads again the same.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "server/Api.h"
#include "server/RateLimiter.h"
#include "server/ApiError.h"
#include "server/DisplayName.h"
#include "server/GameId.h"
#include "server/JsonBody.h"
#include "server/Secrets.h"

namespace {

using namespace tumblor::server;

// A store that keeps nothing: the parsing is under test, not the database.
class NoStore : public Storage {
 public:
  std::int64_t CreatePlayer(const TokenDigest&, std::int64_t) override { return 1; }
  std::optional<PlayerRow> FindPlayer(std::int64_t id) override {
    return PlayerRow{id, Secrets::Sha256(std::string(Secrets::kSecretLength, 'A')), std::nullopt};
  }
  void SetName(std::int64_t, const std::string&) override {}
  SubmitOutcome Submit(const StoredGame& game) override { return {SubmitStatus::Stored, game}; }
  std::optional<StoredGame> FindGame(const std::string&) override { return std::nullopt; }
  BoardPage ReadBoard(int, const std::string&, int, std::optional<std::int64_t>) override { return {}; }
  bool Healthy() override { return true; }
  PruneReport Prune(std::int64_t) override { return {}; }
};

std::string_view Line(std::string_view& rest) {
  const size_t end = rest.find('\n');
  const std::string_view line = rest.substr(0, end);
  rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
  return line;
}

void CheckReaders(std::string_view text) {
  try {
    const auto fields = JsonBody::Read(text, {{"gameId"}, {"record", false}});
    if (!fields.count("gameId") || fields.size() > 2) std::abort();
  } catch (const ApiError& error) {
    if (error.status != 400 || error.code.empty() || error.message.empty()) std::abort();
  }
  const NameCheck name = DisplayName::Check(text);
  if (name.fault.empty() == name.name.empty()) std::abort();
  if (!name.name.empty() && DisplayName::Check(name.name).name != name.name) std::abort();
  if (const auto id = GameId::Canonical(text); id && GameId::Canonical(*id) != *id) std::abort();
  if (const auto token = Secrets::FromAuthorization(text)) {
    const auto again = Secrets::FromAuthorization("Bearer " + Secrets::TokenText(token->playerId, token->secret));
    if (!again || again->playerId != token->playerId || again->secret != token->secret) std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static NoStore store;
  static RateLimiter limiter;
  static Api api(store, limiter, RateLimits{0, 0, 0, 0}, [] { return std::int64_t{1793664000}; });
  std::string_view rest(reinterpret_cast<const char*>(data), size);
  ApiRequest request;
  request.method = Line(rest);
  request.path = Line(rest);
  for (std::string_view query = Line(rest); !query.empty();) {
    const std::string_view pair = query.substr(0, query.find('&'));
    query = pair.size() < query.size() ? query.substr(pair.size() + 1) : std::string_view();
    const size_t equals = pair.find('=');
    request.query.emplace_back(pair.substr(0, equals), equals == std::string_view::npos ? "" : pair.substr(equals + 1));
  }
  request.authorization = Line(rest);
  request.contentType = Line(rest);
  request.body = rest;
  request.address = "127.0.0.1";
  const ApiResponse response = api.Handle(request);
  if (response.status < 200 || response.status >= 500 || !nlohmann::json::accept(response.body)) std::abort();
  CheckReaders(request.body);
  CheckReaders(request.authorization);
  return 0;
}
