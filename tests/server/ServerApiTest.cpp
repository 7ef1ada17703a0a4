// The whole API driven over HTTP against a started tumblor-server on loopback: players, names,
// verified games, the three windows, the rows around a player, a game's record, idempotent
// resubmission, rate limits, CORS and a clean stop; each on SQLite and on PostgreSQL.
#include <gtest/gtest.h>

#include <ctime>
#include <regex>
#include <thread>

#include "ApiCalls.h"
#include "PlayedGames.h"
#include "ServerProcess.h"
#include "TempDir.h"
#include "TestStore.h"
#include "rules/RecordReplay.h"

using nlohmann::json;
using tumblor::testing::ApiCalls;
using tumblor::testing::FinishedRecord;
using tumblor::testing::NewGameId;
using tumblor::testing::Reply;
using tumblor::testing::ServerProcess;
using tumblor::testing::StoreKind;
using tumblor::testing::TempDir;
using tumblor::testing::TestStore;

namespace {

// Uses UTC, as the server's day key does, so the machine's time zone cannot shift the expected
// date.
std::string TodayUtc() {
  const std::time_t now = std::time(nullptr);
  std::tm utc{};
  gmtime_r(&now, &utc);
  char text[16];
  std::strftime(text, sizeof text, "%Y-%m-%d", &utc);
  return text;
}

// What the test itself knows of a player. The score comes from replaying the record here, not from
// the server's answer, so the two can be compared.
struct Player {
  std::int64_t id = 0;
  std::string token;
  std::string gameId;
  std::string record;
  std::int32_t score = 0;
};

// Ranks 1, 2, ... down the list, scores never rising.
void ExpectRanked(const json& rows, std::int64_t firstRank) {
  // Ranks go up by one even where scores are equal: a list starting at rank 4 must read 4, 5, 6.
  // Equal neighbouring scores are allowed, a rise is not.
  for (size_t i = 0; i < rows.size(); ++i) {
    EXPECT_EQ(rows[i]["rank"], firstRank + static_cast<std::int64_t>(i));
    if (i > 0) {
      EXPECT_LE(rows[i]["score"].get<int>(), rows[i - 1]["score"].get<int>());
    }
  }
}

// Googletest builds a new fixture for each test and store kind. The directory is declared before
// the store because the store is given its path, and it is destroyed after the store.
class ServerApi : public ::testing::TestWithParam<StoreKind> {
 protected:
  TempDir data{"server-api"};
  TestStore store{GetParam(), data.Path()};

  // The store's flags, then `flags`.
  std::vector<std::string> With(const std::vector<std::string>& flags) const {
    std::vector<std::string> all = store.Flags();
    all.insert(all.end(), flags.begin(), flags.end());
    return all;
  }
};

}  // namespace

INSTANTIATE_TEST_SUITE_P(Stores, ServerApi, ::testing::Values(StoreKind::Sqlite, StoreKind::Postgresql),
                         tumblor::testing::StoreName);

