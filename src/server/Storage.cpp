/*
 * Picks the database from the form of its URL and opens it, supplies the defaults for stores that
 * bring no rate limiter or transfer store of their own, and packs a game's score and arrival into
 * one sortable number.
 */
#include "server/Storage.h"

#include <filesystem>
#include <stdexcept>

#include "server/PgStorage.h"
#include "server/RateLimiter.h"
#include "server/SqliteStorage.h"
#include "server/TransferStore.h"

namespace tumblor::server {

namespace {

// The SQLite file such a URL names (its folder made), or nothing for another kind of database.
std::optional<std::string> SqliteFile(const std::string& url, const std::string& dataDir) {
  std::filesystem::path path;
  // The sqlite: prefix is tested before "://", and only then does a text without "://" count as a
  // path. "sqlite:data/a.db" gives data/a.db.
  if (url.empty()) path = std::filesystem::path(dataDir) / "leaderboard.db";
  else if (url.rfind("sqlite:", 0) == 0) path = url.substr(7);
  else if (url.find("://") == std::string::npos) path = url;
  else return std::nullopt;
  if (path.empty()) throw std::runtime_error("the database URL names no file");
  // A bare file name has no parent, and there is then no folder to make.
  if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path());
  return path.string();
}

}  // namespace

std::unique_ptr<Storage> Storage::Open(const std::string& url, const std::string& dataDir) {
  if (url.rfind("postgresql://", 0) == 0 || url.rfind("postgres://", 0) == 0) return std::make_unique<PgStorage>(url);
  const std::optional<std::string> path = SqliteFile(url, dataDir);
  if (!path)
    throw std::runtime_error("the database " + url +
                             " is of a kind this server does not know (it takes postgresql://... or sqlite:PATH)");
  return std::make_unique<SqliteStorage>(*path);
}

std::unique_ptr<TokenBuckets> Storage::RateBuckets() { return std::make_unique<RateLimiter>(); }

std::unique_ptr<TransferStore> Storage::Transfers() { return nullptr; }

std::int64_t Storage::RankKey(std::int32_t score, std::int64_t seq) {
  // A larger number would make the low half negative and spill into the score's bits.
  if (seq <= 0 || seq > 0xFFFFFFFFll) throw std::runtime_error("the game's arrival number is past 32 bits");
  // Score 5 arriving first gives 25769803774, arriving second 25769803773; score 6 gives at least
  // 25769803776, however late.
  return (static_cast<std::int64_t>(score) << 32) | (0xFFFFFFFFll - seq);
}

}  // namespace tumblor::server
