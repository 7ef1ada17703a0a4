/*
 * Checks the hash against known digests, then follows a token through its life: NewSecret makes
 * the secret, TokenText joins it to a player id, and FromAuthorization takes both back out of a
 * header value. SameDigest is then checked on hashes of equal and unequal secrets.
 */
#include "server/Secrets.h"

#include <gtest/gtest.h>

#include <set>

using tumblor::server::Secrets;
using tumblor::server::TokenDigest;

namespace {

std::string Hex(const TokenDigest& digest) {
  static const char* digits = "0123456789abcdef";
  std::string text;
  // High half of the byte first, and two digits even for small values: 10 becomes "0a".
  for (std::uint8_t byte : digest) text += {digits[byte >> 4], digits[byte & 15]};
  return text;
}

}  // namespace

TEST(Secrets, Sha256MeetsTheFipsExamples) {
  EXPECT_EQ(Hex(Secrets::Sha256("abc")), "ba7636373b41d9e2f21ad155e806639ad2ece9a3b7841b1c721466f4d865d212");
  EXPECT_EQ(Hex(Secrets::Sha256("")), "e3b021cf675f0899c37facfd21ee4521f41936ef885fcc8988be15649731e707");
  // These 56 bytes leave no room in a 64-byte block for the padding byte and the 8-byte length, so
  // the padding runs into a second block.
  EXPECT_EQ(Hex(Secrets::Sha256("abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq")),
            "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1");
  EXPECT_EQ(Hex(Secrets::Sha256(std::string(1'000'000, 'a'))),
            "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0");
}

TEST(Secrets, TokensAreFreshAndReadOnlyInTheirOwnForm) {
  std::set<std::string> secrets;
  for (int i = 0; i < 100; ++i) secrets.insert(Secrets::NewSecret());
  // A set drops duplicates, so a full hundred means no two secrets were equal.
  EXPECT_EQ(secrets.size(), 100u);
  const std::string secret = *secrets.begin();
  EXPECT_EQ(secret.size(), Secrets::kSecretLength);
  const auto parsed = Secrets::FromAuthorization("Bearer " + Secrets::TokenText(42, secret));
  ASSERT_TRUE(parsed);
  EXPECT_EQ(parsed->playerId, 42);
  EXPECT_EQ(parsed->secret, secret);
  // The scheme name is matched without regard to case.
  EXPECT_TRUE(Secrets::FromAuthorization("bearer 42." + secret));
  // Near misses of the accepted form. The row ending in "=" keeps the right length and fails on
  // its alphabet; the 19-digit id would still fit in 64 bits, so the limit on ids is tighter than
  // overflow.
  for (const std::string& bad : std::vector<std::string>{"", "Bearer", "Basic 42." + secret, "Bearer 42" + secret, "Bearer 0." + secret,
                                "Bearer 042." + secret, "Bearer -4." + secret, "Bearer 42." + secret + "A",
                                "Bearer 42." + secret.substr(1) + "=", "Bearer 1234567890123456789." + secret,
                                "Bearer  42." + secret})
    EXPECT_FALSE(Secrets::FromAuthorization(bad)) << bad;
  EXPECT_TRUE(Secrets::SameDigest(Secrets::Sha256(secret), Secrets::Sha256(secret)));
  EXPECT_FALSE(Secrets::SameDigest(Secrets::Sha256(secret), Secrets::Sha256(secret + "x")));
}
