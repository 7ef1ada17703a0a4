// Transfer codes: the code's form, its sealed token, and the API's answers to a code made, used,
// used again, expired (a clock the test moves), mistyped and tried too often, in process and
// over HTTP against a started tumblor-server.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <set>

#include "ApiCalls.h"
#include "ServerProcess.h"
#include "TempDir.h"
#include "server/Api.h"
#include "server/RateLimiter.h"
#include "server/SqliteStorage.h"
#include "server/SqliteTransferStore.h"
#include "server/TransferCode.h"
#include "server/TransferCodes.h"

using namespace tumblor::server;
using nlohmann::json;
using tumblor::testing::ApiCalls;
using tumblor::testing::Reply;
using tumblor::testing::ServerProcess;
using tumblor::testing::TempDir;

namespace {

constexpr std::int64_t kStart = 1793664000;  // 2026-11-03 00:00 UTC

TEST(TransferCode, ReadsWhatAPlayerTypesAndRefusesLookAlikes) {
  struct Case {
    const char* typed;
    const char* canonical;  // null: refused
  } cases[] = {
      {"ABCD2345", "ABCD2345"}, {"abcd-2345", "ABCD2345"}, {" ab cd 23 45 ", "ABCD2345"},
      {"ABCD234", nullptr},     {"ABCD23456", nullptr},    {"ABCD234O", nullptr},
      {"ABCD2340", nullptr},    {"ABCD2341", nullptr},     {"ABCD234I", nullptr},
      {"ABCD234_", nullptr},    {"", nullptr},
  };
  for (const Case& c : cases) {
    const auto read = TransferCode::Canonical(c.typed);
    if (c.canonical) {
      EXPECT_EQ(read, std::string(c.canonical)) << c.typed;
    } else {
      EXPECT_FALSE(read) << c.typed;
    }
  }
  std::set<std::string> codes;
  for (int i = 0; i < 200; ++i) {
    const std::string code = TransferCode::New();
    EXPECT_EQ(TransferCode::Canonical(code), code);
    codes.insert(code);
  }
  EXPECT_EQ(codes.size(), 200u) << "40 random bits a code";
}

TEST(TransferCode, OnlyItsCodeUnsealsTheToken) {
  const std::string sealed = TransferCode::Seal("7.secret", "ABCD2345");
  EXPECT_EQ(TransferCode::Unseal(sealed, "ABCD2345"), "7.secret");
  EXPECT_FALSE(TransferCode::Unseal(sealed, "ABCD2346"));
  std::string changed = sealed;
  changed[14] ^= 1;
  EXPECT_FALSE(TransferCode::Unseal(changed, "ABCD2345"));
  EXPECT_NE(TransferCode::Seal("7.secret", "ABCD2345"), sealed) << "a nonce of its own each time";
}

// The API in process, over a database in a temporary folder, with a clock the test sets.
class Transfers : public ::testing::Test {
 protected:
  TempDir data{"server-transfers"};
  std::string path = (data.Path() / "leaderboard.db").string();
  SqliteStorage storage{path};
  SqliteTransferStore store{path};
  RateLimiter limiter;
  std::int64_t now = kStart;
  Api api{storage, limiter, RateLimits{.transfers = 0}, [this] { return now; }, &store};

