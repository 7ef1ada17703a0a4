// Transfer codes: the code's form, its sealed token, and the API's answers to a code made, used,
// used again, expired (a clock the test moves), mistyped, pruned and tried too often, in
// process and over HTTP against a started tumblor-server, on SQLite and on PostgreSQL; a file
// whose table came before the schema step; one code redeemed at two servers at once.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <future>
#include <set>

#include "ApiCalls.h"
#include "ServerProcess.h"
#include "TempDir.h"
#include "TestStore.h"
#include "server/Api.h"
#include "server/RateLimiter.h"
#include "server/SqlConnection.h"
#include "server/SqliteStorage.h"
#include "server/TransferCode.h"
#include "server/TransferCodes.h"
#include "server/TransferStore.h"

using namespace tumblor::server;
using nlohmann::json;
using tumblor::testing::ApiCalls;
using tumblor::testing::Reply;
using tumblor::testing::ServerProcess;
using tumblor::testing::StoreKind;
using tumblor::testing::TempDir;
using tumblor::testing::TestStore;

namespace {

// Midnight was picked so that expiry times are easy to read: a code made now ends at
// 2026-11-04T00:00:00Z, which makes its lifetime 86400 seconds.
constexpr std::int64_t kStart = 1793664000;  // 2026-11-03 00:00 UTC

TEST(TransferCode, ReadsWhatAPlayerTypesAndRefusesLookAlikes) {
  // Lower case, spaces and a dash are forgiven, while a wrong length (7 or 9 characters), the
  // look-alikes O, 0, 1 and I, and other signs refuse the whole code instead of being dropped or
  // corrected.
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
      // The result is compared without being dereferenced, so a code wrongly refused fails this
      // check and the loop goes on to the next case.
      EXPECT_EQ(read, std::string(c.canonical)) << c.typed;
    } else {
      EXPECT_FALSE(read) << c.typed;
    }
  }
  std::set<std::string> codes;
  for (int i = 0; i < 200; ++i) {
    const std::string code = TransferCode::New();
    // A new code must already be in canonical form, because it is looked up by that form when a
    // player types it back.
    EXPECT_EQ(TransferCode::Canonical(code), code);
    codes.insert(code);
  }
  // 200 codes make 19900 pairs; over 2^40 possible codes a chance repeat is about one in 55
  // million, so a duplicate here means poor randomness rather than bad luck.
  EXPECT_EQ(codes.size(), 200u) << "40 random bits a code";
}

TEST(TransferCode, OnlyItsCodeUnsealsTheToken) {
  const std::string sealed = TransferCode::Seal("7.secret", "ABCD2345");
  EXPECT_EQ(TransferCode::Unseal(sealed, "ABCD2345"), "7.secret");
  // The wrong code differs in its last character only, and Unseal must report failure rather than
  // return garbled text.
  EXPECT_FALSE(TransferCode::Unseal(sealed, "ABCD2346"));
  std::string changed = sealed;
  // Flipping a single bit is enough to make the right code fail, so the seal also protects the
  // token against changes. The index needs a sealed text of at least 15 bytes.
  changed[14] ^= 1;
  EXPECT_FALSE(TransferCode::Unseal(changed, "ABCD2345"));
  EXPECT_NE(TransferCode::Seal("7.secret", "ABCD2345"), sealed) << "a nonce of its own each time";
}

// The API in process, over the store of the test's parameter, with a clock the test sets.
class Transfers : public ::testing::TestWithParam<StoreKind> {
 protected:
  // The order of these members matters. Each is built from those above it: the folder, the
  // database, its storage, the transfer store, then the API that refers to them. Destruction runs
  // backwards, so the storage is closed before TestStore drops the PostgreSQL database and before
  // the folder goes.
  TempDir data{"server-transfers"};
  TestStore database{GetParam(), data.Path()};
  std::unique_ptr<Storage> storage = database.Open();
  std::unique_ptr<TransferStore> store = storage->Transfers();
  RateLimiter limiter;
  std::int64_t now = kStart;
  // The clock reads `now` through `this` at each call, so a test moves the API's time by assigning
  // `now`. A transfers limit of 0 does not refuse calls, which leaves these tests free to redeem
  // as often as they need.
  Api api{*storage, limiter, RateLimits{.transfers = 0}, [this] { return now; }, store.get()};

