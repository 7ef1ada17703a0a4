#pragma once
// A game's id, made by the client: a UUID, read in any letter case and kept in one form
// (lower case, 8-4-4-4-12), so that one game has one id.
#include <optional>
#include <string>
#include <string_view>

namespace tumblor::server {

class GameId {
 public:
  GameId() = delete;
  static std::optional<std::string> Canonical(std::string_view text);
};

}  // namespace tumblor::server
