// Several tumblor-server processes on one PostgreSQL database, clients spread across them:
// one ranking from every process, each game stored once whichever process it reaches (and
// when it reaches two at once), rate limits held across the processes; then faults: a server
// killed with SIGKILL mid-stream, and PostgreSQL itself restarted mid-stream.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <set>
#include <thread>

#include "ApiCalls.h"
#include "PlayedGames.h"
#include "ServerProcess.h"
#include "TempDir.h"
#include "TestStore.h"
#include "server/PgConnection.h"

using nlohmann::json;
using tumblor::testing::ApiCalls;
using tumblor::testing::NewGameId;
using tumblor::testing::Reply;
using tumblor::testing::ServerProcess;
using tumblor::testing::StoreKind;
using tumblor::testing::TempDir;
using tumblor::testing::TestStore;
using Clock = std::chrono::steady_clock;

namespace {

const std::vector<std::string> kLimitsOff = {"--rate-limit", "games=0", "--rate-limit", "reads=0",
                                              "--rate-limit", "players=0"};

// `count` servers on the database `url`, each with its own folder for its log.
std::vector<std::unique_ptr<ServerProcess>> Fleet(const std::filesystem::path& dir, int count, const std::string& url,
                                                  std::vector<std::string> flags) {
  flags.insert(flags.end(), {"--database", url});
  std::vector<std::unique_ptr<ServerProcess>> servers;
  for (int i = 0; i < count; ++i) {
    servers.push_back(std::make_unique<ServerProcess>(dir / ("server-" + std::to_string(i)), flags));
    EXPECT_GT(servers.back()->Port(), 0);
  }
  return servers;
}

std::set<std::string> StoredIds(const std::string& url) {
  tumblor::server::PgConnection db(url);
  const tumblor::server::PgResult rows = db.Query("SELECT game_id FROM games");
  std::set<std::string> ids;
  for (int i = 0; i < rows.Rows(); ++i) ids.insert(rows.Text(i, 0));
  return ids;
}

std::string Shell(const std::string& command) {
  std::string out;
  if (std::FILE* pipe = popen(command.c_str(), "r")) {
    char buffer[256];
    while (std::fgets(buffer, sizeof buffer, pipe)) out += buffer;
    pclose(pipe);
  }
  while (!out.empty() && out.back() == '\n') out.pop_back();
  return out;
}

// scripts/test-postgres.sh COMMAND on the run's clusters, for the cluster NAME.
std::string PostgresScript(const std::string& command, const std::string& name, const std::string& more = "") {
  return Shell(std::string(TUMBLOR_TEST_POSTGRES_SCRIPT) + " " + command + " " + TUMBLOR_TEST_POSTGRES + " " + name + " " +
               more);
}

class ServerFleet : public ::testing::TestWithParam<int> {};

}  // namespace

INSTANTIATE_TEST_SUITE_P(Servers, ServerFleet, ::testing::Values(2, 4));