  // An empty token sends no authorization at all, and a null body sends an empty one, while
  // json::object() is sent as "{}". The answer is returned whatever its status, so callers can
  // check refusals too.
  ApiResponse Call(const std::string& method, const std::string& path, const json& body, const std::string& token,
                   const std::string& address = "127.0.0.1") {
    ApiRequest request{method, path, {}, token.empty() ? "" : "Bearer " + token, "application/json",
                       body.is_null() ? "" : body.dump(), address};
    return api.Handle(request);
  }
  // If registration fails there is no token in the answer, and turning the missing value into a
  // string throws, which ends the test here rather than at a later, less clear check.
  std::string Register() { return json::parse(Call("POST", "/v1/players", json::object(), "").body)["token"]; }
  // The snapshot travels as a string that holds JSON text, not as a nested object, so it must come
  // back character for character.
  ApiResponse Make(const std::string& token, const std::string& snapshot = R"({"coins":"120"})") {
    return Call("POST", "/v1/transfers", {{"snapshot", snapshot}}, token);
  }
  ApiResponse Redeem(const std::string& token, const std::string& code, const std::string& address = "127.0.0.1") {
    return Call("POST", "/v1/transfers/redeem", {{"code", code}}, token, address);
  }
  static std::string Code(const ApiResponse& made) { return json::parse(made.body)["code"]; }
  static std::string ErrorCode(const ApiResponse& answer) { return json::parse(answer.body)["error"]["code"]; }
};

}  // namespace

INSTANTIATE_TEST_SUITE_P(Stores, Transfers, ::testing::Values(StoreKind::Sqlite, StoreKind::Postgresql),
                         tumblor::testing::StoreName);

