#pragma once
// Token buckets in PostgreSQL (the unlogged table rate_buckets), so that a limit holds across
// every server on the database: one statement a request takes the token and refills the
// bucket by the database's clock, under the row's lock. Buckets idle for a minute (full
// again, whatever their limit) are deleted now and then.
#include <atomic>

#include "server/PgPool.h"
#include "server/TokenBuckets.h"

namespace tumblor::server {

class PgRateLimiter : public TokenBuckets {
 public:
  static constexpr unsigned kSweepEvery = 4096;

  explicit PgRateLimiter(PgPool& pool) : pool_(pool) {}
  int Take(const std::string& key, int perMinute) override;

 private:
  PgPool& pool_;
  std::atomic<unsigned> takes_{0};
};

}  // namespace tumblor::server
