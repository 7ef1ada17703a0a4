/*
 * Refills, tests and charges a bucket in one upsert, and turns a refusal into the seconds until a
 * whole token is back; 0 means the request may pass.
 */
#include "server/PgRateLimiter.h"

#include <algorithm>
#include <cmath>
#include <string_view>

namespace tumblor::server {

namespace {

// The bucket's tokens once refilled for the time since it was last filled, up to its limit.
constexpr std::string_view kRefilled =
    "least($2::float8, b.tokens + greatest(0, extract(epoch FROM clock_timestamp() - b.filled_at)) * $2::float8 / 60)";

const std::string& TakeSql() {
  static const std::string sql = [] {
    const std::string refilled(kRefilled);
    // A new key starts with its limit less the token taken. In the update, b.tokens is the value
    // from before the statement.
    return "INSERT INTO rate_buckets AS b(key, tokens, filled_at, taken) VALUES($1, $2::float8 - 1, clock_timestamp(), true) "
           "ON CONFLICT(key) DO UPDATE SET tokens = CASE WHEN " +
           refilled + " >= 1 THEN " + refilled + " - 1 ELSE " + refilled + " END, taken = " + refilled +
           " >= 1, filled_at = clock_timestamp() RETURNING tokens, taken";
  }();
  return sql;
}

}  // namespace

int PgRateLimiter::Take(const std::string& key, int perMinute) {
  if (perMinute <= 0) return 0;
  return pool_.Run([&](PgConnection& db) {
    if (++takes_ % kSweepEvery == 0)
      db.Query("DELETE FROM rate_buckets WHERE filled_at < clock_timestamp() - interval '1 minute'");
    const PgResult bucket = db.Query(TakeSql(), key, perMinute);
    if (bucket.Text(0, 1) == "t") return 0;
    const double tokens = std::stod(bucket.Text(0, 0));
    // With 0.25 tokens at 30 a minute, 0.75 * 60 / 30 = 1.5 seconds, rounded up to 2; at least 1,
    // as 0 would mean allowed.
    return std::max(1, static_cast<int>(std::ceil((1.0 - tokens) * 60.0 / perMinute)));
  });
}

}  // namespace tumblor::server
