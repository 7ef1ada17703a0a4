/*
 * Turns bytes into base64 text, three at a time, and back, symbol by symbol. Encode looks symbols
 * up in kAlphabet and Decode in kValues, a reverse table built from it, so the two cannot
 * disagree. Decode returns its first complaint as text in place of the bytes.
 */
#include "rules/Base64.h"

#include <array>

namespace tumblor::rules {

namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr char kPad = '=';
constexpr std::int8_t kNotInAlphabet = -1;

constexpr std::array<std::int8_t, 256> MakeValues() {
  std::array<std::int8_t, 256> values{};
  values.fill(kNotInAlphabet);
  for (int i = 0; i < 64; ++i) values[static_cast<unsigned char>(kAlphabet[i])] = static_cast<std::int8_t>(i);
  return values;
}
constexpr std::array<std::int8_t, 256> kValues = MakeValues();

// Quotes visible ASCII and gives the rest, space included, as hex: a space becomes byte 0x20.
std::string Printed(char c) {
  const auto byte = static_cast<unsigned char>(c);
  if (byte >= 0x21 && byte < 0x7f) return std::string("'") + c + "'";
  constexpr char kHex[] = "0123456789abcdef";
  return std::string("byte 0x") + kHex[byte >> 4] + kHex[byte & 15];
}

std::string NotBase64(const std::string& why) { return "not base64: " + why; }

}  // namespace

std::string Base64::Encode(const std::vector<std::uint8_t>& bytes) {
  std::string text;
  // Rounds up to whole groups: 4 bytes give (4 + 2) / 3 * 4 = 8 characters.
  text.reserve((bytes.size() + 2) / 3 * 4);
  for (size_t i = 0; i < bytes.size(); i += 3) {
    const size_t left = bytes.size() - i;
    // A lone byte 255 gives symbols 63 and 48, so the text is /w==.
    std::uint32_t group = std::uint32_t{bytes[i]} << 16;
    if (left > 1) group |= std::uint32_t{bytes[i + 1]} << 8;
    if (left > 2) group |= bytes[i + 2];
    text += kAlphabet[group >> 18];
    text += kAlphabet[(group >> 12) & 63];
    text += left > 1 ? kAlphabet[(group >> 6) & 63] : kPad;
    text += left > 2 ? kAlphabet[group & 63] : kPad;
  }
  return text;
}

std::variant<std::vector<std::uint8_t>, std::string> Base64::Decode(std::string_view text) {
  if (text.size() % 4 != 0)
    return NotBase64("its length " + std::to_string(text.size()) + " is not a multiple of 4");
  // Stops at two, so a third '=' lands among the symbols and is refused in the loop.
  size_t padding = 0;
  while (padding < 2 && padding < text.size() && text[text.size() - 1 - padding] == kPad) ++padding;
  const size_t symbols = text.size() - padding;
  std::vector<std::uint8_t> bytes;
  bytes.reserve(symbols * 3 / 4);
  std::uint32_t bits = 0;
  int held = 0;
  for (size_t i = 0; i < symbols; ++i) {
    const std::int8_t value = kValues[static_cast<unsigned char>(text[i])];
    if (value == kNotInAlphabet) {
      if (text[i] == kPad) return NotBase64("'=' at offset " + std::to_string(i) + " before the end");
      return NotBase64(Printed(text[i]) + " at offset " + std::to_string(i) + " is outside the alphabet");
    }
    bits = (bits << 6) | static_cast<std::uint32_t>(value);
    held += 6;
    // For /w== the bits reach 4080 after two symbols, with 12 held; 4080 >> 4 gives back 255 and
    // the 4 bits left are 0.
    if (held >= 8) {
      held -= 8;
      bytes.push_back(static_cast<std::uint8_t>(bits >> held));
      bits &= (1u << held) - 1;
    }
  }
  // The 2 bits left over under one '=', or the 4 under two, are not data.
  if (bits != 0)
    return NotBase64("the last character, at offset " + std::to_string(symbols - 1) +
                     ", carries bits beyond the data");
  return bytes;
}

}  // namespace tumblor::rules
