#include "platform/HttpClient.h"

#include <httplib.h>

#include <charconv>

namespace platform {

struct HttpClient::Connection {
  httplib::Client client;
  explicit Connection(const std::string& baseUrl) : client(baseUrl) {}
};

HttpClient::HttpClient(const std::string& baseUrl, int timeoutSeconds)
    : connection_(std::make_unique<Connection>(baseUrl)) {
  auto& client = connection_->client;
  client.set_connection_timeout(timeoutSeconds);
  client.set_read_timeout(timeoutSeconds);
  client.set_write_timeout(timeoutSeconds);
  client.set_keep_alive(true);
  // A POST goes out as headers then body: without this Nagle holds the body for a delayed ACK.
  client.set_tcp_nodelay(true);
}

HttpClient::~HttpClient() = default;

namespace {
HttpClient::Response NoAnswer(std::string why) {
  HttpClient::Response response;
  response.error = std::move(why);
  return response;
}
}  // namespace

HttpClient::Response HttpClient::Send(const Request& request) {
  auto& client = connection_->client;
  if (!client.is_valid()) return NoAnswer("not a server address");
  httplib::Headers headers;
  if (!request.bearer.empty()) headers.emplace("Authorization", "Bearer " + request.bearer);
  const httplib::Result result = request.method == "POST"
                                     ? client.Post(request.path.c_str(), headers, request.body, "application/json")
                                     : client.Get(request.path.c_str(), headers);
  if (!result) return NoAnswer(httplib::to_string(result.error()));
  Response response;
  response.status = result->status;
  response.body = result->body;
  const std::string retryAfter = result->get_header_value("Retry-After");
  std::from_chars(retryAfter.data(), retryAfter.data() + retryAfter.size(), response.retryAfterSeconds);
  return response;
}

}  // namespace platform
