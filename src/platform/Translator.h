#pragma once
// The run's language: every text a player sees is looked up here by its English text, in the
// catalogue of the language in use (English needs none and costs no lookup). A text is
// translated where it is drawn (Text::Shown), so a change of language re-texts every open
// screen at the next frame, placeholders (Text::values) and plural forms included.
//
// N_("...") marks an English text for the catalogue's extraction where it is authored, and
// leaves it English: it is translated where it is shown.
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/MoCatalog.h"

#define N_(english) english
// The same for a text with a plural: its English singular and plural, as two arguments.
#define NP_(singular, plural) singular, plural

namespace platform {

class Translator {
 public:
  using Values = std::vector<std::pair<std::string, std::string>>;

  // The translation of `english` in the language in use; `english` itself when there is none.
  static const std::string& Text(const std::string& english);
  // The form of the text for the count `n`: the catalogue's, or `singular` for 1 and `plural`
  // for any other count.
  static const std::string& Plural(const std::string& singular, const std::string& plural, unsigned long n);
  // `pattern` with each "{name}" replaced by its value.
  static std::string Fill(std::string pattern, const Values& values);
  // The translation of `english` with its placeholders filled.
  static std::string Filled(const std::string& english, const Values& values) { return Fill(Text(english), values); }
  // A day kept as "yyyy-MM-dd", in the order and with the separators of the language in use
  // (the digits stay Western); any other text as it is.
  static std::string Date(const std::string& stored);

  // Uses `catalogue` for `language` (a code of Languages) from now on; none is English.
  static void Use(const std::string& language, std::optional<MoCatalog> catalogue);
  static const std::string& Language();
};

}  // namespace platform
