#pragma once
// How many paid videos a dump's stored progress counts towards buying `item` (0 if none).
#include <nlohmann/json.hpp>

#include <string>

namespace tumblor::testing {

inline int VideosWatched(const nlohmann::json& dump, const std::string& item) {
  const nlohmann::json progress = nlohmann::json::parse(dump["settings"]["UserProgress"].get<std::string>());
  for (const nlohmann::json& entry : progress["purchaseInProgress"])
    if (entry["item"] == item) return entry["value"];
  return 0;
}

}  // namespace tumblor::testing
