#pragma once
// What a screen reader calls the elements that show no words of their own (an icon, a whole
// cover that takes the tap), by their object's name; the rest are named by their captions.
#include <optional>
#include <string>
#include <string_view>

namespace tumblor {

class AccessibleNames {
 public:
  static std::optional<std::string> Of(std::string_view objectName);
};

}  // namespace tumblor
