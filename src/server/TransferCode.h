#pragma once
// A transfer code and what the server keeps of it. A code is 8 characters of an alphabet
// without look-alikes (no 0/O, no 1/I): 32 symbols, 5 random bits each from the OS, 40 bits in
// all. The server stores only a SHA-256 of the code, and the player's token sealed with a key
// made from the code (AES-256-GCM), so that only the code's holder can take the identity over
// and the database alone does not hand it out.
#include <optional>
#include <string>
#include <string_view>

#include "server/Secrets.h"

namespace tumblor::server {

class TransferCode {
 public:
  TransferCode() = delete;
  static constexpr std::string_view kAlphabet = "23456789ABCDEFGHJKLMNPQRSTUVWXYZ";
  static constexpr size_t kLength = 8;

  static std::string New();
  // The code as a player types it (any letter case, spaces or dashes between groups) in its
  // one stored form; nothing when it is not 8 characters of the alphabet.
  static std::optional<std::string> Canonical(std::string_view typed);
  // What the store looks a code up by.
  static TokenDigest Digest(std::string_view code);
  // `secret` readable again only with `code`: a random nonce, the ciphertext and its tag.
  static std::string Seal(std::string_view secret, std::string_view code);
  // Nothing when `sealed` was not sealed with `code`, or was changed.
  static std::optional<std::string> Unseal(std::string_view sealed, std::string_view code);
};

}  // namespace tumblor::server
