#pragma once
// One server's HTTP/JSON exchanges, each a blocking call: for a worker thread, never the frame
// loop. The desktop keeps one kept-alive connection; the browser edition has no client yet and
// answers every call as not reached. Failures come back in the response and never throw.
#include <memory>
#include <string>

namespace platform {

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

  // `baseUrl` as "http://host:port" (or https); connecting and reading wait at most
  // `timeoutSeconds` each.
  HttpClient(const std::string& baseUrl, int timeoutSeconds);
  ~HttpClient();
  HttpClient(const HttpClient&) = delete;
  HttpClient& operator=(const HttpClient&) = delete;

  Response Send(const Request& request);

 private:
  struct Connection;
  std::unique_ptr<Connection> connection_;
};

}  // namespace platform
