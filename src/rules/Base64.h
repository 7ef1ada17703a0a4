#pragma once
// Base64 of the standard alphabet with padding, read strictly: every text has one reading and
// every byte string one text, so a record's text is as unique as its bytes.
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace tumblor::rules {

class Base64 {
 public:
  Base64() = delete;

  static std::string Encode(const std::vector<std::uint8_t>& bytes);
  // The bytes, or why `text` is not base64: a sentence beginning "not base64" that names the
  // offending character's offset. Refused: a length that is not a multiple of 4, characters
  // outside the alphabet, '=' anywhere but the last one or two places, and a last character
  // whose bits beyond the data are not zero.
  static std::variant<std::vector<std::uint8_t>, std::string> Decode(std::string_view text);
};

}  // namespace tumblor::rules
