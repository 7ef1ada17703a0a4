/*
 * Looks up the spoken name of a scene object in a fixed table; an object that is not listed gets
 * no name from here.
 */
#include "scene/AccessibleNames.h"

#include <map>

namespace tumblor {

std::optional<std::string> AccessibleNames::Of(std::string_view objectName) {
  // std::less<> lets find take the string_view as it is, without building a std::string for each
  // lookup.
  static const std::map<std::string, std::string, std::less<>> names = {
      {"Menu", "Menu"},
      {"Close", "Close"},
      {"ThemesClose", "Close"},
      {"CloseReplay", "Close"},
      {"PowerClose", "Close"},
      {"TapToPlay", "Tap to play"},
      {"ColumnStrip(Clone)", "Column"},
      {"EmptyCell(Clone)", "Empty cell"},
      {"HammerButton", "Hammer"},
      {"SwapButton", "Swap"},
      {"OpenRules", "Rules"},
      {"Previous", "Previous mode"},
      {"Next", "Next mode"},
      {"Back", "Back"},
  };
  auto found = names.find(objectName);
  if (found == names.end()) return std::nullopt;
  return found->second;
}

}  // namespace tumblor