  ApiResponse Call(const std::string& method, const std::string& path, const json& body, const std::string& token,
                   const std::string& address = "127.0.0.1") {
    ApiRequest request{method, path, {}, token.empty() ? "" : "Bearer " + token, "application/json",
                       body.is_null() ? "" : body.dump(), address};
    return api.Handle(request);
  }
  std::string Register() { return json::parse(Call("POST", "/v1/players", json::object(), "").body)["token"]; }
  ApiResponse Make(const std::string& token, const std::string& snapshot = R"({"coins":"120"})") {
    return Call("POST", "/v1/transfers", {{"snapshot", snapshot}}, token);
  }
  ApiResponse Redeem(const std::string& token, const std::string& code, const std::string& address = "127.0.0.1") {
    return Call("POST", "/v1/transfers/redeem", {{"code", code}}, token, address);
  }
  static std::string Code(const ApiResponse& made) { return json::parse(made.body)["code"]; }
  static std::string ErrorCode(const ApiResponse& answer) { return json::parse(answer.body)["error"]["code"]; }
};

TEST_F(Transfers, ACodeHandsOnTheSnapshotAndTheIdentityOnce) {
  const std::string first = Register(), second = Register();
  const ApiResponse made = Make(first);
  ASSERT_EQ(made.status, 201) << made.body;
  EXPECT_EQ(json::parse(made.body)["expiresAt"], "2026-11-04T00:00:00Z");

  const std::string typed = Code(made).substr(0, 4) + "-" + Code(made).substr(4);
  const ApiResponse redeemed = Redeem(second, typed);
  ASSERT_EQ(redeemed.status, 200) << redeemed.body;
  const json body = json::parse(redeemed.body);
  EXPECT_EQ(body["snapshot"], R"({"coins":"120"})");
  EXPECT_EQ(body["token"], first) << "the device takes the code's identity over";
  const ApiResponse me = Call("GET", "/v1/players/me", nullptr, body["token"]);
  EXPECT_EQ(json::parse(me.body)["playerId"], body["playerId"]);

  const ApiResponse again = Redeem(second, Code(made));
  EXPECT_EQ(again.status, 410);
  EXPECT_EQ(ErrorCode(again), "transfer_code_used");
}

TEST_F(Transfers, ExpiredMistypedAndReplacedCodesAnswerEachTheirOwnWay) {
  const std::string first = Register(), second = Register();
  const std::string replaced = Code(Make(first));
  const std::string code = Code(Make(first));
  std::string mistyped = code;
  mistyped[3] = mistyped[3] == 'A' ? 'B' : 'A';
  struct Case {
    std::string code;
    std::int64_t at;
    int status;
    const char* error;
  } cases[] = {
      {mistyped, kStart, 404, "transfer_code_unknown"},
      {replaced, kStart, 404, "transfer_code_unknown"},  // a new code replaces the player's earlier one
      {code.substr(1), kStart, 400, "invalid_transfer_code"},
      {code.substr(0, 7) + "0", kStart, 400, "invalid_transfer_code"},
      {code, kStart + TransferCodes::kLifetime, 410, "transfer_code_expired"},
      {code, kStart + TransferStore::kKeptExpired, 410, "transfer_code_expired"},
  };
  for (const Case& c : cases) {
    now = c.at;
    const ApiResponse answer = Redeem(second, c.code);
    EXPECT_EQ(answer.status, c.status) << c.code << " at " << c.at;
    EXPECT_EQ(ErrorCode(answer), c.error) << c.code << " at " << c.at;
  }
  now = kStart + TransferCodes::kLifetime - 1;
  EXPECT_EQ(Redeem(second, code).status, 200) << "valid to its last second, and none of the tries above used it";
}

TEST_F(Transfers, RefusesASnapshotThatIsNotAnObjectAndCallsWithoutAToken) {
  const std::string token = Register();
  for (const std::string& snapshot : std::vector<std::string>{"[1]", "{", std::string(TransferCodes::kMostSnapshotBytes, ' ') + "{}"}) {
    const ApiResponse answer = Make(token, snapshot);
    EXPECT_EQ(answer.status, 400);
    EXPECT_EQ(ErrorCode(answer), "invalid_snapshot");
  }
  EXPECT_EQ(Make("").status, 401);
  EXPECT_EQ(Redeem("", "ABCD2345").status, 401);
}

TEST(TransferApi, WithoutAStoreTheCallsSaySo) {
  TempDir data("server-no-transfers");
  SqliteStorage storage((data.Path() / "leaderboard.db").string());
  RateLimiter limiter;
  Api api(storage, limiter, {}, [] { return kStart; });
  const std::string token = json::parse(api.Handle({"POST", "/v1/players", {}, "", "", "", "1.2.3.4"}).body)["token"];
  const ApiResponse answer =
      api.Handle({"POST", "/v1/transfers", {}, "Bearer " + token, "application/json", R"({"snapshot":"{}"})", "1.2.3.4"});
  EXPECT_EQ(answer.status, 501);
  EXPECT_EQ(answer.errorCode, "transfers_unavailable");
}

// Over HTTP: made, used, used again, mistyped, and guesses limited by address whatever the
// player, then by player whatever the address.
TEST(TransferApi, CodesOverHttpAndTheirRateLimit) {
  TempDir data("server-transfer-http");
  ServerProcess server(data.Path(), {"--rate-limit", "transfers=3", "--trusted-proxy", "127.0.0.1"});
  ASSERT_GT(server.Port(), 0);
  httplib::Client client = server.Client();
  ApiCalls api(client);
  const std::string maker = api.Register().second, taker = api.Register().second;
  const Reply made = api.Send("POST", "/v1/transfers", json{{"snapshot", R"({"a":"1"})"}}.dump(), maker);
  ASSERT_EQ(made.status, 201);
  const std::string code = made.body["code"];
  const auto redeem = [&](const std::string& token, const std::string& typed) {
    return api.Send("POST", "/v1/transfers/redeem", json{{"code", typed}}.dump(), token);
  };
  const Reply redeemed = redeem(taker, code);
  ASSERT_EQ(redeemed.status, 200);
  EXPECT_EQ(redeemed.body["token"], maker);
  EXPECT_EQ(redeemed.body["snapshot"], R"({"a":"1"})");
  EXPECT_EQ(redeem(taker, code).body["error"]["code"], "transfer_code_used");
  EXPECT_EQ(redeem(maker, "ZZZZZZZZ").body["error"]["code"], "transfer_code_unknown");
  const Reply limited = redeem(maker, "ZZZZZZZZ");
  EXPECT_EQ(limited.status, 429) << "the address's three tries are gone";
  EXPECT_FALSE(limited.retryAfter.empty());

  httplib::Client proxied = server.Client();
  proxied.set_default_headers({{"X-Forwarded-For", "10.0.0.9"}});
  ApiCalls elsewhere(proxied);
  const auto redeemElsewhere = [&](const std::string& token) {
    return elsewhere.Send("POST", "/v1/transfers/redeem", json{{"code", "ZZZZZZZZ"}}.dump(), token);
  };
  EXPECT_EQ(redeemElsewhere(taker).status, 404) << "another address; the taker's third call";
  EXPECT_EQ(redeemElsewhere(taker).status, 429) << "the taker's three calls are gone, from any address";
}

}  // namespace
