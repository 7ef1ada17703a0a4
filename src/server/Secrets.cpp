/*
 * Makes the random secrets of player tokens, reads tokens back out of Authorization headers, and
 * hashes and compares digests. NewSecret draws its bytes through RandomBytes and spells them in
 * base64url; TokenText puts the player id in front, and FromAuthorization takes that form apart
 * again. Parsing proves only the form: whether the secret is the player's is left to a comparison
 * of digests.
 */
#include "server/Secrets.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <sys/random.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <stdexcept>

namespace tumblor::server {

namespace {

constexpr std::string_view kBase64Url = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";

bool IsBase64Url(std::string_view text) { return text.find_first_not_of(kBase64Url) == std::string_view::npos; }

// base64url, unpadded: 43 characters for 32 bytes.
std::string Base64Url(const std::array<std::uint8_t, 32>& bytes) {
  std::string text;
  std::uint32_t bits = 0;
  int count = 0;
  for (std::uint8_t byte : bytes) {
    // At most 5 bits wait from the byte before, so only the low 13 matter; older ones shifted off
    // the top are already written.
    bits = (bits << 8) | byte;
    count += 8;
    while (count >= 6) {
      count -= 6;
      text += kBase64Url[(bits >> count) & 63];
    }
  }
  // 256 bits make 42 characters and leave 4 bits, filled up with two zeros for the 43rd.
  if (count > 0) text += kBase64Url[(bits << (6 - count)) & 63];
  return text;
}

}  // namespace

std::string Secrets::RandomBytes(size_t size) {
  std::string bytes(size, '\0');
  size_t filled = 0;
  while (filled < bytes.size()) {
    // getrandom may give fewer bytes than asked or be interrupted by a signal, so the loop goes on
    // from what is filled.
    const ssize_t got = getrandom(bytes.data() + filled, bytes.size() - filled, 0);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) throw std::runtime_error("the OS gave no random bytes");
    filled += static_cast<size_t>(got);
  }
  return bytes;
}

std::string Secrets::NewSecret() {
  const std::string random = RandomBytes(32);
  std::array<std::uint8_t, 32> bytes{};
  std::copy(random.begin(), random.end(), bytes.begin());
  return Base64Url(bytes);
}

std::string Secrets::TokenText(std::int64_t playerId, std::string_view secret) {
  return std::to_string(playerId) + "." + std::string(secret);
}

std::optional<ParsedToken> Secrets::FromAuthorization(std::string_view header) {
  constexpr std::string_view kScheme = "Bearer ";
  if (header.size() <= kScheme.size()) return std::nullopt;
  for (size_t i = 0; i < kScheme.size(); ++i)
    if ((header[i] | 0x20) != (kScheme[i] | 0x20)) return std::nullopt;
  const std::string_view token = header.substr(kScheme.size());
  const size_t dot = token.find('.');
  // An id of at most 18 digits cannot overflow 64 bits.
  if (dot == std::string_view::npos || dot == 0 || dot > 18) return std::nullopt;
  ParsedToken parsed;
  const auto [end, fault] = std::from_chars(token.data(), token.data() + dot, parsed.playerId);
  // "12x." stops from_chars early, "-5." gives an id below 1, and "012." would be a second
  // spelling of 12: all three are refused.
  if (fault != std::errc() || end != token.data() + dot || parsed.playerId <= 0 || token[0] == '0')
    return std::nullopt;
  const std::string_view secret = token.substr(dot + 1);
  if (secret.size() != kSecretLength || !IsBase64Url(secret)) return std::nullopt;
  parsed.secret = std::string(secret);
  return parsed;
}

TokenDigest Secrets::Sha256(std::string_view bytes) {
  TokenDigest digest{};
  unsigned int length = 0;
  if (EVP_Digest(bytes.data(), bytes.size(), digest.data(), &length, EVP_sha256(), nullptr) != 1 ||
      length != digest.size())
    throw std::runtime_error("SHA-256 failed");
  return digest;
}

bool Secrets::SameDigest(const TokenDigest& a, const TokenDigest& b) {
  return CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

}  // namespace tumblor::server
