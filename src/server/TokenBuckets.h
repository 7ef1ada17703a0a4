#pragma once
// What the API asks of a rate limiter: take one request's token from the bucket of `key`
// (a minute's allowance of `perMinute`, refilled evenly). RateLimiter keeps the buckets in
// the process; PgRateLimiter keeps them in PostgreSQL, shared by every server on it.
#include <string>

namespace tumblor::server {

class TokenBuckets {
 public:
  virtual ~TokenBuckets() = default;
  // 0 when the request may go on (its token taken), else the whole seconds until it may;
  // `perMinute` 0 means no limit.
  virtual int Take(const std::string& key, int perMinute) = 0;
};

}  // namespace tumblor::server
