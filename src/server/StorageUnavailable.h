#pragma once
// The database cannot be reached (down, restarting, the network to it gone): the API answers
// 503 with a Retry-After, and a write that threw it was not acknowledged.
#include <stdexcept>

namespace tumblor::server {

class StorageUnavailable : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace tumblor::server
