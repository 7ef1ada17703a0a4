#pragma once
// Floating-point numbers to and from text as std::to_chars and std::from_chars do it: the
// shortest text that reads back the same value, and a whole text or nothing (no spaces, no
// '+', no hexadecimal). The browser edition's libc++ (13) has no floating-point charconv, so
// there the C library stands in, in the same "C" locale.
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

namespace platform {

#ifndef __cpp_lib_to_chars
template <class Number>
Number ReadBack(const char* text, char** end) {
  if constexpr (std::is_same_v<Number, float>) return std::strtof(text, end);
  return static_cast<Number>(std::strtod(text, end));
}
#endif

template <class Number>
std::string ShortestText(Number value) {
  static_assert(std::is_floating_point_v<Number>);
#ifdef __cpp_lib_to_chars
  char buffer[64];
  return std::string(buffer, std::to_chars(buffer, buffer + sizeof buffer, value).ptr);
#else
  char buffer[64];
  for (int digits = 1;; ++digits) {
    std::snprintf(buffer, sizeof buffer, "%.*g", digits, static_cast<double>(value));
    if (ReadBack<Number>(buffer, nullptr) == value || digits >= 17) return buffer;
  }
#endif
}

template <class Number>
std::optional<Number> ParseNumber(std::string_view text) {
  static_assert(std::is_floating_point_v<Number>);
  Number value{};
#ifdef __cpp_lib_to_chars
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
#else
  if (text.empty() || text.find_first_of(" \t\n\v\f\r+xX") != std::string_view::npos) return std::nullopt;
  const std::string whole(text);
  char* end = nullptr;
  errno = 0;
  value = ReadBack<Number>(whole.c_str(), &end);
  if (errno == ERANGE || end != whole.c_str() + whole.size()) return std::nullopt;
#endif
  return value;
}

}  // namespace platform