TEST_P(ServerApi, PlayersGamesAndBoardsOverHttp) {
  // A limit of 0 switches it off; the thirteen registrations below all come from one address.
  ServerProcess server(data.Path(), With({"--rate-limit", "players=0"}));
  ASSERT_GT(server.Port(), 0);
  httplib::Client client = server.Client();
  ApiCalls api(client);

  const Reply health = api.Send("GET", "/healthz");
  EXPECT_EQ(health.status, 200);
  EXPECT_EQ(health.body["status"], "ok");

  // Thirteen players, one game each; the first two named.
  std::vector<Player> players(13);
  // A fixed seed gives the same game ids on each run.
  std::mt19937_64 random(7);
  for (size_t i = 0; i < players.size(); ++i) {
    Player& player = players[i];
    std::tie(player.id, player.token) = api.Register();
    ASSERT_GT(player.id, 0);
    player.gameId = NewGameId(random);
    player.record = FinishedRecord(100 + i);
    player.score = tumblor::rules::RecordReplay::Replay(player.record).score;
  }
  const Reply named = api.Send("PUT", "/v1/players/me/name", R"({"name": "  Ann  "})", players[0].token);
  EXPECT_EQ(named.status, 200);
  EXPECT_EQ(named.body["name"], "Ann");
  EXPECT_EQ(api.Send("PUT", "/v1/players/me/name", R"({"name": "Bård_ü-9"})", players[1].token).status, 200);
  // Read back with a separate request, so this checks the stored name and not an echo of the one
  // sent.
  EXPECT_EQ(api.Send("GET", "/v1/players/me", "", players[1].token).body["name"], "Bård_ü-9");

  for (const Player& player : players) {
    const Reply stored = api.Submit(player.token, player.gameId, player.record);
    ASSERT_EQ(stored.status, 200) << stored.body.dump();
    EXPECT_EQ(stored.body["score"], player.score);
    EXPECT_EQ(stored.body["playerId"], player.id);
    EXPECT_EQ(stored.body["gameId"], player.gameId);
    // Sent again (upper-case id: the same game), it is answered the same and stored once.
    std::string upper = player.gameId;
    // The cast to unsigned char is needed because toupper is undefined for negative values. Digits
    // and dashes pass through unchanged.
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    const Reply again = api.Submit(player.token, upper, player.record);
    EXPECT_EQ(again.status, 200);
    // The whole body is compared, so a field that changed on resubmission would show.
    EXPECT_EQ(again.body, stored.body);
  }

  std::vector<Player> byScore = players;
  // Stable, so players with equal scores stay in the order they submitted. The checks on
  // byScore[0] below rest on that order if the best score is shared.
  std::stable_sort(byScore.begin(), byScore.end(), [](const Player& a, const Player& b) { return a.score > b.score; });
  for (const std::string window : {"all", "week", "day"}) {
    SCOPED_TRACE(window);
    // No token is sent, and the limit of 100 is above the thirteen players, so the whole board
    // comes back.
    const Reply board = api.Board(window, "", "?limit=100");
    ASSERT_EQ(board.status, 200);
    EXPECT_EQ(board.body["mode"], "drop");
    EXPECT_EQ(board.body["window"], window);
    ASSERT_EQ(board.body["top"].size(), players.size()) << "each player once, resubmissions not counted";
    ExpectRanked(board.body["top"], 1);
    EXPECT_EQ(board.body["top"][0]["score"], byScore[0].score);
    EXPECT_TRUE(board.body["me"].is_null());
    EXPECT_TRUE(board.body["around"].empty());
  }
  EXPECT_EQ(api.Board("all").body["key"], "all");
  EXPECT_EQ(api.Board("day").body["key"], TodayUtc());
  // Only the shape of the week key is checked here; the day key is compared with its real value.
  EXPECT_TRUE(std::regex_match(api.Board("week").body["key"].get<std::string>(), std::regex(R"(\d{4}-W\d{2})")));
  EXPECT_EQ(api.Board("all", "", "?limit=3").body["top"].size(), 3u);
  EXPECT_EQ(api.Board("all").body["top"].size(), 10u) << "ten rows unless asked";

  // The player in the middle sees its rank and five rows on either side.
  const Player& middle = byScore[6];
  // Index 6 of 13 has six players on either side, so five rows fit both above and below: 5 + 1 + 5
  // = 11. The limit of 1 shortens the top list and leaves these rows alone.
  const Reply mine = api.Board("week", middle.token, "?limit=1");
  ASSERT_EQ(mine.status, 200);
  ASSERT_FALSE(mine.body["me"].is_null());
  EXPECT_EQ(mine.body["me"]["playerId"], middle.id);
  EXPECT_EQ(mine.body["me"]["score"], middle.score);
  const std::int64_t rank = mine.body["me"]["rank"];
  const json& around = mine.body["around"];
  ASSERT_EQ(around.size(), 11u);
  // The rows start five ranks above the player's own: rank 7 gives ranks 2 to 12.
  ExpectRanked(around, rank - 5);
  EXPECT_EQ(around[5], mine.body["me"]);
  // The best player has nobody above.
  const Reply best = api.Board("day", byScore[0].token);
  EXPECT_EQ(best.body["me"]["rank"], 1);
  // The player's own row and the five below it; the missing rows above are not made up for from
  // below.
  EXPECT_EQ(best.body["around"].size(), 6u);
  EXPECT_EQ(best.body["around"][0]["playerId"], byScore[0].id);

  // A row's game: its record as sent, and the name.
  const json top = api.Board("all", "", "?limit=100").body["top"];
  // Looked up by player id, because the row's place depends on the score.
  const auto ann = std::find_if(top.begin(), top.end(), [&](const json& row) { return row["playerId"] == players[0].id; });
  ASSERT_NE(ann, top.end());
  EXPECT_EQ((*ann)["name"], "Ann");
  const Reply game = api.Send("GET", "/v1/games/" + (*ann)["gameId"].get<std::string>());
  ASSERT_EQ(game.status, 200);
  EXPECT_EQ(game.body["record"], players[0].record);
  EXPECT_EQ(game.body["name"], "Ann");
  EXPECT_EQ(game.body["score"], players[0].score);
}