TEST_P(ServerFleet, OneRankingEachGameOnceAndRateLimitsAcrossTheProcesses) {
  const int count = GetParam();
  TempDir data("server-fleet");
  const TestStore store(StoreKind::Postgresql, data.Path());
  std::vector<std::string> flags = kLimitsOff;
  flags.insert(flags.end(), {"--rate-limit", "names=3"});
  const auto servers = Fleet(data.Path(), count, store.Url(), flags);
  const std::vector<std::string>& records = tumblor::testing::RecordPool(24);

  // Four players, each played by two clients at once: the same games, sent to two processes.
  constexpr int kPlayers = 4, kGames = 12;
  std::vector<std::pair<std::int64_t, std::string>> players;
  for (int p = 0; p < kPlayers; ++p) {
    httplib::Client client = servers[p % count]->Client();
    players.push_back(ApiCalls(client).Register());
    ASSERT_GT(players.back().first, 0);
  }
  std::vector<std::vector<std::string>> ids(kPlayers);
  std::mt19937_64 random(5);
  for (auto& list : ids)
    for (int i = 0; i < kGames; ++i) list.push_back(NewGameId(random));
  std::vector<std::vector<json>> answers(2 * kPlayers);
  std::vector<std::thread> clients;
  for (int c = 0; c < 2 * kPlayers; ++c) {
    clients.emplace_back([&, c] {
      const int p = c / 2;
      for (int i = 0; i < kGames; ++i) {
        httplib::Client client = servers[(p + i + c % 2) % count]->Client();
        answers[c].push_back(ApiCalls(client).Submit(players[p].second, ids[p][i], records[(p * 5 + i) % records.size()]).body);
      }
    });
  }
  for (std::thread& client : clients) client.join();
  for (int p = 0; p < kPlayers; ++p)
    for (int i = 0; i < kGames; ++i) {
      EXPECT_EQ(answers[2 * p][i]["gameId"], ids[p][i]) << answers[2 * p][i].dump();
      EXPECT_EQ(answers[2 * p][i], answers[2 * p + 1][i]) << "both processes answer the game as stored once";
    }
  EXPECT_EQ(store.Count("SELECT count(*) FROM games"), kPlayers * kGames);
  EXPECT_EQ(store.Count("SELECT count(*) FROM bests WHERE window_key = 'all'"), kPlayers);
  EXPECT_EQ(store.Count("SELECT sum(players) FROM band_counts WHERE window_key = 'all'"), kPlayers);

  // The same board, and each player's row, from every process.
  std::vector<json> boards, mine;
  for (const auto& server : servers) {
    httplib::Client client = server->Client();
    ApiCalls api(client);
    boards.push_back(api.Board("day", "", "?limit=100").body["top"]);
    for (const auto& player : players) mine.push_back(api.Board("all", player.second).body["me"]);
  }
  ASSERT_EQ(boards[0].size(), static_cast<size_t>(kPlayers));
  for (const json& board : boards) EXPECT_EQ(board, boards[0]);
  for (size_t i = kPlayers; i < mine.size(); ++i) EXPECT_EQ(mine[i], mine[i % kPlayers]);

  // Three name changes a minute for a player, whichever processes they reach.
  std::vector<int> statuses;
  for (int i = 0; i < 8; ++i) {
    httplib::Client client = servers[i % count]->Client();
    statuses.push_back(ApiCalls(client).Send("PUT", "/v1/players/me/name", R"({"name": "Ann"})", players[0].second).status);
  }
  EXPECT_EQ(statuses, (std::vector<int>{200, 200, 200, 429, 429, 429, 429, 429}));
}

// Four servers under a stream of games; one is killed. Its clients go on at the next server
// with the game they had no answer for; the other servers keep answering; every game any of
// them acknowledged is stored, once.
TEST(ServerFleetFaults, ASigkilledServerLosesNoAcknowledgedGameAndTheOthersGoOn) {
  TempDir data("server-fleet-kill");
  const TestStore store(StoreKind::Postgresql, data.Path());
  auto servers = Fleet(data.Path(), 4, store.Url(), kLimitsOff);
  const std::vector<std::string>& records = tumblor::testing::RecordPool(32);
  constexpr int kClients = 8;
  std::atomic<bool> killed{false}, stop{false};
  std::vector<std::set<std::string>> acknowledged(kClients);
  std::vector<std::atomic<int>> afterKill(4);
  std::vector<std::thread> clients;
  for (int c = 0; c < kClients; ++c) {
    clients.emplace_back([&, c] {
      int at = c % 4;
      httplib::Client first = servers[at]->Client();
      const std::string token = ApiCalls(first).Register().second;
      std::mt19937_64 random(100 + c);
      std::string id = NewGameId(random);
      for (int i = 0; !stop;) {
        httplib::Client client = servers[at]->Client();
        const Reply reply = ApiCalls(client).Submit(token, id, records[(c * 7 + i) % records.size()]);
        if (reply.status == 0) {
          at = (at + 1) % 4;  // the same game again, at the next server
          continue;
        }
        ASSERT_EQ(reply.status, 200) << reply.body.dump();
        acknowledged[c].insert(id);
        if (killed) ++afterKill[at];
        id = NewGameId(random);
        ++i;
      }
    });
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(400));
  servers[0]->Kill(SIGKILL);
  killed = true;
  std::this_thread::sleep_for(std::chrono::milliseconds(600));
  stop = true;
  for (std::thread& client : clients) client.join();
  for (int s = 1; s < 4; ++s) EXPECT_GT(afterKill[s], 0) << "server " << s << " went on";
  const std::set<std::string> stored = StoredIds(store.Url());
  size_t answered = 0;
  for (const auto& ids : acknowledged) {
    answered += ids.size();
    for (const std::string& id : ids) EXPECT_TRUE(stored.count(id)) << "acknowledged but lost: " << id;
  }
  EXPECT_GT(answered, 50u);
  EXPECT_EQ(store.Count("SELECT count(*) FROM games"), store.Count("SELECT count(DISTINCT game_id) FROM games"));
}

