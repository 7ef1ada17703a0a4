#pragma once
// One language's texts from a compiled gettext catalogue (a .mo file, in its documented
// layout, of either byte order): each English text to its translation, the plural forms of a
// text with a plural, and the plural rule of its "Plural-Forms" header. The same reader serves
// the desktop and the browser, so both find the same texts in the same files and neither depends
// on which locales the system has generated.
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/PluralRule.h"

namespace platform {

class MoCatalog {
 public:
  // The catalogue in `bytes`; nothing when they are not a whole catalogue.
  static std::optional<MoCatalog> Read(std::string_view bytes);

  // The translation of `english`, or null when the catalogue has none (or an empty one).
  const std::string* Find(std::string_view english) const;
  // The form of the text whose English singular is `english` that the rule picks for `n`, or
  // null when the catalogue has no plural forms for it.
  const std::string* FindPlural(std::string_view english, unsigned long n) const;

  const PluralRule& Plural() const { return plural_; }
  size_t Size() const { return texts_.size(); }

 private:
  struct Hash {
    using is_transparent = void;
    size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
  };
  std::unordered_map<std::string, std::string, Hash, std::equal_to<>> texts_;
  std::unordered_map<std::string, std::vector<std::string>, Hash, std::equal_to<>> plurals_;
  PluralRule plural_;
};

}  // namespace platform
