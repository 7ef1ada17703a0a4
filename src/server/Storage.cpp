#include "server/Storage.h"

#include <filesystem>
#include <stdexcept>

#include "server/SqliteStorage.h"

namespace tumblor::server {

std::optional<std::string> Storage::SqliteFile(const std::string& url, const std::string& dataDir) {
  std::filesystem::path path;
  if (url.empty()) path = std::filesystem::path(dataDir) / "leaderboard.db";
  else if (url.rfind("sqlite:", 0) == 0) path = url.substr(7);
  else if (url.find("://") == std::string::npos) path = url;
  else return std::nullopt;
  if (path.empty()) throw std::runtime_error("the database URL names no file");
  if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path());
  return path.string();
}

std::unique_ptr<Storage> Storage::Open(const std::string& url, const std::string& dataDir) {
  const std::optional<std::string> path = SqliteFile(url, dataDir);
  if (!path) throw std::runtime_error("the database " + url + " is of a kind this server does not know (it takes sqlite:PATH)");
  return std::make_unique<SqliteStorage>(*path);
}

}  // namespace tumblor::server
