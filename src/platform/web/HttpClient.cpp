/*
 * Sends HTTP requests through Emscripten's fetch API and delivers each answer through the main
 * thread queue. Send moves what the fetch needs into a heap-allocated Pending, which travels as
 * the fetch's user data. Answered turns the finished fetch into a Response, closes the fetch,
 * posts the callback and deletes the Pending.
 */
#include "platform/HttpClient.h"

#include <emscripten/fetch.h>
#include <strings.h>

#include <algorithm>
#include <charconv>
#include <cstring>
#include <vector>

#include "platform/MainThreadQueue.h"

namespace platform {

namespace {

// What an exchange keeps until its fetch answers: the strings the fetch points into, and the
// answer's way back.
struct Pending {
  // Names and values alternate, one string each, and headerPointers points into these strings.
  // Changing this list after the pointers are taken would leave them dangling.
  std::vector<std::string> headers;
  std::vector<const char*> headerPointers;
  std::string body;
  std::function<void(const HttpClient::Response&)> onAnswer;
  // The queue's own address, so an answer doesn't go through the Connection; the queue must still
  // exist when it arrives.
  MainThreadQueue* mainThread = nullptr;
};

// Seconds from the Retry-After header, matched in any letter case: "Retry-After: 30" gives 30. A
// missing header or a value that doesn't start with a number, such as a date, gives 0.
int RetryAfter(emscripten_fetch_t* fetch) {
  std::string headers(emscripten_fetch_get_response_headers_length(fetch) + 1, '\0');
  emscripten_fetch_get_response_headers(fetch, headers.data(), headers.size());
  for (size_t at = 0; at < headers.size();) {
    // The last line may lack a newline; the end of the text then closes it.
    const size_t end = std::min(headers.find('\n', at), headers.size());
    const std::string line = headers.substr(at, end - at);
    constexpr std::string_view kName = "retry-after:";
    if (line.size() > kName.size() && strncasecmp(line.c_str(), kName.data(), kName.size()) == 0) {
      size_t digits = line.find_first_not_of(' ', kName.size());
      int seconds = 0;
      if (digits != std::string::npos) std::from_chars(line.data() + digits, line.data() + line.size(), seconds);
      return seconds;
    }
    at = end + 1;
  }
  return 0;
}

// Success and failure alike: a fetch answered with a 4xx or 5xx calls onerror, with its status.
void Answered(emscripten_fetch_t* fetch) {
  auto* pending = static_cast<Pending*>(fetch->userData);
  HttpClient::Response response;
  response.status = fetch->status;
  // The body is copied because closing the fetch frees its data. The status text and headers are
  // read before the close for the same reason.
  if (fetch->data) response.body.assign(fetch->data, static_cast<size_t>(fetch->numBytes));
  // Status 0 means no HTTP response came, so only then is the error text filled; a 404 or 500 is
  // told by its status.
  if (response.status == 0) response.error = fetch->statusText[0] ? fetch->statusText : "no answer";
  if (response.status == 429) response.retryAfterSeconds = RetryAfter(fetch);
  emscripten_fetch_close(fetch);
  // The response and callback move into the posted closure, so the Pending can be deleted without
  // waiting for the queue to run it.
  pending->mainThread->Post([response = std::move(response), onAnswer = std::move(pending->onAnswer)] {
    onAnswer(response);
  });
  delete pending;
}

}  // namespace

struct HttpClient::Connection {
  std::string baseUrl;
  int timeoutSeconds = 0;
  MainThreadQueue& mainThread;
};

HttpClient::HttpClient(const std::string& baseUrl, int timeoutSeconds, MainThreadQueue& mainThread)
    : connection_(std::make_unique<Connection>(Connection{baseUrl, timeoutSeconds, mainThread})) {}

HttpClient::~HttpClient() = default;

void HttpClient::Send(Request request, std::function<void(const Response&)> onAnswer) {
  auto* pending = new Pending{{}, {}, std::move(request.body), std::move(onAnswer), &connection_->mainThread};
  if (request.method == "POST") pending->headers = {"Content-Type", "application/json"};
  if (!request.bearer.empty()) {
    pending->headers.push_back("Authorization");
    pending->headers.push_back("Bearer " + request.bearer);
  }
  // Pointers are taken only once the header list is complete, since a later push_back could move
  // the strings. The fetch API expects a null pointer at the end.
  for (const std::string& header : pending->headers) pending->headerPointers.push_back(header.c_str());
  pending->headerPointers.push_back(nullptr);

  emscripten_fetch_attr_t attributes;
  emscripten_fetch_attr_init(&attributes);
  // Copies at most one byte less than the field holds; the zeroed attributes supply the
  // terminator.
  std::strncpy(attributes.requestMethod, request.method.c_str(), sizeof attributes.requestMethod - 1);
  attributes.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
  attributes.timeoutMSecs = static_cast<unsigned long>(connection_->timeoutSeconds) * 2000;
  attributes.requestHeaders = pending->headerPointers.data();
  if (!pending->body.empty()) {
    // The fetch gets a pointer to the body, not a copy, which is why the Pending must live until
    // the answer.
    attributes.requestData = pending->body.data();
    attributes.requestDataSize = pending->body.size();
  }
  attributes.userData = pending;
  attributes.onsuccess = Answered;
  attributes.onerror = Answered;
  emscripten_fetch(&attributes, (connection_->baseUrl + request.path).c_str());
}

}  // namespace platform
