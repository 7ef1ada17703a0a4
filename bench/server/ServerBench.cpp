// tumblor-server under load on loopback: verified submissions and leaderboard reads a second
// with 16 clients on keep-alive connections, and the p50/p99 latency of each, over a database
// seeded directly with 100,000 and then 1,000,000 games (ten a player, over the past year).
// With --store postgresql: a PostgreSQL of its own (scripts/test-postgres.sh, durable),
// bulk-loaded with COPY, and the phases run with one and with four server processes on it,
// each process pinned to its own --cores-per-server cores (a machine's share each), the
// clients spread over them.
// Not a test: it prints figures, with the machine's load beside them.
//   tumblor_server_bench [--store sqlite|postgresql] [--games 100000,1000000] [--clients 16]
//                        [--seconds 5] [--processes 1,4] [--cores-per-server 3] [--submit-clients 64]
#include <CLI/CLI.hpp>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <random>
#include <thread>

#include <nlohmann/json.hpp>

#include "TempDir.h"
#include "server/PlayedGames.h"
#include "server/ServerProcess.h"
#include "rules/RecordReplay.h"
#include "server/LeaderboardWindow.h"
#include "server/PgConnection.h"
#include "server/PgStorage.h"
#include "server/ScoreBand.h"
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

// `clients` threads, each with its own keep-alive connection to one of `servers` (client c to
// server c % count), calling `request(client, random, c)` (true for the answer wanted) for
// `seconds`.
template <class Request>
PhaseResult RunPhase(const std::vector<const ServerProcess*>& servers, int clients, double seconds, Request request) {
  // Each phase draws game ids of its own: a phase's submissions are new games, never the
  // duplicates of an earlier phase's.
  static std::atomic<int> phases{0};
  const int phase = ++phases;
  std::vector<std::vector<double>> latencies(clients);
  std::atomic<long> failures{0};
  const Clock::time_point end = Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
  std::vector<std::thread> threads;
  for (int c = 0; c < clients; ++c) {
    threads.emplace_back([&, c] {
      httplib::Client client = servers[c % servers.size()]->Client();
      client.set_keep_alive(true);
      std::mt19937_64 random(phase * 104729 + c * 7919 + 1);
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
  std::printf("%9ld games  %-34s %9.0f /s   p50 %6.2f ms   p99 %6.2f ms   failed %ld   load %s\n", games, phase,
              result.perSecond, result.p50, result.p99, result.failures, Load().c_str());
  std::fflush(stdout);
}

// Whether the answer is a 200; the first one that is not is shown on standard error.
bool Ok(const httplib::Result& result) {
  if (result && result->status == 200) return true;
  static std::atomic<bool> shown{false};
  if (!shown.exchange(true))
    std::fprintf(stderr, "first failure: %s\n", result ? (std::to_string(result->status) + " " + result->body).c_str() : "no answer");
  return false;
}

}  // namespace

// The bulk load of PostgreSQL: players, games, each player's best per board and the players
// per score band, as the server's own writes would leave them, sent with COPY by four
// connections at once (a quarter of the players each), the keys and indexes built after.
class PostgresSeed {
 public:
  PostgresSeed(std::string url, const std::vector<PoolGame>& pool) : url_(std::move(url)), pool_(pool) {}

  void Load(long games) {
    { PgStorage schema(url_); }
    PgConnection db(url_);
    db.Execute("SET statement_timeout = 0");  // the server's limit is no bulk load's
    db.Execute(
        "ALTER TABLE games DROP CONSTRAINT games_pkey, DROP CONSTRAINT games_game_id_key; "
        "ALTER TABLE bests DROP CONSTRAINT bests_pkey; DROP INDEX bests_by_rank; "
        "ALTER TABLE players DROP CONSTRAINT players_pkey");
    const long players = std::max(1L, games / kGamesPerPlayer);
    constexpr int kLoaders = 4;
    std::vector<std::thread> loaders;
    std::vector<std::map<std::pair<std::string, int>, long>> bands(kLoaders);
    for (int l = 0; l < kLoaders; ++l)
      loaders.emplace_back([&, l] { LoadPlayers(1 + players * l / kLoaders, 1 + players * (l + 1) / kLoaders, bands[l]); });
    for (std::thread& loader : loaders) loader.join();
    std::map<std::pair<std::string, int>, long> total;
    for (const auto& each : bands)
      for (const auto& [key, count] : each) total[key] += count;
    auto next = total.begin();
    db.CopyIn("COPY band_counts(mode, window_key, band, players) FROM STDIN", [&](std::string& rows) {
      for (int i = 0; i < 10000 && next != total.end(); ++i, ++next)
        rows += "0\t" + next->first.first + "\t" + std::to_string(next->first.second) + "\t" + std::to_string(next->second) + "\n";
      return !rows.empty();
    });
    db.Execute(
        "ALTER TABLE players ADD PRIMARY KEY (id); "
        "ALTER TABLE games ADD PRIMARY KEY (seq), ADD CONSTRAINT games_game_id_key UNIQUE (game_id); "
        "ALTER TABLE bests ADD PRIMARY KEY (mode, window_key, player_id); "
        "CREATE UNIQUE INDEX bests_by_rank ON bests(mode, window_key, rank_key); "
        "SELECT setval(pg_get_serial_sequence('games', 'seq'), (SELECT max(seq) FROM games)); "
        "SELECT setval(pg_get_serial_sequence('players', 'id'), (SELECT max(id) FROM players))");
    db.Execute("VACUUM ANALYZE");
  }

 private:
  // Players [first, end): ten games each, the first of them today, game `g` of player `p`
  // arriving (p - 1) * 10 + g + 1-th.
  void LoadPlayers(long first, long end, std::map<std::pair<std::string, int>, long>& bands) {
    PgConnection db(url_);
    db.Execute("SET synchronous_commit = off; SET statement_timeout = 0");
    std::mt19937_64 random(0x5eed0000 + first);  // no client of the phases draws the same game ids
    const std::int64_t now = UnixNow();
    long player = first;
    db.CopyIn("COPY players(id, token_digest, name, created_at) FROM STDIN", [&](std::string& rows) {
      for (int i = 0; i < 10000 && player < end; ++i, ++player) {
        const TokenDigest digest = Secrets::Sha256(SeededSecret(player));
        rows += std::to_string(player) + "\t\\\\x";
        static constexpr char kHex[] = "0123456789abcdef";
        for (std::uint8_t byte : digest) rows += {kHex[byte >> 4], kHex[byte & 15]};
        rows += "\tplayer " + std::to_string(player) + "\t" + std::to_string(now - kYear) + "\n";
      }
      return !rows.empty();
    });
    std::string bestRows;
    player = first;
    db.CopyIn("COPY games(seq, game_id, player_id, mode, score, turns, merges, largest, record, submitted_at) FROM STDIN",
              [&](std::string& rows) {
                for (int i = 0; i < 1000 && player < end; ++i, ++player) rows += PlayerGames(player, random, now, bestRows, bands);
                return !rows.empty();
              });
    size_t sent = 0;
    db.CopyIn("COPY bests(mode, window_key, player_id, rank_key, game_seq) FROM STDIN", [&](std::string& rows) {
      if (sent >= bestRows.size()) return false;
      const size_t cut = std::min(bestRows.size(), bestRows.find('\n', std::min(bestRows.size() - 1, sent + (1 << 20))) + 1);
      rows.assign(bestRows, sent, cut - sent);
      sent = cut;
      return true;
    });
  }

  // One player's games as COPY rows; its bests rows appended to `bestRows`, its bands counted.
  std::string PlayerGames(long player, std::mt19937_64& random, std::int64_t now, std::string& bestRows,
                          std::map<std::pair<std::string, int>, long>& bands) {
    std::string rows;
    std::map<std::string, std::pair<std::int64_t, std::int64_t>> bests;  // window key -> rank key, seq
    for (int g = 0; g < kGamesPerPlayer; ++g) {
      const PoolGame& game = pool_[random() % pool_.size()];
      const std::int64_t seq = (player - 1) * kGamesPerPlayer + g + 1;
      const std::int64_t at = g == 0 ? now - static_cast<std::int64_t>(random() % 3600)
                                     : now - static_cast<std::int64_t>(random() % kYear);
      rows += std::to_string(seq) + "\t" + NewGameId(random) + "\t" + std::to_string(player) + "\t0\t" +
              std::to_string(game.replay.score) + "\t" + std::to_string(game.replay.turns) + "\t" +
              std::to_string(game.replay.merges) + "\t" + std::to_string(game.replay.largest) + "\t" + game.record +
              "\t" + std::to_string(at) + "\n";
      const std::int64_t rankKey = Storage::RankKey(game.replay.score, seq);
      for (Window window : LeaderboardWindow::kAll) {
        auto& best = bests[LeaderboardWindow::KeyAt(window, at)];
        if (best.first < rankKey) best = {rankKey, seq};
      }
    }
    for (const auto& [key, best] : bests) {
      bestRows += "0\t" + key + "\t" + std::to_string(player) + "\t" + std::to_string(best.first) + "\t" +
                  std::to_string(best.second) + "\n";
      ++bands[{key, ScoreBand::Of(static_cast<std::int32_t>(best.first >> 32))}];
    }
    return rows;
  }

  std::string url_;
  const std::vector<PoolGame>& pool_;
};

// The statements that took the database's time over the phases, with their mean and longest.
void PrintStatementTimes(const std::string& url) {
  PgConnection db(url);
  const PgResult rows = db.Query(
      "SELECT calls, round(mean_exec_time::numeric, 3), round(max_exec_time::numeric, 2), "
      "regexp_replace(left(query, 90), '\\s+', ' ', 'g') FROM pg_stat_statements "
      "WHERE query NOT LIKE '%pg_stat_statements%' ORDER BY total_exec_time DESC LIMIT 8");
  std::printf("  database time by statement: calls, mean ms, max ms\n");
  for (int i = 0; i < rows.Rows(); ++i)
    std::printf("  %9s %8s %8s  %s\n", rows.Text(i, 0).c_str(), rows.Text(i, 1).c_str(), rows.Text(i, 2).c_str(),
                rows.Text(i, 3).c_str());
  std::fflush(stdout);
}

// The phases, the clients spread over `servers`; `submitters` clients for the submissions.
void Measure(const std::vector<std::unique_ptr<ServerProcess>>& servers, long games, const std::string& label,
             int clients, int submitters, double seconds, const std::vector<PoolGame>& pool) {
  const long players = std::max(1L, games / kGamesPerPlayer);
  const auto run = [&](const std::string& phase, auto request, int count) {
    std::vector<const ServerProcess*> targets;
    for (const auto& server : servers) targets.push_back(server.get());
    Print(games, (label + phase).c_str(), RunPhase(targets, count, seconds, request));
  };
  const auto tokenOf = [](std::int64_t player) {
    return "Bearer " + Secrets::TokenText(player, SeededSecret(player));
  };
  run("top 10, all time", [](httplib::Client& client, auto&, int) { return Ok(client.Get("/v1/leaderboards/drop/all?limit=10")); },
      clients);
  run("rank + around, all", [&](httplib::Client& client, auto& random, int) {
    const std::int64_t player = 1 + static_cast<std::int64_t>(random() % players);
    return Ok(client.Get("/v1/leaderboards/drop/all?limit=10", {{"Authorization", tokenOf(player)}}));
  }, clients);
  run("rank + around, today", [&](httplib::Client& client, auto& random, int) {
    const std::int64_t player = 1 + static_cast<std::int64_t>(random() % players);
    return Ok(client.Get("/v1/leaderboards/drop/day?limit=10", {{"Authorization", tokenOf(player)}}));
  }, clients);
  run("verified submissions, " + std::to_string(submitters) + " clients", [&](httplib::Client& client, auto& random, int c) {
    const std::string body =
        nlohmann::json{{"gameId", NewGameId(random)}, {"record", pool[random() % pool.size()].record}}.dump();
    return Ok(client.Post("/v1/games", {{"Authorization", tokenOf(1 + c)}}, body, "application/json"));
  }, submitters);
}

int main(int argc, char** argv) {
  CLI::App cli{"tumblor-server's load benchmark on loopback"};
  std::vector<long> counts = {100'000, 1'000'000};
  int clients = 16;
  double seconds = 5;
  cli.add_option("--games", counts, "Games to seed, one run each")->delimiter(',');
  cli.add_option("--clients", clients, "Concurrent clients");
  cli.add_option("--seconds", seconds, "Length of each phase");
  std::string store = "sqlite";
  std::vector<int> processes = {1, 4};
  int coresPerServer = 3;
  int submitters = 64;
  cli.add_option("--submit-clients", submitters, "Concurrent clients of the submissions phase on PostgreSQL");
  cli.add_option("--store", store, "sqlite or postgresql")->check(CLI::IsMember({"sqlite", "postgresql"}));
  cli.add_option("--processes", processes, "Server processes on PostgreSQL, one run each")->delimiter(',');
  cli.add_option("--cores-per-server", coresPerServer, "Cores each server process is pinned to on PostgreSQL");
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
  // Stops the benchmark's PostgreSQL and removes it, whichever way a run ends.
  struct ClusterStop {
    bool started = false;
    ~ClusterStop() {
      if (started) std::system((std::string(TUMBLOR_TEST_POSTGRES_SCRIPT) + " stop " + TUMBLOR_TEST_POSTGRES).c_str());
    }
  };
  try {
    for (const long games : counts) {
      ClusterStop cluster;
      const Clock::time_point seedStart = Clock::now();
      TempDir data("server-bench");
      std::vector<std::string> flags = limitsOff;
      // A kept-alive connection holds a worker: more workers than clients, so none waits for one.
      flags.insert(flags.end(), {"--threads", "128"});
      std::string database;
      if (store == "postgresql") {
        const std::string script = TUMBLOR_TEST_POSTGRES_SCRIPT, state = TUMBLOR_TEST_POSTGRES;
        if (std::system((script + " start " + state + " bench >/dev/null").c_str()) != 0) return 1;
        cluster.started = true;
        std::ifstream in(state + "/url");
        std::string url;
        std::getline(in, url);
        PostgresSeed(url, pool).Load(games);
        PgConnection(url).Execute("CREATE EXTENSION IF NOT EXISTS pg_stat_statements");
        flags.insert(flags.end(), {"--database", url});
        database = url;
      } else {
        const std::string path = (data.Path() / "leaderboard.db").string();
        Seed(path, games, pool);
        flags.insert(flags.end(), {"--database", "sqlite:" + path});
      }
      std::printf("seeded %ld games of %ld players in %.1f s\n", games, games / kGamesPerPlayer,
                  std::chrono::duration<double>(Clock::now() - seedStart).count());
      std::fflush(stdout);
      for (const int count : store == "postgresql" ? processes : std::vector<int>{1}) {
        std::vector<std::unique_ptr<ServerProcess>> servers;
        for (int i = 0; i < count; ++i) {
          std::vector<int> cpus;
          for (int c = 0; store == "postgresql" && c < coresPerServer; ++c) cpus.push_back(i * coresPerServer + c);
          servers.push_back(std::make_unique<ServerProcess>(data.Path() / std::to_string(i), flags, cpus));
          if (servers.back()->Port() == 0) return 1;
        }
        const std::string label = store + ", " + std::to_string(count) + (count == 1 ? " process: " : " processes: ");
        if (!database.empty()) PgConnection(database).Execute("SELECT pg_stat_statements_reset()");
        Measure(servers, games, label, clients, store == "postgresql" ? submitters : clients, seconds, pool);
        if (!database.empty()) PrintStatementTimes(database);
        for (auto& server : servers) server->Kill(SIGTERM);
      }
    }
  } catch (const std::exception& fault) {
    std::fprintf(stderr, "The benchmark failed: %s\n", fault.what());
    return 1;
  }
  return 0;
}
