// SIGKILL at random moments while several clients submit games: after each restart every
// game the server answered with a 200 is there, and at the end the database holds each game
// once, each player once on each board, with the best of that player's stored games.
// TUMBLOR_SERVER_KILLS sets the number of kills (make test-server: 100).
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <map>
#include <set>
#include <thread>

#include "ApiCalls.h"
#include "PlayedGames.h"
#include "ServerProcess.h"
#include "TempDir.h"

using tumblor::testing::ApiCalls;
using tumblor::testing::NewGameId;
using tumblor::testing::Reply;
using tumblor::testing::ServerProcess;
using tumblor::testing::TempDir;

namespace {

constexpr int kClients = 4;

int Kills() {
  const char* set = std::getenv("TUMBLOR_SERVER_KILLS");
  return set ? std::max(1, std::atoi(set)) : 20;
}

const std::vector<std::string> kLimitsOff = {"--rate-limit", "games=0", "--rate-limit", "reads=0",
                                              "--rate-limit", "players=0"};

// One query's single integer over a read-only connection.
std::int64_t Scalar(sqlite3* db, const std::string& sql) {
  sqlite3_stmt* statement = nullptr;
  std::int64_t value = -1;
  if (sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr) == SQLITE_OK && sqlite3_step(statement) == SQLITE_ROW)
    value = sqlite3_column_int64(statement, 0);
  sqlite3_finalize(statement);
  return value;
}

std::set<std::string> StoredIds(sqlite3* db) {
  std::set<std::string> ids;
  sqlite3_stmt* statement = nullptr;
  sqlite3_prepare_v2(db, "SELECT game_id FROM games", -1, &statement, nullptr);
  while (sqlite3_step(statement) == SQLITE_ROW)
    ids.insert(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)));
  sqlite3_finalize(statement);
  return ids;
}

}  // namespace

TEST(ServerKill, EveryAnsweredGameSurvivesSigkillExactlyOnce) {
  TempDir data("server-kill");
  const std::vector<std::string>& records = tumblor::testing::RecordPool(64);
  std::string tokens[kClients];
  {
    ServerProcess server(data.Path(), kLimitsOff);
    ASSERT_GT(server.Port(), 0);
    httplib::Client client = server.Client();
    ApiCalls api(client);
    for (std::string& token : tokens) token = api.Register().second;
    server.Kill(SIGTERM);
  }
  std::mt19937 random(2024);
  std::set<std::string> answered;
  std::vector<std::string> answeredLastRound;
  std::mt19937_64 ids[kClients];
  for (int c = 0; c < kClients; ++c) ids[c].seed(1000 + c);
  const int kills = Kills();
  for (int round = 0; round < kills; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    ServerProcess server(data.Path(), kLimitsOff);
    ASSERT_GT(server.Port(), 0);
    {
      // What the clients were answered before the kill is here after the restart (the earlier
      // rounds' games are all checked at the end).
      httplib::Client client = server.Client();
      ApiCalls api(client);
      for (const std::string& id : answeredLastRound) ASSERT_EQ(api.Send("GET", "/v1/games/" + id).status, 200) << id;
    }
    std::vector<std::string> acknowledged[kClients];
    std::vector<std::thread> clients;
    for (int c = 0; c < kClients; ++c) {
      clients.emplace_back([&, c] {
        httplib::Client client = server.Client();
        ApiCalls api(client);
        for (int i = 0;; ++i) {
          const std::string id = NewGameId(ids[c]);
          const Reply reply = api.Submit(tokens[c], id, records[(c * 17 + i) % records.size()]);
          if (reply.status == 0) return;
          if (reply.status == 200) acknowledged[c].push_back(id);
        }
      });
    }
    std::this_thread::sleep_for(std::chrono::microseconds(std::uniform_int_distribution<int>(0, 150'000)(random)));
    const int status = server.Kill(SIGKILL);
    for (std::thread& thread : clients) thread.join();
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    answeredLastRound.clear();
    for (const auto& each : acknowledged) answeredLastRound.insert(answeredLastRound.end(), each.begin(), each.end());
    answered.insert(answeredLastRound.begin(), answeredLastRound.end());
  }
  ASSERT_GT(answered.size(), static_cast<size_t>(kills)) << "the clients got answers between the kills";
  std::printf("%d kills, %zu games answered\n", kills, answered.size());

  // The last kill's survivors too, opened as the next start would open them.
  { ServerProcess last(data.Path(), kLimitsOff); }
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open_v2((data.Path() / "leaderboard.db").c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
  const std::set<std::string> stored = StoredIds(db);
  for (const std::string& id : answered) EXPECT_TRUE(stored.count(id)) << "answered but lost: " << id;
  EXPECT_EQ(Scalar(db, "SELECT count(*) FROM games"), Scalar(db, "SELECT count(DISTINCT game_id) FROM games"));
  EXPECT_EQ(Scalar(db, "SELECT count(*) FROM (SELECT 1 FROM bests GROUP BY mode, window_key, player_id HAVING count(*) > 1)"),
            0);
  // Each row of the all-time and the day boards is its player's best game there, under the
  // index's rank key (weeks are left out: SQLite has no ISO week to compare with).
  EXPECT_EQ(Scalar(db, "SELECT count(*) FROM bests b JOIN games g ON g.seq = b.game_seq "
                       "WHERE b.window_key NOT LIKE '%-W%' AND (g.player_id != b.player_id "
                       "OR (b.rank_key >> 32) != g.score OR g.score < (SELECT max(score) FROM games h "
                       "WHERE h.player_id = b.player_id AND (b.window_key = 'all' "
                       "OR b.window_key = strftime('%Y-%m-%d', h.submitted_at, 'unixepoch'))))"),
            0);
  EXPECT_EQ(Scalar(db, "SELECT count(*) FROM bests WHERE window_key = 'all'"), kClients);
  sqlite3_close(db);
}
