/*
 * Checks the length, dash positions and hexadecimal digits of a UUID and lowers its letters,
 * giving nullopt for other text.
 */
#include "server/GameId.h"

#include <cctype>

namespace tumblor::server {

std::optional<std::string> GameId::Canonical(std::string_view text) {
  if (text.size() != 36) return std::nullopt;
  std::string id(text);
  for (size_t i = 0; i < id.size(); ++i) {
    const bool dash = i == 8 || i == 13 || i == 18 || i == 23;
    const unsigned char c = static_cast<unsigned char>(id[i]);
    // Refuses a misplaced dash as well as a missing one.
    if (dash != (c == '-')) return std::nullopt;
    if (dash) continue;
    if (!std::isxdigit(c)) return std::nullopt;
    id[i] = static_cast<char>(std::tolower(c));
  }
  return id;
}

}  // namespace tumblor::server