// PostgreSQL (a cluster of this test's own, from the run's initdb) stopped for a second under
// a stream of games from two servers: while it is down every answer is 503 with Retry-After,
// and /healthz says so; nothing is acknowledged that was not committed; once it is back the
// servers serve again by themselves.
TEST(ServerFleetFaults, APostgresqlRestartAnswers503WhileDownAndServiceResumesByItself) {
  TempDir data("server-fleet-restart");
  const std::string name = "restart" + std::to_string(getpid());
  const std::string url = PostgresScript("clone", name);
  ASSERT_EQ(url.rfind("postgresql://", 0), 0u) << url;
  const auto servers = Fleet(data.Path(), 2, url, kLimitsOff);
  const std::vector<std::string>& records = tumblor::testing::RecordPool(16);
  enum Phase { Before, Down, Back };
  std::atomic<int> phase{Before};
  std::atomic<bool> stop{false};
  std::atomic<int> unavailable{0}, resumed{0};
  constexpr int kClients = 4;
  std::vector<std::set<std::string>> acknowledged(kClients);
  std::vector<std::thread> clients;
  for (int c = 0; c < kClients; ++c) {
    clients.emplace_back([&, c] {
      httplib::Client client = servers[c % 2]->Client();
      ApiCalls api(client);
      const std::string token = api.Register().second;
      std::mt19937_64 random(200 + c);
      std::string id = NewGameId(random);
      bool back = false;
      for (int i = 0; !stop;) {
        const Reply reply = api.Submit(token, id, records[(c + i) % records.size()]);
        if (reply.status == 503) {
          EXPECT_EQ(reply.body["error"]["code"], "unavailable");
          EXPECT_EQ(reply.retryAfter, "2");
          ++unavailable;
          std::this_thread::sleep_for(std::chrono::milliseconds(20));
          continue;  // the same game again
        }
        ASSERT_EQ(reply.status, 200) << reply.body.dump();
        acknowledged[c].insert(id);
        id = NewGameId(random);
        ++i;
        if (phase == Back && !back) {
          back = true;
          ++resumed;
        }
      }
    });
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  PostgresScript("ctl", name, "stop");
  phase = Down;
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  {
    httplib::Client client = servers[0]->Client();
    const Reply health = ApiCalls(client).Send("GET", "/healthz");
    EXPECT_EQ(health.status, 503);
    EXPECT_EQ(health.retryAfter, "2");
  }
  const int downAnswers = unavailable;
  PostgresScript("ctl", name, "start");
  phase = Back;
  for (const Clock::time_point end = Clock::now() + std::chrono::seconds(15); resumed < kClients && Clock::now() < end;)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  stop = true;
  for (std::thread& client : clients) client.join();
  EXPECT_GT(downAnswers, 0) << "the clients were answered 503 while the database was down";
  EXPECT_EQ(resumed, kClients) << "every client was served again";
  const std::set<std::string> stored = StoredIds(url);
  for (const auto& ids : acknowledged)
    for (const std::string& id : ids) EXPECT_TRUE(stored.count(id)) << "acknowledged but lost: " << id;
  PostgresScript("ctl", name, "stop");
}