TEST_P(ServerApi, RateLimitsAnswer429WithRetryAfterAndStoreNothing) {
  // Two submissions and three reads are allowed, so the third submission and the fourth read below
  // are the ones refused.
  ServerProcess server(data.Path(), With({"--rate-limit", "games=2", "--rate-limit", "reads=3"}));
  ASSERT_GT(server.Port(), 0);
  httplib::Client client = server.Client();
  ApiCalls api(client);
  const std::string token = api.Register().second;
  std::mt19937_64 random(3);
  std::vector<std::string> ids;
  for (int i = 0; i < 3; ++i) ids.push_back(NewGameId(random));
  EXPECT_EQ(api.Submit(token, ids[0], FinishedRecord(1)).status, 200);
  EXPECT_EQ(api.Submit(token, ids[1], FinishedRecord(2)).status, 200);
  const Reply refused = api.Submit(token, ids[2], FinishedRecord(3));
  EXPECT_EQ(refused.status, 429);
  EXPECT_EQ(refused.body["error"]["code"], "rate_limited");
  // Retry-After must be a whole number of seconds, and at least 1. An absent header would make
  // stoi throw, which fails the test too.
  EXPECT_GE(std::stoi(refused.retryAfter), 1);

  EXPECT_EQ(api.Send("GET", "/v1/games/" + ids[0]).status, 200);
  EXPECT_EQ(api.Send("GET", "/v1/games/" + ids[1]).status, 200);
  EXPECT_EQ(api.Send("GET", "/v1/games/" + ids[2]).status, 404) << "the refused game is not stored";
  // The three game reads above used up the allowance, the one answered 404 included, so this
  // fourth read is refused.
  const Reply reads = api.Board("all");
  EXPECT_EQ(reads.status, 429);
  EXPECT_FALSE(reads.retryAfter.empty());
}

// Behind a trusted proxy each client's address is the one the proxy added last; from anyone
// else the header is not believed.
TEST_P(ServerApi, PerAddressLimitsTakeTheClientAddressFromATrustedProxyOnly) {
  // Starts a server for one run, sends it five reads that differ in X-Forwarded-For, and returns
  // their statuses. A read without any answer counts as 0, so it shows up in the comparison.
  const auto readsOf = [&](const std::filesystem::path& dir, const std::vector<std::string>& proxy) {
    std::vector<std::string> flags = With({"--rate-limit", "reads=2"});
    flags.insert(flags.end(), proxy.begin(), proxy.end());
    auto server = std::make_unique<ServerProcess>(dir, flags);
    std::vector<int> statuses;
    httplib::Client client = server->Client();
    for (const char* forwarded : {"192.0.2.1", "192.0.2.1", "192.0.2.1", "192.0.2.9, 192.0.2.2", "192.0.2.2"}) {
      const httplib::Result result = client.Get("/v1/leaderboards/drop/all", {{"X-Forwarded-For", forwarded}});
      statuses.push_back(result ? result->status : 0);
    }
    return statuses;
  };
  // The first address spends its two reads and its third is refused. The fourth request counts for
  // the last entry of its list, and the fifth is that same address's second read, so both pass.
  EXPECT_EQ(readsOf(data.Path() / "proxied", {"--trusted-proxy", "127.0.0.1"}),
            (std::vector<int>{200, 200, 429, 200, 200}));
  // Without a trusted proxy the header is ignored and all five reads count for the connection's
  // own address: two pass, three are refused.
  EXPECT_EQ(readsOf(data.Path() / "direct", {}), (std::vector<int>{200, 200, 429, 429, 429}));
}

TEST_P(ServerApi, CorsAnswersOnlyTheAllowedOrigins) {
  ServerProcess server(data.Path(), With({"--allowed-origin", "https://play.example"}));
  ASSERT_GT(server.Port(), 0);
  httplib::Client client = server.Client();
  const auto preflight = [&](const std::string& origin) {
    // The request a browser sends ahead of a cross-origin POST to ask whether it may go out.
    return client.Options("/v1/games", {{"Origin", origin}, {"Access-Control-Request-Method", "POST"}});
  };
  const httplib::Result allowed = preflight("https://play.example");
  // A Result is empty when no response came, so it must be tested before it is dereferenced.
  ASSERT_TRUE(allowed);
  EXPECT_EQ(allowed->status, 204);
  EXPECT_EQ(allowed->get_header_value("Access-Control-Allow-Origin"), "https://play.example");
  // A browser sends Authorization across origins only if the preflight answer lists it; without
  // this a page could not use its token.
  EXPECT_NE(allowed->get_header_value("Access-Control-Allow-Headers").find("Authorization"), std::string::npos);
  const httplib::Result other = preflight("https://elsewhere.example");
  ASSERT_TRUE(other);
  EXPECT_EQ(other->status, 403);
  EXPECT_FALSE(other->has_header("Access-Control-Allow-Origin"));

  const httplib::Result read = client.Get("/v1/leaderboards/drop/all", {{"Origin", "https://play.example"}});
  ASSERT_TRUE(read);
  EXPECT_EQ(read->get_header_value("Access-Control-Allow-Origin"), "https://play.example");
  const httplib::Result foreign = client.Get("/v1/leaderboards/drop/all", {{"Origin", "https://elsewhere.example"}});
  ASSERT_TRUE(foreign);
  // The read itself is still answered. Without the allow header it is the browser that keeps the
  // body from the page.
  EXPECT_EQ(foreign->status, 200);
  EXPECT_FALSE(foreign->has_header("Access-Control-Allow-Origin"));
}