namespace {

TEST_P(Transfers, ACodeHandsOnTheSnapshotAndTheIdentityOnce) {
  // The first player makes the code and the second redeems it; the second then receives the first
  // one's token, not a new one.
  const std::string first = Register(), second = Register();
  const ApiResponse made = Make(first);
  ASSERT_EQ(made.status, 201) << made.body;
  EXPECT_EQ(json::parse(made.body)["expiresAt"], "2026-11-04T00:00:00Z");

  // A dash goes in after the fourth character, as in ABCD-2345, so this redemption also passes
  // through the clean-up of typed codes.
  const std::string typed = Code(made).substr(0, 4) + "-" + Code(made).substr(4);
  const ApiResponse redeemed = Redeem(second, typed);
  ASSERT_EQ(redeemed.status, 200) << redeemed.body;
  const json body = json::parse(redeemed.body);
  EXPECT_EQ(body["snapshot"], R"({"coins":"120"})");
  EXPECT_EQ(body["token"], first) << "the device takes the code's identity over";
  // The returned token is used for a real call, which proves that it was unsealed correctly and
  // belongs to the player named in the answer.
  const ApiResponse me = Call("GET", "/v1/players/me", nullptr, body["token"]);
  EXPECT_EQ(json::parse(me.body)["playerId"], body["playerId"]);

  // The same player tries again, this time without the dash: a used code is refused with 410 even
  // to the one who used it.
  const ApiResponse again = Redeem(second, Code(made));
  EXPECT_EQ(again.status, 410);
  EXPECT_EQ(ErrorCode(again), "transfer_code_used");
}

TEST_P(Transfers, ExpiredMistypedAndReplacedCodesAnswerEachTheirOwnWay) {
  const std::string first = Register(), second = Register();
  const std::string replaced = Code(Make(first));
  const std::string code = Code(Make(first));
  std::string mistyped = code;
  // The fourth character becomes A, or B where it was A already. Both are allowed in a code, so
  // the result is well formed but unknown and gets 404; a malformed code would get 400.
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
  // The cases run in order on one live code, so each of them must leave it unused. The code
  // expires at exactly kStart + kLifetime, not one second later, and still answers as expired long
  // afterwards.
  for (const Case& c : cases) {
    now = c.at;
    const ApiResponse answer = Redeem(second, c.code);
    EXPECT_EQ(answer.status, c.status) << c.code << " at " << c.at;
    EXPECT_EQ(ErrorCode(answer), c.error) << c.code << " at " << c.at;
  }
  // The clock is set back from the last case. This works because expiry is judged against the
  // clock at each call, and an expired answer leaves no mark on the code.
  now = kStart + TransferCodes::kLifetime - 1;
  EXPECT_EQ(Redeem(second, code).status, 200) << "valid to its last second, and none of the tries above used it";
}

TEST_P(Transfers, RefusesASnapshotThatIsNotAnObjectAndCallsWithoutAToken) {
  const std::string token = Register();
  // The third snapshot is valid JSON for an empty object, as leading spaces are allowed, but it is
  // two bytes over the limit, so only its size can be the reason for the refusal.
  for (const std::string& snapshot : std::vector<std::string>{"[1]", "{", std::string(TransferCodes::kMostSnapshotBytes, ' ') + "{}"}) {
    const ApiResponse answer = Make(token, snapshot);
    EXPECT_EQ(answer.status, 400);
    EXPECT_EQ(ErrorCode(answer), "invalid_snapshot");
  }
  // Both calls are otherwise well formed, so the missing token alone decides the 401.
  EXPECT_EQ(Make("").status, 401);
  EXPECT_EQ(Redeem("", "ABCD2345").status, 401);
}

// A code, used or not, is kept until kKeptExpired past its expiry (told apart from a mistyped
// one until then), and pruned after; a live code stays.
TEST_P(Transfers, PruningDeletesCodesPastTheirKeepingTime) {
  // Three players each make one code, so that no code replaces another.
  const std::string maker = Register(), taker = Register(), other = Register();
  const std::string used = Code(Make(maker));
  ASSERT_EQ(Redeem(taker, used).status, 200);
  const std::string unused = Code(Make(other));
  // The live code is made 10 seconds after kKeptExpired has passed, so it expires 10 seconds after
  // `keptUntil` and can still be redeemed at that moment.
  now = kStart + TransferStore::kKeptExpired + 10;
  const std::string live = Code(Make(taker));
  const std::int64_t keptUntil = kStart + TransferCodes::kLifetime + TransferStore::kKeptExpired;

  EXPECT_EQ(storage->Prune(keptUntil).transferCodes, 0) << "kept to the last second";
  // Prune takes its time as an argument and does not follow the API's clock, so `now` has to be
  // moved separately. It stays here for the rest of the test; the answers below change only
  // because rows were deleted.
  now = keptUntil;
  EXPECT_EQ(ErrorCode(Redeem(other, used)), "transfer_code_used");
  EXPECT_EQ(ErrorCode(Redeem(other, unused)), "transfer_code_expired");
  // One second later both old rows go, the used and the unused one alike.
  EXPECT_EQ(storage->Prune(keptUntil + 1).transferCodes, 2);
  EXPECT_EQ(ErrorCode(Redeem(other, used)), "transfer_code_unknown");
  EXPECT_EQ(ErrorCode(Redeem(other, unused)), "transfer_code_unknown");
  EXPECT_EQ(Redeem(other, live).status, 200);
  EXPECT_EQ(database.Count("SELECT count(*) FROM transfer_codes"), 1) << "the used live code's row";
}

// A file made by a server from before transfer codes were a schema step: its table (made then
// by the transfer store itself, as below) and its codes are taken over by the step.
TEST(TransferSchema, AFileWhoseTableCameFirstTakesTheStepAndKeepsItsCodes) {
  TempDir data("server-transfer-schema");
  const std::string path = (data.Path() / "leaderboard.db").string();
  const std::string code = "ABCD2345";
  const TokenDigest digest = TransferCode::Digest(code);
  {
    // This connection lives in a block of its own, so it is closed before SqliteStorage opens the
    // same file.
    SqlConnection db(path, true);
    std::vector<Migration> before = SchemaMigrations::Steps();
    // Dropping the last step leaves the schema as it was just before transfer codes. This holds
    // only while the transfer step is the last in the list; a step added after it has to be
    // dropped here too.
    before.pop_back();
    SchemaMigrations::Apply(SqlDialect::Sqlite, SqliteStorage::Runner(db), before);
    db.Execute(R"sql(
CREATE TABLE IF NOT EXISTS transfer_codes(
  code_digest BLOB PRIMARY KEY,
  player_id INTEGER NOT NULL,
  snapshot TEXT,
  sealed_token BLOB,
  created_at INTEGER NOT NULL,
  expires_at INTEGER NOT NULL,
  used_at INTEGER) WITHOUT ROWID;
CREATE INDEX IF NOT EXISTS transfer_codes_by_player ON transfer_codes(player_id);
CREATE INDEX IF NOT EXISTS transfer_codes_by_expiry ON transfer_codes(expires_at);
)sql");
    const std::string sealed = TransferCode::Seal("7.secret", code);
    // The row is found by the code's digest, and the code itself is not stored. A null used_at
    // marks it as unused, and its player 7 matches the sealed token.
    db.Prepared("INSERT INTO transfer_codes VALUES(?1, 7, '{}', ?2, ?3, ?4, NULL)")
        .Bind(SqlStatement::AsBlob(digest.data(), digest.size()), SqlStatement::AsBlob(sealed.data(), sealed.size()),
              kStart, kStart + TransferCodes::kLifetime)
        .Run();
  }
  // Opening the storage must run the missing step over a table that already exists, without losing
  // the row.
  SqliteStorage storage(path);
  // The store works on the digest and hands back the sealed token; unsealing needs the code itself
  // and is left to the caller.
  const RedeemOutcome outcome = storage.Transfers()->Redeem(digest, kStart);
  ASSERT_EQ(outcome.status, RedeemStatus::Redeemed);
  EXPECT_EQ(outcome.row.playerId, 7);
  EXPECT_EQ(TransferCode::Unseal(outcome.row.sealedToken, code), "7.secret");
  SqlConnection db(path, false);
  EXPECT_EQ(SchemaMigrations::Version(SqliteStorage::Runner(db)), SchemaMigrations::Steps().back().version);
}

// The API is built without its last argument, the transfer store. Registration still works, and
// only the transfer call is answered with 501.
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

class TransferServers : public ::testing::TestWithParam<StoreKind> {
 protected:
  TempDir data{"server-transfer-http"};
  TestStore store{GetParam(), data.Path()};

