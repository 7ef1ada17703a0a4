#pragma once
// tumblor-server's command line:
//   --listen HOST:PORT      (default 127.0.0.1:8787; PORT 0 takes any free port; [::1]:PORT)
//   --data-dir DIR          (default ./tumblor-server-data; created when missing)
//   --database URL          (postgresql://..., sqlite:PATH or a file path; default DIR/leaderboard.db)
//   --prune                 (removes what no board shows any more, then exits)
//   --allowed-origin ORIGIN (repeatable: the web origins that may call the API)
//   --trusted-proxy ADDR    (repeatable: a reverse proxy whose X-Forwarded-For is believed)
//   --threads N             (default 64)
//   --rate-limit KIND=N     (repeatable; games, reads, players or names a minute, 0: none)
//   --version, --help
#include <string>

#include "server/Api.h"
#include "server/HttpServer.h"

namespace tumblor::server {

struct ServerOptions {
  HttpOptions http;
  std::string dataDir = "tumblor-server-data";
  std::string database;
  RateLimits limits;
  bool prune = false;

  // -1 to go on with `options` filled in; else the exit status to stop with, its message
  // printed (0 after --help or --version, 2 for a bad flag).
  static int Parse(int argc, char** argv, ServerOptions& options);
  // "HOST:PORT" into host and port; false when it is not of that form.
  static bool SplitListen(const std::string& listen, std::string& host, int& port);
};

}  // namespace tumblor::server
