/*
 * Puts the API on cpp-httplib: a request is copied into an ApiRequest, answered by Api::Handle and
 * written back as JSON, while OPTIONS is answered here. Bind must come before Run, which listens
 * on the port already bound, until Stop is called from another thread. The thread-local note
 * carries the error code, player and start time to LogLine, which writes the access line and
 * clears the note for the next request on that thread.
 */
#include "server/HttpServer.h"

#include <algorithm>
#include <chrono>

namespace tumblor::server {

namespace {

// What the handler learnt of a request, for its log line: written and read on the worker
// thread that serves it (httplib logs on that thread once the answer is written).
struct RequestNote {
  std::string errorCode;
  std::int64_t playerId = 0;
  // Left at its zero value for a request that never reached Serve, which is how LogLine tells the
  // two apart.
  std::chrono::steady_clock::time_point start;
};
// A worker serves one request at a time, so a note for each thread needs no lock.
thread_local RequestNote note;

void JsonAnswer(httplib::Response& response, int status, std::string body) {
  response.status = status;
  response.set_content(std::move(body), "application/json; charset=utf-8");
}

// The code of an answer httplib itself gave, before any handler (a body too large, a request
// line it could not read).
std::string CodeOfStatus(int status) {
  switch (status) {
    case 413:
      return "body_too_large";
    case 414:
      return "uri_too_long";
    case 431:
      return "headers_too_large";
    default:
      return "bad_request";
  }
}

}  // namespace

HttpServer::HttpServer(Api& api, HttpOptions options, ServerLog& log)
    : api_(api), options_(std::move(options)), log_(log) {
  const size_t threads = static_cast<size_t>(std::max(1, options_.threads));
  // The server takes ownership of the pool it gets from this function.
  server_.new_task_queue = [threads] { return new httplib::ThreadPool(threads); };
  server_.set_payload_max_length(options_.bodyLimit);
  server_.set_keep_alive_max_count(1000);
  // An idle connection keeps its worker for at most these 5 seconds before the thread is free for
  // another client.
  server_.set_keep_alive_timeout(5);
  server_.set_read_timeout(5);
  server_.set_write_timeout(5);
  server_.set_tcp_nodelay(true);
  server_.set_default_headers({{"X-Content-Type-Options", "nosniff"}, {"Cache-Control", "no-store"}});
  // Routes of every method to the API, which routes by itself: httplib reads the body only for
  // a route's handler (not before routing).
  const auto serve = [this](const httplib::Request& request, httplib::Response& response) { Serve(request, response); };
  server_.Get(".*", serve).Post(".*", serve).Put(".*", serve).Delete(".*", serve).Patch(".*", serve).Options(".*", serve);
  server_.set_error_handler([this](const httplib::Request& request, httplib::Response& response) {
    // httplib calls this handler for error answers of the API too; one that already has a body is
    // complete and must not be overwritten.
    if (!response.body.empty()) return;
    note.errorCode = CodeOfStatus(response.status);
    AllowOrigin(request, response);
    // The code is one of the fixed words of CodeOfStatus, so it needs no JSON escaping.
    JsonAnswer(response, response.status,
               "{\"error\":{\"code\":\"" + note.errorCode + "\",\"message\":\"The request cannot be read.\"}}");
  });
  server_.set_logger([this](const httplib::Request& request, const httplib::Response& response) {
    LogLine(request, response);
  });
}

int HttpServer::Bind() {
  // With port 0 the system picks the port, and the number returned is the one way to learn it.
  if (options_.port == 0) return server_.bind_to_any_port(options_.host);
  return server_.bind_to_port(options_.host, options_.port) ? options_.port : -1;
}

bool HttpServer::Run() { return server_.listen_after_bind(); }

void HttpServer::Stop() { server_.stop(); }

bool HttpServer::AllowOrigin(const httplib::Request& request, httplib::Response& response) const {
  const std::string origin = request.get_header_value("Origin");
  const auto& allowed = options_.allowedOrigins;
  // The match is exact, scheme and port included. A request without an Origin, as from a client
  // that is no browser, gets no CORS headers but is still served unless it is an OPTIONS.
  if (origin.empty() || std::find(allowed.begin(), allowed.end(), origin) == allowed.end()) return false;
  response.set_header("Access-Control-Allow-Origin", origin);
  // The headers differ by origin, so a cache must not give one origin's answer to another.
  response.set_header("Vary", "Origin");
  // Browsers hide Retry-After from a page's script unless it is named here.
  response.set_header("Access-Control-Expose-Headers", "Retry-After");
  return true;
}

void HttpServer::Serve(const httplib::Request& request, httplib::Response& response) {
  // Starts the clock and drops whatever the thread's note held, before any path below can return.
  note = RequestNote{"", 0, std::chrono::steady_clock::now()};
  const bool allowedOrigin = AllowOrigin(request, response);
  // A browser's preflight asks only whether the real call may be made, so it is settled without
  // the API and takes nothing from its rate limits.
  if (request.method == "OPTIONS") {
    if (!allowedOrigin) {
      note.errorCode = "origin_not_allowed";
      JsonAnswer(response, 403,
                 R"({"error":{"code":"origin_not_allowed","message":"This origin may not call the API."}})");
    } else {
      response.status = 204;
      response.set_header("Access-Control-Allow-Methods", "GET, POST, PUT, OPTIONS");
      response.set_header("Access-Control-Allow-Headers", "Authorization, Content-Type");
      response.set_header("Access-Control-Max-Age", "600");
    }
    return;
  }
  ApiRequest call{request.method, request.path, {}, request.get_header_value("Authorization"),
                  request.get_header_value("Content-Type"), request.body, ClientAddress(request)};
  for (const auto& [key, value] : request.params) call.query.emplace_back(key, value);
  const ApiResponse answer = api_.Handle(call);
  note.errorCode = answer.errorCode;
  note.playerId = answer.playerId;
  if (answer.retryAfter > 0) response.set_header("Retry-After", std::to_string(answer.retryAfter));
  if (!answer.allow.empty()) response.set_header("Allow", answer.allow);
  if (answer.status == 401) response.set_header("WWW-Authenticate", "Bearer");
  JsonAnswer(response, answer.status, answer.body);
}

// The address given to the API and written in the log. A peer not listed as a proxy is known by
// its own address, whatever X-Forwarded-For it sends.
std::string HttpServer::ClientAddress(const httplib::Request& request) const {
  const auto& proxies = options_.trustedProxies;
  if (std::find(proxies.begin(), proxies.end(), request.remote_addr) == proxies.end()) return request.remote_addr;
  // Only the last header and its last entry: what came before may be the client's own words.
  const size_t count = request.get_header_value_count("X-Forwarded-For");
  if (count == 0) return request.remote_addr;
  const std::string forwarded = request.get_header_value("X-Forwarded-For", count - 1);
  // "a, b" leaves " b", trimmed below to "b"; without a comma the whole value is taken.
  std::string last = forwarded.substr(forwarded.rfind(',') == std::string::npos ? 0 : forwarded.rfind(',') + 1);
  last.erase(0, last.find_first_not_of(' '));
  // When nothing but spaces was there, find_last_not_of gives npos, and npos + 1 wraps to 0, so
  // this erases from the start without harm.
  last.erase(last.find_last_not_of(' ') + 1);
  // An empty or overlong entry falls back to the proxy's own address, so the result stays short
  // enough for a key or a log line.
  return last.empty() || last.size() > 64 ? request.remote_addr : last;
}

void HttpServer::LogLine(const httplib::Request& request, const httplib::Response& response) {
  const bool served = note.start != std::chrono::steady_clock::time_point{};
  const double ms =
      served ? std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - note.start).count() : 0.0;
  char timing[32];
  std::snprintf(timing, sizeof timing, "%.1fms", ms);
  // The path as sent may hold anything: at most 200 of its bytes, and no control characters.
  std::string path = request.path.substr(0, 200);
  // The cast keeps bytes of 0x80 and up, negative where char is signed, from being taken for
  // control characters. Replacing line breaks keeps one request on one line.
  std::replace_if(path.begin(), path.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7f; }, '?');
  log_.Write((request.remote_addr.empty() ? "-" : ClientAddress(request)) + " " + request.method + " " + path + " " + std::to_string(response.status) + " " +
             (note.errorCode.empty() ? "-" : note.errorCode) + " player=" +
             (note.playerId ? std::to_string(note.playerId) : "-") + " " + timing);
  // The thread lives on: without this, a later request refused before Serve would be logged with
  // this one's player and start time.
  note = RequestNote{};
}

}  // namespace tumblor::server
