/*
 * Runs HTTP exchanges on a worker and hands each response to the main thread's queue, where the
 * caller's callback runs. Requests share one kept-alive connection, and failures arrive through
 * the same callback, as a response with its error text set.
 */
#include "platform/HttpClient.h"

#include <httplib.h>

#include <charconv>

#include "platform/MainThreadQueue.h"
#include "platform/Worker.h"

namespace platform {

namespace {

HttpClient::Response NoAnswer(std::string why) {
  HttpClient::Response response;
  response.error = std::move(why);
  return response;
}

}  // namespace

// Destroyed in reverse: the worker first, waiting for its exchange, then the connection.
struct HttpClient::Connection {
  httplib::Client client;
  MainThreadQueue& mainThread;
  Worker worker;

  Connection(const std::string& baseUrl, MainThreadQueue& queue) : client(baseUrl), mainThread(queue) {}

  Response Exchange(const Request& request) {
    if (!client.is_valid()) return NoAnswer("not a server address");
    httplib::Headers headers;
    if (!request.bearer.empty()) headers.emplace("Authorization", "Bearer " + request.bearer);
    // Any method other than exactly "POST" goes out as a GET, and its body is dropped.
    const httplib::Result result = request.method == "POST"
                                       ? client.Post(request.path.c_str(), headers, request.body, "application/json")
                                       : client.Get(request.path.c_str(), headers);
    // Only an exchange without a response ends here; a 404 or 500 is an answer, passed on with its
    // status and body.
    if (!result) return NoAnswer(httplib::to_string(result.error()));
    Response response;
    response.status = result->status;
    response.body = result->body;
    const std::string retryAfter = result->get_header_value("Retry-After");
    // "120" gives 120; a missing header or an HTTP date has no leading digits and leaves the
    // field's default.
    std::from_chars(retryAfter.data(), retryAfter.data() + retryAfter.size(), response.retryAfterSeconds);
    return response;
  }
};

HttpClient::HttpClient(const std::string& baseUrl, int timeoutSeconds, MainThreadQueue& mainThread)
    : connection_(std::make_unique<Connection>(baseUrl, mainThread)) {
  auto& client = connection_->client;
  client.set_connection_timeout(timeoutSeconds);
  client.set_read_timeout(timeoutSeconds);
  client.set_write_timeout(timeoutSeconds);
  client.set_keep_alive(true);
  // A POST goes out as headers then body: without this Nagle holds the body for a delayed ACK.
  client.set_tcp_nodelay(true);
}

HttpClient::~HttpClient() = default;

void HttpClient::Send(Request request, std::function<void(const Response&)> onAnswer) {
  Connection* connection = connection_.get();
  // The raw pointer stays valid because destroying the connection waits for the worker before the
  // client goes.
  connection->worker.Post([connection, request = std::move(request), onAnswer = std::move(onAnswer)] {
    Response response = connection->Exchange(request);
    // This captures no connection, so it holds its own response whatever becomes of the client.
    connection->mainThread.Post([response = std::move(response), onAnswer] { onAnswer(response); });
  });
}

}  // namespace platform
