#pragma once
// Token buckets by key ("games:12", "reads:127.0.0.1") in this process: each holds a minute's
// allowance, refills evenly over the minute, and a request takes one token. Thread-safe.
// Several servers behind one balancer each keep their own: a client spread over N of them
// gets up to N times the limit (PgRateLimiter shares them instead).
#include <chrono>
#include <mutex>
#include <string>
#include <unordered_map>

#include "server/TokenBuckets.h"

namespace tumblor::server {

class RateLimiter : public TokenBuckets {
 public:
  using Clock = std::chrono::steady_clock;

  // 0 when `key` may go on (a token is taken), else the whole seconds until it may.
  // `perMinute` 0 means no limit.
  int Take(const std::string& key, int perMinute, Clock::time_point now);
  int Take(const std::string& key, int perMinute) override { return Take(key, perMinute, Clock::now()); }

 private:
  struct Bucket {
    double tokens = 0;
    Clock::time_point filled;
  };
  // Buckets that have refilled to the brim are forgotten now and then, so that a stream of
  // new addresses cannot grow the table without bound.
  void ForgetFull(Clock::time_point now);

  static constexpr size_t kSweepAt = 100'000;
  std::mutex mutex_;
  std::unordered_map<std::string, Bucket> buckets_;
  size_t sweepAt_ = kSweepAt;
};

}  // namespace tumblor::server