// SIGTERM while four clients submit: the server answers what it took and exits 0, and every
// game it answered with a 200 is there after a restart.
TEST_P(ServerApi, SigtermFinishesTheRequestsUnderWayAndKeepsEveryAnsweredGame) {
  // One slot per client thread, so no lock is needed. The slots are read after the threads are
  // joined.
  std::vector<std::string> answered[4];
  std::string tokens[4];
  const std::vector<std::string> limitsOff = {"--rate-limit", "games=0", "--rate-limit", "players=0"};
  {
    // This server lives in its own block, so it is gone before the second one starts on the same
    // data.
    ServerProcess server(data.Path(), With(limitsOff));
    ASSERT_GT(server.Port(), 0);
    std::vector<std::thread> clients;
    std::atomic<int> stored{0};
    // The pool is filled before the threads start, because its shared vector grows without a lock.
    // From here on the threads just read it.
    const std::vector<std::string>& records = tumblor::testing::RecordPool(50);
    for (int c = 0; c < 4; ++c) {
      // c is captured by value, as the loop changes it while the threads run.
      clients.emplace_back([&, c] {
        httplib::Client client = server.Client();
        ApiCalls api(client);
        tokens[c] = api.Register().second;
        // A different seed per client gives each its own run of ids; a shared seed would make them
        // submit the same ids.
        std::mt19937_64 random(c);
        for (int i = 0; i < 400; ++i) {
          const std::string id = NewGameId(random);
          const Reply reply = api.Submit(tokens[c], id, records[i % records.size()]);
          // Status 0 is taken as no answer at all, so the client stops. Whether that game was
          // stored is unknown, and its id is not noted.
          if (reply.status == 0) return;
          if (reply.status != 200) continue;
          // Noted only after a 200, which is the promise checked after the restart.
          answered[c].push_back(id);
          ++stored;
        }
      });
    }
    while (stored < 40) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    // Sent once 40 games are stored, out of at most 4 x 400 = 1600, so the clients are likely to
    // be still submitting.
    const int status = server.Kill(SIGTERM);
    // Joined before the threads' vector goes away, since destroying a running std::thread ends the
    // process.
    for (std::thread& thread : clients) thread.join();
    // Death by the signal itself does not pass: the process must have exited on its own with 0.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    const auto log = server.LogLines();
    ASSERT_FALSE(log.empty());
    EXPECT_NE(log.back().find("Stopped"), std::string::npos);
  }
  // The same directory and store flags as before, so it opens what the first server left. Reads
  // are unlimited because there may be hundreds of ids to look up.
  ServerProcess again(data.Path(), With({"--rate-limit", "reads=0"}));
  httplib::Client client = again.Client();
  ApiCalls api(client);
  for (int c = 0; c < 4; ++c)
    for (const std::string& id : answered[c]) EXPECT_EQ(api.Send("GET", "/v1/games/" + id).status, 200) << id;
}

// The pruning command: one pass over the store the flags name, its figures on standard output,
// exit status 0; today's game is on every board and stays.
TEST_P(ServerApi, ThePruneCommandRunsOnceAndKeepsWhatIsOnABoard) {
  std::string gameId;
  {
    ServerProcess server(data.Path(), With({}));
    ASSERT_GT(server.Port(), 0);
    httplib::Client client = server.Client();
    ApiCalls api(client);
    std::mt19937_64 random(9);
    gameId = NewGameId(random);
    ASSERT_EQ(api.Submit(api.Register().second, gameId, FinishedRecord(4)).status, 200);
    // The server is stopped before the command opens the same store.
    server.Kill(SIGTERM);
  }
  std::string command = std::string(TUMBLOR_SERVER_BINARY) + " --prune --data-dir " + data.Path().string();
  for (const std::string& flag : store.Flags()) command += " " + flag;
  std::FILE* pipe = popen(command.c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  char line[256] = {};
  // The outcome is kept and asserted later, so the pipe is closed whether or not a line came.
  const bool read = std::fgets(line, sizeof line, pipe) != nullptr;
  // pclose waits for the command and returns a wait status, not a bare exit code, hence the macros
  // below.
  const int status = pclose(pipe);
  ASSERT_TRUE(read);
  // fgets keeps the line break, so the expected text ends with one.
  EXPECT_STREQ(line, "Pruned 0 board rows of past days and weeks, 0 games on no board, 0 transfer codes\n");
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  EXPECT_EQ(store.Count("SELECT count(*) FROM games"), 1);
}
