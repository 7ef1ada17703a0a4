#pragma once
// The languages the game speaks, by catalogue code ("de", "pt_BR"), with each one's own name
// for the menu, and the choice of one from the player's preferred languages: the system's
// (LANGUAGE, LC_ALL, LC_MESSAGES, LANG) on the desktop, navigator.languages in the browser.
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

struct Language {
  const char* code;
  const char* name;  // in the language itself
  bool rightToLeft = false;
};

class Languages {
 public:
  static constexpr const char* kEnglish = "en";

  static std::span<const Language> All();
  static const Language* Find(std::string_view code);
  // The code of the language that serves a tag such as "pt-PT", "zh_CN.UTF-8" or "de"; nothing
  // when none does (a script or region the game lacks: Traditional Chinese is not Simplified).
  static std::optional<std::string> Match(std::string_view tag);
  // The first of the preferred tags that a language serves; English when none does.
  static std::string Choose(std::span<const std::string> preferred);
  // The desktop's preferred tags, in order: LANGUAGE's list, then the locale of messages
  // (LC_ALL, else LC_MESSAGES, else LANG). The C locale names no language.
  static std::vector<std::string> FromEnvironment();
};

}  // namespace platform
