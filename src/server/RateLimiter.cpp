/*
 * Meters requests per key: Take refills a bucket for the time since its last use, then spends a
 * token or tells how long to wait.
 */
#include "server/RateLimiter.h"

#include <algorithm>
#include <cmath>

namespace tumblor::server {

namespace {

double Refilled(double tokens, RateLimiter::Clock::duration elapsed, int perMinute) {
  const double seconds = std::chrono::duration<double>(elapsed).count();
  return std::min<double>(perMinute, tokens + seconds * perMinute / 60.0);
}

}  // namespace

int RateLimiter::Take(const std::string& key, int perMinute, Clock::time_point now) {
  if (perMinute <= 0) return 0;
  std::lock_guard lock(mutex_);
  if (buckets_.size() >= sweepAt_) ForgetFull(now);
  // A new key starts full, so a bucket that ForgetFull dropped comes back just as it would have
  // been.
  auto [entry, fresh] = buckets_.try_emplace(key, Bucket{static_cast<double>(perMinute), now});
  Bucket& bucket = entry->second;
  if (!fresh) {
    bucket.tokens = Refilled(bucket.tokens, now - bucket.filled, perMinute);
    bucket.filled = now;
  }
  if (bucket.tokens >= 1.0) {
    bucket.tokens -= 1.0;
    return 0;
  }
  // With 0.4 tokens at 30 a minute, 0.6 * 60 / 30 = 1.2 rounds up to 2 seconds.
  return std::max(1, static_cast<int>(std::ceil((1.0 - bucket.tokens) * 60.0 / perMinute)));
}

void RateLimiter::ForgetFull(Clock::time_point now) {
  // Without the limit of each key at hand, a bucket idle for a minute has refilled whatever it was.
  std::erase_if(buckets_, [&](const auto& entry) { return now - entry.second.filled >= std::chrono::minutes(1); });
  // Waiting for twice the survivors keeps sweeps, which walk the whole table, rare.
  sweepAt_ = std::max(kSweepAt, buckets_.size() * 2);
}

}  // namespace tumblor::server
