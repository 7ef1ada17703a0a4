#pragma once
// Floating-point numbers to and from text as std::to_chars and std::from_chars do it: the
// shortest text that reads back the same value, and a whole text or nothing (no spaces, no
// '+', no hexadecimal). The browser edition's libc++ (13) has no floating-point charconv;
// there the C library stands in (always in the "C" locale there), through the Portable forms,
// which are built everywhere so that the desktop's tests hold them to the standard ones.
#include <cerrno>
#include <cmath>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

namespace platform {

template <class Number>
Number ReadBack(const char* text, char** end) {
  if constexpr (std::is_same_v<Number, float>) {
    return std::strtof(text, end);
  } else {
    return static_cast<Number>(std::strtod(text, end));
  }
}

// The fewest significant digits that read back the same value, then, as the standard does,
// the shorter of the fixed and the exponent forms of them (fixed on a tie).
template <class Number>
std::string PortableShortestText(Number value) {
  static_assert(std::is_floating_point_v<Number>);
  if (!std::isfinite(value)) return std::isnan(value) ? "nan" : (value < 0 ? "-inf" : "inf");
  char buffer[64];
  for (int digits = 1; digits <= 17; ++digits) {
    std::snprintf(buffer, sizeof buffer, "%.*e", digits - 1, static_cast<double>(value));
    if (ReadBack<Number>(buffer, nullptr) == value) break;
  }
  const std::string scientific = buffer;  // [-]d[.ddd]e±xx
  const std::size_t e = scientific.find('e');
  const int exponent = std::atoi(scientific.c_str() + e + 1);
  const bool negative = scientific[0] == '-';
  std::string digits;
  for (std::size_t i = negative ? 1 : 0; i < e; ++i)
    if (scientific[i] != '.') digits += scientific[i];
  std::string fixed = negative ? "-" : "";
  if (exponent >= 0) {
    if (digits.size() <= static_cast<std::size_t>(exponent)) digits.append(exponent + 1 - digits.size(), '0');
    fixed += digits.substr(0, exponent + 1);
    if (digits.size() > static_cast<std::size_t>(exponent) + 1) fixed += "." + digits.substr(exponent + 1);
  } else {
    fixed += "0." + std::string(-exponent - 1, '0') + digits;
  }
  if (value == 0) fixed = negative ? "-0" : "0";
  return fixed.size() <= scientific.size() ? fixed : scientific;
}

template <class Number>
std::optional<Number> PortableParseNumber(std::string_view text) {
  static_assert(std::is_floating_point_v<Number>);
  if (text.empty() || text.find_first_of(" \t\n\v\f\r+xX") != std::string_view::npos) return std::nullopt;
  const std::string whole(text);
  char* end = nullptr;
  errno = 0;
  Number value = ReadBack<Number>(whole.c_str(), &end);
  if (errno == ERANGE || end != whole.c_str() + whole.size()) return std::nullopt;
  return value;
}

template <class Number>
std::string ShortestText(Number value) {
#ifdef __cpp_lib_to_chars
  char buffer[64];
  return std::string(buffer, std::to_chars(buffer, buffer + sizeof buffer, value).ptr);
#else
  return PortableShortestText(value);
#endif
}

template <class Number>
std::optional<Number> ParseNumber(std::string_view text) {
#ifdef __cpp_lib_to_chars
  Number value{};
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
#else
  return PortableParseNumber<Number>(text);
#endif
}

}  // namespace platform
