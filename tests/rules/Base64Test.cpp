/*
 * Checks Base64::Encode and Base64::Decode against fixed pairs, all 256 byte values and texts that
 * must be refused. Decode returns a variant holding either the bytes or the reason as text, so the
 * tests ask which one is held before reading it.
 */
#include "rules/Base64.h"

#include <gtest/gtest.h>

using tumblor::rules::Base64;

namespace {

std::vector<std::uint8_t> Bytes(std::string_view text) { return {text.begin(), text.end()}; }

}  // namespace

TEST(Base64, WritesAndReadsTheStandardTestVectors) {
  for (auto [plain, encoded] : {std::pair{"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"foo", "Zm9v"},
                                {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"}}) {
    SCOPED_TRACE(encoded);
    EXPECT_EQ(Base64::Encode(Bytes(plain)), encoded);
    auto decoded = Base64::Decode(encoded);
    // The text after << is evaluated only when the check fails, so std::get<std::string> does not
    // throw while bytes are held.
    ASSERT_TRUE(std::holds_alternative<std::vector<std::uint8_t>>(decoded)) << std::get<std::string>(decoded);
    EXPECT_EQ(std::get<std::vector<std::uint8_t>>(decoded), Bytes(plain));
  }
  // Every byte value, and the last two symbols of the alphabet.
  std::vector<std::uint8_t> all;
  for (int b = 0; b < 256; ++b) all.push_back(static_cast<std::uint8_t>(b));
  EXPECT_EQ(std::get<std::vector<std::uint8_t>>(Base64::Decode(Base64::Encode(all))), all);
  // The bits 111110 111111 1111 give the symbols 62 and 63, then 1111 padded to 60: "+", "/" and
  // "8".
  EXPECT_EQ(Base64::Encode({0xfb, 0xff}), "+/8=");
}

TEST(Base64, RefusesEveryTextButTheOneWritingOfItsBytes) {
  struct Case {
    const char* text;
    const char* reason;
  };
  // "Zh==" carries one byte, so the low four bits of its second symbol must be zero: "g" is
  // 100000, but "h" is 100001.
  for (const Case& c : {
           Case{"Zm9", "not base64: its length 3 is not a multiple of 4"},
           Case{"Zm9v!A==", "not base64: '!' at offset 4 is outside the alphabet"},
           Case{"Zm9v\nYg==", "not base64: its length 9"},
           Case{"Zm\x01v", "not base64: byte 0x01 at offset 2 is outside the alphabet"},
           Case{"Zm=v", "not base64: '=' at offset 2 before the end"},
           Case{"Z===", "not base64: '=' at offset 1 before the end"},
           Case{"====", "not base64: '=' at offset 0 before the end"},
           Case{"Zm9vYg==Zg==", "not base64: '=' at offset 6 before the end"},
           Case{"Zh==", "not base64: the last character, at offset 1, carries bits beyond the data"},
           Case{"Zm9=", "not base64: the last character, at offset 2, carries bits beyond the data"},
       }) {
    SCOPED_TRACE(c.text);
    auto decoded = Base64::Decode(c.text);
    ASSERT_TRUE(std::holds_alternative<std::string>(decoded));
    // rfind from position 0 is a prefix test, so a reason may go on past the expected words.
    EXPECT_EQ(std::get<std::string>(decoded).rfind(c.reason, 0), 0u) << std::get<std::string>(decoded);
  }
}
