#pragma once
// Numbers in log lines, in their shortest text that reads back the same: 150 -> "150",
// 50.5 -> "50.5".
#include <charconv>
#include <string>
#include <type_traits>

#include "platform/FloatText.h"

namespace ads {

template <class Number>
std::string NumberText(Number value) {
  if constexpr (std::is_floating_point_v<Number>) {
    return platform::ShortestText(value);
  } else {
    char buffer[32];
    auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
    return std::string(buffer, end);
  }
}

}  // namespace ads
