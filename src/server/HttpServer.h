#pragma once
// The API on cpp-httplib: a pool of threads, a 64 KiB body limit, CORS for the allowed origins
// only, one access-log line per request (address, method, path, status, error code, player,
// milliseconds; never a header or a body). Stop() lets the requests under way finish.
#include <httplib.h>

#include <memory>
#include <string>
#include <vector>

#include "server/Api.h"
#include "server/ServerLog.h"

namespace tumblor::server {

struct HttpOptions {
  std::string host = "127.0.0.1";
  int port = 8787;  // 0: any free port
  std::vector<std::string> allowedOrigins;
  // Peers (a TLS reverse proxy) whose X-Forwarded-For names the client: its last entry, the
  // one the proxy added, is taken as the client's address for the per-address limits.
  std::vector<std::string> trustedProxies;
  int threads = 64;  // a keep-alive connection holds one while it lasts
  size_t bodyLimit = 64 * 1024;
};

class HttpServer {
 public:
  HttpServer(Api& api, HttpOptions options, ServerLog& log);

  // The port bound, or -1 when the address cannot be had.
  int Bind();
  // Serves until Stop(); the requests under way are answered before it returns.
  bool Run();
  bool IsRunning() const { return server_.is_running(); }
  // Once running: no new connections; Run returns when the requests under way are answered.
  void Stop();

 private:
  void Serve(const httplib::Request& request, httplib::Response& response);
  // CORS: the origin's headers when it is allowed; whether it is.
  bool AllowOrigin(const httplib::Request& request, httplib::Response& response) const;
  void LogLine(const httplib::Request& request, const httplib::Response& response);
  std::string ClientAddress(const httplib::Request& request) const;

  Api& api_;
  HttpOptions options_;
  ServerLog& log_;
  httplib::Server server_;
};

}  // namespace tumblor::server
