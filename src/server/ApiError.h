#pragma once
// A request the API refuses: its HTTP status, a stable code for programs and a sentence for
// people. Thrown by the handlers' checks and turned into the error body in one place (Api).
#include <string>

namespace tumblor::server {

struct ApiError {
  int status = 400;
  std::string code;
  std::string message;
  int retryAfter = 0;  // seconds, for a 429 or a 503
};

}  // namespace tumblor::server
