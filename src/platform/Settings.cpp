// PLACEHOLDER: in-memory only until the SQLite store lands.
#include "platform/Settings.h"

#include "platform/Log.h"

namespace platform {
struct Settings::Database {};
Settings::Settings() = default;
Settings::Settings(const std::filesystem::path& file, Log& log) : file_(file), log_(&log) {}
Settings::~Settings() = default;
bool Settings::HasKey(const std::string& key) const { return values_.count(key) > 0; }
int Settings::GetInt(const std::string& key, int d) const {
  auto it = values_.find(key);
  return it != values_.end() && std::holds_alternative<int>(it->second) ? std::get<int>(it->second) : d;
}
std::string Settings::GetString(const std::string& key, const std::string& d) const {
  auto it = values_.find(key);
  return it != values_.end() && std::holds_alternative<std::string>(it->second) ? std::get<std::string>(it->second) : d;
}
void Settings::SetInt(const std::string& key, int v) { values_[key] = v; changed_.insert(key); }
void Settings::SetString(const std::string& key, const std::string& v) { values_[key] = v; changed_.insert(key); }
void Settings::DeleteKey(const std::string& key) { values_.erase(key); changed_.insert(key); }
bool Settings::Save() { changed_.clear(); return true; }
}  // namespace platform
