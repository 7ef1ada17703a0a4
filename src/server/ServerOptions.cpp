/*
 * Turns the command line into a ServerOptions and tells the caller whether to go on. CLI11 fills
 * most fields directly; --listen and --rate-limit are gathered as text and taken apart after the
 * parse by SplitListen and SetLimit, which check their forms. Fields whose flag is not given keep
 * what `options` came with, except host and port, which are set from the default of `listen`.
 */
#include "server/ServerOptions.h"

#include <CLI/CLI.hpp>

#include <charconv>

namespace tumblor::server {

namespace {

// The whole text must be the number: from_chars takes no leading space or plus sign, and the check
// on `end` refuses "10x".
bool ParseNumber(std::string_view text, int& value) {
  const auto [end, fault] = std::from_chars(text.data(), text.data() + text.size(), value);
  return !text.empty() && fault == std::errc() && end == text.data() + text.size();
}

// "games=10" into the limit it names; an error message, empty when it is one.
std::string SetLimit(const std::string& item, RateLimits& limits) {
  const size_t equals = item.find('=');
  int value = 0;
  // The npos test has to come first: npos + 1 wraps to 0, and a bare "10" would pass as the number
  // of an item without a kind.
  if (equals == std::string::npos || !ParseNumber(std::string_view(item).substr(equals + 1), value) || value < 0)
    return "a rate limit is KIND=N with N 0 or more: " + item;
  const std::string kind = item.substr(0, equals);
  if (kind == "games") limits.games = value;
  else if (kind == "reads") limits.reads = value;
  else if (kind == "players") limits.players = value;
  else if (kind == "names") limits.names = value;
  else if (kind == "transfers") limits.transfers = value;
  else return "no such rate limit (games, reads, players, names, transfers): " + kind;
  return "";
}

}  // namespace

bool ServerOptions::SplitListen(const std::string& listen, std::string& host, int& port) {
  // The last colon parts off the port, so "[::1]:8787" gives the host "::1" once its brackets are
  // removed.
  const size_t colon = listen.rfind(':');
  if (colon == std::string::npos || colon == 0) return false;
  host = listen.substr(0, colon);
  if (host.size() > 2 && host.front() == '[' && host.back() == ']') host = host.substr(1, host.size() - 2);
  // On false, `host` and `port` may already have been changed, for instance to a port of 70000.
  return ParseNumber(std::string_view(listen).substr(colon + 1), port) && port >= 0 && port <= 65535;
}

int ServerOptions::Parse(int argc, char** argv, ServerOptions& options) {
  CLI::App cli{"tumblor-server: the online leaderboard of tumblor, which takes only played games"};
  std::string listen = "127.0.0.1:8787";
  std::vector<std::string> limits;
  cli.set_version_flag("--version", std::string("tumblor-server ") + TUMBLOR_VERSION);
  cli.add_option("--listen", listen, "HOST:PORT to serve on (PORT 0: any free one)")->capture_default_str();
  cli.add_option("--data-dir", options.dataDir, "Folder of the embedded database")->capture_default_str();
  cli.add_option("--database", options.database,
                 "postgresql://USER@HOST:PORT/DB, sqlite:PATH or a file path (default: DATA_DIR/leaderboard.db)");
  cli.add_flag("--prune", options.prune,
               "Remove the board rows of past days and weeks and the games on no board, then exit");
  cli.add_option("--allowed-origin", options.http.allowedOrigins, "A web origin that may call the API (repeatable)");
  cli.add_option("--trusted-proxy", options.http.trustedProxies,
                 "Address of a reverse proxy whose X-Forwarded-For names the client (repeatable)");
  cli.add_option("--threads", options.http.threads, "Worker threads")->check(CLI::Range(1, 1024))->capture_default_str();
  cli.add_option("--rate-limit", limits, "KIND=N requests a minute, 0 for none (games, reads, players, names, transfers)");
  try {
    cli.parse(argc, argv);
  } catch (const CLI::ParseError& error) {
    // --help and --version arrive here as a ParseError too; exit prints their text and returns 0,
    // while any other status becomes 2.
    return cli.exit(error) == 0 ? 0 : 2;
  }
  // Taken in the order given, so the last --rate-limit of a kind wins.
  for (const std::string& item : limits) {
    if (const std::string fault = SetLimit(item, options.limits); !fault.empty()) {
      std::fprintf(stderr, "%s\n", fault.c_str());
      return 2;
    }
  }
  if (!SplitListen(listen, options.http.host, options.http.port)) {
    std::fprintf(stderr, "--listen takes HOST:PORT: %s\n", listen.c_str());
    return 2;
  }
  return -1;
}

}  // namespace tumblor::server
