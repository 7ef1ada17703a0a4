#pragma once
// A player's token and what the server keeps of it. The token is "<player id>.<secret>", the
// secret 256 random bits from the OS, written in 43 characters of base64url; only the SHA-256
// of the secret is stored, and comparisons of digests take the same time whatever they hold.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tumblor::server {

using TokenDigest = std::array<std::uint8_t, 32>;

struct ParsedToken {
  std::int64_t playerId = 0;
  std::string secret;
};

class Secrets {
 public:
  Secrets() = delete;
  static constexpr size_t kSecretLength = 43;

  // 32 bytes from getrandom(2), base64url without padding. Throws when the OS has none to give.
  static std::string NewSecret();
  // `size` bytes from getrandom(2); throws as NewSecret does.
  static std::string RandomBytes(size_t size);
  static std::string TokenText(std::int64_t playerId, std::string_view secret);
  // The token of an "Authorization: Bearer <token>" header, or none when it is not of that form.
  static std::optional<ParsedToken> FromAuthorization(std::string_view header);
  static TokenDigest Sha256(std::string_view bytes);
  static bool SameDigest(const TokenDigest& a, const TokenDigest& b);
};

}  // namespace tumblor::server
