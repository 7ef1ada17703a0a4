// tumblor-server under load on loopback: verified submissions and leaderboard reads a second
// with 16 clients on keep-alive connections, and the p50/p99 latency of each, over a database
// seeded directly with 100,000 and then 1,000,000 games (ten a player, over the past year).
// Not a test: it prints figures, with the machine's load beside them.
//   tumblor_server_bench [--games 100000,1000000] [--clients 16] [--seconds 5]
#include <CLI/CLI.hpp>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <random>
#include <thread>

#include <nlohmann/json.hpp>

#include "TempDir.h"
#include "server/PlayedGames.h"
#include "server/ServerProcess.h"
#include "rules/RecordReplay.h"
#include "server/SqlConnection.h"
#include "server/SqliteStorage.h"

namespace {

using namespace tumblor::server;
namespace rules = tumblor::rules;
using tumblor::testing::NewGameId;
using tumblor::testing::ServerProcess;
using tumblor::testing::TempDir;
using Clock = std::chrono::steady_clock;

constexpr int kGamesPerPlayer = 10;
constexpr std::int64_t kYear = 365 * 86400;

struct PoolGame {
  std::string record;
  rules::ReplayResult replay;
};

// The seeded players' secrets: their number, padded into the secret's form.
std::string SeededSecret(std::int64_t player) {
  const std::string digits = std::to_string(player);
  return std::string(Secrets::kSecretLength - digits.size(), 'A') + digits;
}

std::int64_t UnixNow() {
  return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

std::string Load() {
  std::ifstream in("/proc/loadavg");
  std::string one, five, fifteen;
  in >> one >> five >> fifteen;
  return one + " " + five + " " + fifteen;
}

// `games` games of `games / 10` players, straight into the database, in large transactions.
void Seed(const std::string& path, long games, const std::vector<PoolGame>& pool) {
  { SqliteStorage create(path); }  // the schema
  SqlConnection db(path, false);
  db.Execute("PRAGMA journal_mode = WAL");
  db.Execute("PRAGMA synchronous = OFF");
  const long players = std::max(1L, games / kGamesPerPlayer);
  std::mt19937_64 random(42);
  const std::int64_t now = UnixNow();
  db.Execute("BEGIN");
  for (long p = 1; p <= players; ++p) {
    const TokenDigest digest = Secrets::Sha256(SeededSecret(p));
    db.Prepared("INSERT INTO players(id, token_digest, name, created_at) VALUES(?1, ?2, ?3, ?4)")
        .Bind(static_cast<std::int64_t>(p), SqlStatement::AsBlob(digest.data(), digest.size()),
              "player " + std::to_string(p), now - kYear)
        .Run();
  }
  for (long g = 0; g < games; ++g) {
    const PoolGame& game = pool[random() % pool.size()];
    // The last game of each player today, the rest over the past year.
    const std::int64_t at = g % kGamesPerPlayer == 0 ? now - static_cast<std::int64_t>(random() % 3600)
                                                     : now - static_cast<std::int64_t>(random() % kYear);
    SqliteStorage::Insert(db, {NewGameId(random), 1 + g % players, 0, game.replay.score, game.replay.turns,
                               game.replay.merges, game.replay.largest, game.record, at, std::nullopt});
    if (g % 100000 == 99999) db.Execute("COMMIT; BEGIN");
  }
  db.Execute("COMMIT");
  db.Execute("PRAGMA wal_checkpoint(TRUNCATE)");
}

struct PhaseResult {
  double perSecond = 0;
  double p50 = 0, p99 = 0;  // milliseconds
  long failures = 0;
};

// `clients` threads, each with its own keep-alive connection, calling `request(client, random)`
// (true for the answer wanted) for `seconds`.
template <class Request>
PhaseResult RunPhase(const ServerProcess& server, int clients, double seconds, Request request) {
  std::vector<std::vector<double>> latencies(clients);
  std::atomic<long> failures{0};
  const Clock::time_point end = Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
  std::vector<std::thread> threads;
  for (int c = 0; c < clients; ++c) {
    threads.emplace_back([&, c] {
      httplib::Client client = server.Client();
      client.set_keep_alive(true);
      std::mt19937_64 random(c * 7919 + 1);
      for (Clock::time_point start = Clock::now(); start < end; start = Clock::now()) {
        const bool answered = request(client, random, c);
        latencies[c].push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
        if (!answered) ++failures;
      }
    });
  }
  for (std::thread& thread : threads) thread.join();
  std::vector<double> all;
  for (const auto& each : latencies) all.insert(all.end(), each.begin(), each.end());
  std::sort(all.begin(), all.end());
  PhaseResult result;
  result.failures = failures;
  if (all.empty()) return result;
  result.perSecond = static_cast<double>(all.size()) / seconds;
  result.p50 = all[all.size() / 2];
  result.p99 = all[std::min(all.size() - 1, all.size() * 99 / 100)];
  return result;
}

void Print(long games, const char* phase, const PhaseResult& result) {
  std::printf("%9ld games  %-22s %9.0f /s   p50 %6.2f ms   p99 %6.2f ms   failed %ld   load %s\n", games, phase,
              result.perSecond, result.p50, result.p99, result.failures, Load().c_str());
  std::fflush(stdout);
}

bool Ok(const httplib::Result& result) { return result && result->status == 200; }

}  // namespace

int main(int argc, char** argv) {
  CLI::App cli{"tumblor-server's load benchmark on loopback"};
  std::vector<long> counts = {100'000, 1'000'000};
  int clients = 16;
  double seconds = 5;
  cli.add_option("--games", counts, "Games to seed, one run each")->delimiter(',');
  cli.add_option("--clients", clients, "Concurrent clients");
  cli.add_option("--seconds", seconds, "Length of each phase");
  CLI11_PARSE(cli, argc, argv);

  std::vector<PoolGame> pool;
  for (std::uint64_t seed = 1; seed <= 1000; ++seed) {
    const std::string record = tumblor::testing::FinishedRecord(seed);
    pool.push_back({record, rules::RecordReplay::Replay(record)});
  }
  long moves = 0;
  for (const PoolGame& game : pool) moves += game.replay.turns;
  std::printf("%d clients, %.0f s a phase; records of %ld moves on average; %u cores\n", clients, seconds,
              moves / static_cast<long>(pool.size()), std::thread::hardware_concurrency());
  const std::vector<std::string> limitsOff = {"--rate-limit", "games=0", "--rate-limit", "reads=0",
                                              "--rate-limit", "players=0"};
  for (const long games : counts) {
    TempDir data("server-bench");
    const Clock::time_point seedStart = Clock::now();
    Seed((data.Path() / "leaderboard.db").string(), games, pool);
    std::printf("seeded %ld games of %ld players in %.1f s\n", games, games / kGamesPerPlayer,
                std::chrono::duration<double>(Clock::now() - seedStart).count());
    ServerProcess server(data.Path(), limitsOff);
    if (server.Port() == 0) return 1;
    const long players = games / kGamesPerPlayer;
    Print(games, "top 10, all time", RunPhase(server, clients, seconds, [](httplib::Client& client, auto&, int) {
            return Ok(client.Get("/v1/leaderboards/drop/all?limit=10"));
          }));
    Print(games, "around me, all time", RunPhase(server, clients, seconds, [&](httplib::Client& client, auto& random, int) {
            const std::int64_t player = 1 + static_cast<std::int64_t>(random() % players);
            const std::string token = Secrets::TokenText(player, SeededSecret(player));
            return Ok(client.Get("/v1/leaderboards/drop/all?limit=10", {{"Authorization", "Bearer " + token}}));
          }));
    Print(games, "around me, today", RunPhase(server, clients, seconds, [&](httplib::Client& client, auto& random, int) {
            const std::int64_t player = 1 + static_cast<std::int64_t>(random() % players);
            const std::string token = Secrets::TokenText(player, SeededSecret(player));
            return Ok(client.Get("/v1/leaderboards/drop/day?limit=10", {{"Authorization", "Bearer " + token}}));
          }));
    Print(games, "verified submissions", RunPhase(server, clients, seconds, [&](httplib::Client& client, auto& random, int c) {
            const std::int64_t player = 1 + c;
            const std::string body = nlohmann::json{{"gameId", NewGameId(random)},
                                                    {"record", pool[random() % pool.size()].record}}.dump();
            return Ok(client.Post("/v1/games", {{"Authorization", "Bearer " + Secrets::TokenText(player, SeededSecret(player))}},
                                  body, "application/json"));
          }));
    server.Kill(SIGTERM);
  }
  return 0;
}
