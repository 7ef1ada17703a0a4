#pragma once
// The value of an enumeration whose names are listed in its own order, by name.
#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

namespace ads {

template <class Enum, std::size_t N>
std::optional<Enum> EnumNamed(const std::array<std::string_view, N>& names, std::string_view name) {
  for (std::size_t i = 0; i < N; ++i)
    if (names[i] == name) return static_cast<Enum>(i);
  return std::nullopt;
}

}  // namespace ads
