#pragma once
// One server's HTTP/JSON exchanges, started from the main thread and answered there: the call
// returns at once, and the answer runs from the main-thread queue, so no frame waits for the
// network. The desktop runs them in order on a worker thread of the client's own over one
// kept-alive connection; the browser hands them to its fetch. Failures come back in the
// response and never throw.
#include <functional>
#include <memory>
#include <string>

namespace platform {

class MainThreadQueue;

class HttpClient {
 public:
  struct Request {
    std::string method;  // "GET" or "POST"
    std::string path;    // with its query
    std::string bearer;  // sent as "Authorization: Bearer …" when not empty; never logged
    std::string body;    // JSON, for a POST
  };
  struct Response {
    int status = 0;  // 0: no answer (refused, timed out, unreadable)
    std::string body;
    int retryAfterSeconds = 0;  // from a 429's Retry-After
    std::string error;          // why there was no answer
  };

  // `baseUrl` as "http://host:port" (or https); an exchange waits at most `timeoutSeconds` for
  // the connection and as long again for each read.
  HttpClient(const std::string& baseUrl, int timeoutSeconds, MainThreadQueue& mainThread);
  ~HttpClient();  // the desktop's waits for the exchange under way; its answer is not run
  HttpClient(const HttpClient&) = delete;
  HttpClient& operator=(const HttpClient&) = delete;

  void Send(Request request, std::function<void(const Response&)> onAnswer);

 private:
  struct Connection;
  std::unique_ptr<Connection> connection_;
};

}  // namespace platform