  // A server on the test's store, in a folder of its own (its log), with `flags`.
  ServerProcess Server(const std::string& folder, std::vector<std::string> flags) const {
    // The store's flags go after the test's own. On SQLite there are none to add; on PostgreSQL
    // they name the database made for this test.
    const std::vector<std::string> database = store.Flags();
    flags.insert(flags.end(), database.begin(), database.end());
    return ServerProcess(data.Path() / folder, flags);
  }
};

}  // namespace

INSTANTIATE_TEST_SUITE_P(Stores, TransferServers, ::testing::Values(StoreKind::Sqlite, StoreKind::Postgresql),
                         tumblor::testing::StoreName);

namespace {

// Over HTTP: made, used, used again, mistyped, and guesses limited by address whatever the
// player, then by player whatever the address.
TEST_P(TransferServers, CodesOverHttpAndTheirRateLimit) {
  // Both counts allow three tries. The proxy flag lets the test choose its address through a
  // header, so the address and the player can be used up separately.
  ServerProcess server = Server("server", {"--rate-limit", "transfers=3", "--trusted-proxy", "127.0.0.1"});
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
  // A well-formed code that nobody made: the answer is 404, yet the guess counts as the third try
  // from this address, after the taker's two.
  EXPECT_EQ(redeem(maker, "ZZZZZZZZ").body["error"]["code"], "transfer_code_unknown");
  // The maker has redeemed only once before this, so the refusal can come only from the address's
  // count.
  const Reply limited = redeem(maker, "ZZZZZZZZ");
  EXPECT_EQ(limited.status, 429) << "the address's three tries are gone";
  EXPECT_FALSE(limited.retryAfter.empty());

  httplib::Client proxied = server.Client();
  proxied.set_default_headers({{"X-Forwarded-For", "10.0.0.9"}});
  ApiCalls elsewhere(proxied);
  const auto redeemElsewhere = [&](const std::string& token) {
    return elsewhere.Send("POST", "/v1/transfers/redeem", json{{"code", "ZZZZZZZZ"}}.dump(), token);
  };
  // The new address has a full count of its own, but the taker already spent two tries at the
  // first one. This is the third and passes; the next is refused by the player's count.
  EXPECT_EQ(redeemElsewhere(taker).status, 404) << "another address; the taker's third call";
  EXPECT_EQ(redeemElsewhere(taker).status, 429) << "the taker's three calls are gone, from any address";
}

// Two servers on one PostgreSQL, each code redeemed at both at once: one use succeeds, the
// other is told the code is used, whichever process wins.
TEST(TransferFleet, ACodeRedeemedAtTwoServersAtOnceIsUsedOnce) {
  TempDir data("server-transfer-fleet");
  const TestStore store(StoreKind::Postgresql, data.Path());
  // The servers are declared after the store, so they are stopped before its database is dropped.
  std::vector<std::unique_ptr<ServerProcess>> servers;
  for (const char* folder : {"a", "b"}) {
    servers.push_back(std::make_unique<ServerProcess>(
        data.Path() / folder, std::vector<std::string>{"--database", store.Url(), "--rate-limit", "transfers=0"}));
    ASSERT_GT(servers.back()->Port(), 0);
  }
  httplib::Client first = servers[0]->Client(), second = servers[1]->Client();
  ApiCalls atFirst(first), atSecond(second);
  const std::string maker = atFirst.Register().second;
  // One taker registers at each server; both are known to both servers through the shared
  // database.
  const std::string takers[] = {atFirst.Register().second, atSecond.Register().second};
  for (int round = 0; round < 20; ++round) {
    const std::string snapshot = json{{"round", round}}.dump();
    const Reply made = atFirst.Send("POST", "/v1/transfers", json{{"snapshot", snapshot}}.dump(), maker);
    ASSERT_EQ(made.status, 201);
    const std::string body = json{{"code", made.body["code"]}}.dump();
    // Both threads wait on this one signal, so the two requests leave as close together as
    // possible. Without it the first thread would often finish before the second had started.
    std::promise<void> go;
    const std::shared_future<void> start = go.get_future().share();
    ApiCalls* at[] = {&atFirst, &atSecond};
    std::future<Reply> replies[2];
    for (int side = 0; side < 2; ++side) {
      // std::launch::async forces a thread for each request; a deferred call would run only inside
      // get(), one after the other. `side` is captured by value because the loop changes it while
      // the threads run.
      replies[side] = std::async(std::launch::async, [&, side] {
        start.wait();
        return at[side]->Send("POST", "/v1/transfers/redeem", body, takers[side]);
      });
    }
    go.set_value();
    // Both answers are collected before the round ends, as the threads refer to variables of this
    // round.
    const Reply answers[] = {replies[0].get(), replies[1].get()};
    // If neither side succeeded, `won` is 1 and the next check fails. If both did, the loser's
    // status is 200 instead of 410 and that check fails, so exactly one success is proved.
    const int won = answers[0].status == 200 ? 0 : 1;
    ASSERT_EQ(answers[won].status, 200) << "round " << round;
    EXPECT_EQ(answers[won].body["token"], maker);
    EXPECT_EQ(answers[won].body["snapshot"], snapshot);
    EXPECT_EQ(answers[1 - won].status, 410) << "round " << round;
    EXPECT_EQ(answers[1 - won].body["error"]["code"], "transfer_code_used") << "round " << round;
  }
}

}  // namespace
