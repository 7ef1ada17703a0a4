/*
 * Holds the table of languages and picks one of its codes from a list of preferred tags. Choose
 * passes each tag to Match, which splits it with Parts and compares primary subtags, and the first
 * hit wins. FromEnvironment builds such a list from the desktop's variables.
 */
#include "platform/Languages.h"

#include <array>
#include <cctype>
#include <cstdlib>

namespace platform {

namespace {
constexpr std::array kLanguages = {
    Language{"en", "English"},
    Language{"de", "Deutsch"},
    Language{"fr", "Français"},
    Language{"es", "Español"},
    Language{"pt_BR", "Português (Brasil)"},
    Language{"it", "Italiano"},
    Language{"ru", "Русский"},
    Language{"tr", "Türkçe"},
    Language{"ar", "العربية", true},
    Language{"hi", "हिन्दी"},
    Language{"ja", "日本語"},
    Language{"zh_CN", "简体中文"},
};

std::string Lower(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return lower;
}

// A tag's parts, lower case: "zh-Hant-TW" gives {"zh", "hant", "tw"}; ".UTF-8" and "@euro" go.
std::vector<std::string> Parts(std::string_view tag) {
  tag = tag.substr(0, tag.find_first_of(".@"));
  std::vector<std::string> parts;
  // The bound includes tag.size(), so an empty tag still yields one empty part and Match can call
  // front().
  for (size_t from = 0; from <= tag.size();) {
    size_t end = tag.find_first_of("-_", from);
    if (end == std::string_view::npos) end = tag.size();
    parts.push_back(Lower(tag.substr(from, end - from)));
    from = end + 1;
  }
  return parts;
}

// Starts at 1 to skip the primary language.
bool Has(const std::vector<std::string>& parts, std::string_view part) {
  for (size_t i = 1; i < parts.size(); ++i)
    if (parts[i] == part) return true;
  return false;
}
}  // namespace

std::span<const Language> Languages::All() { return kLanguages; }

const Language* Languages::Find(std::string_view code) {
  for (const Language& language : kLanguages)
    if (code == language.code) return &language;
  return nullptr;
}

std::optional<std::string> Languages::Match(std::string_view tag) {
  const std::vector<std::string> parts = Parts(tag);
  const std::string& primary = parts.front();
  if (primary.empty() || primary == "c" || primary == "posix") return std::nullopt;
  // Chinese is decided by script or region: "zh-TW" gives nothing, while "zh" and "zh-Hans" give
  // "zh_CN".
  if (primary == "zh") {
    const bool traditional = Has(parts, "hant") || Has(parts, "tw") || Has(parts, "hk") || Has(parts, "mo");
    if (traditional) return std::nullopt;
    return std::string("zh_CN");
  }
  // Region is ignored here, so "pt-PT" is served by "pt_BR".
  for (const Language& language : kLanguages)
    if (Parts(language.code).front() == primary) return std::string(language.code);
  return std::nullopt;
}

std::string Languages::Choose(std::span<const std::string> preferred) {
  for (const std::string& tag : preferred)
    if (std::optional<std::string> code = Match(tag)) return *code;
  return kEnglish;
}

std::vector<std::string> Languages::FromEnvironment() {
  std::vector<std::string> tags;
  auto variable = [](const char* name) {
    const char* value = std::getenv(name);
    return std::string(value ? value : "");
  };
  std::string locale = variable("LC_ALL");
  if (locale.empty()) locale = variable("LC_MESSAGES");
  if (locale.empty()) locale = variable("LANG");
  // As gettext does: LANGUAGE counts unless the locale is the C locale.
  const bool plain = locale == "C" || locale == "POSIX" || locale.starts_with("C.");
  const std::string list = variable("LANGUAGE");
  // An unset locale does not block the list. With LANGUAGE "fr::de" and LANG "de_DE.UTF-8", the
  // tags are "fr", "de" and "de_DE.UTF-8", the empty entry being dropped. With LANG "C.UTF-8" only
  // that tag is left, which Match turns down, so Choose falls back to English.
  if (!plain || locale.empty()) {
    for (size_t from = 0; from < list.size();) {
      size_t end = list.find(':', from);
      if (end == std::string::npos) end = list.size();
      if (end > from) tags.push_back(list.substr(from, end - from));
      from = end + 1;
    }
  }
  if (!locale.empty()) tags.push_back(locale);
  return tags;
}

}  // namespace platform
