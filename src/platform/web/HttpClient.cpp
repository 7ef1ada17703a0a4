#include "platform/HttpClient.h"

namespace platform {

// The browser edition has no HTTP client yet: the game stays on its offline board there.
struct HttpClient::Connection {};

HttpClient::HttpClient(const std::string&, int) : connection_(std::make_unique<Connection>()) {}
HttpClient::~HttpClient() = default;

HttpClient::Response HttpClient::Send(const Request&) {
  Response response;
  response.error = "no HTTP client in the browser edition";
  return response;
}

}  // namespace platform
