#include "platform/Translator.h"

namespace platform {

namespace {
struct InUse {
  std::string language = "en";
  std::optional<MoCatalog> catalogue;
};

InUse& Current() {
  static InUse inUse;
  return inUse;
}
}  // namespace

const std::string& Translator::Text(const std::string& english) {
  const InUse& inUse = Current();
  if (!inUse.catalogue || english.empty()) return english;
  const std::string* found = inUse.catalogue->Find(english);
  return found ? *found : english;
}

const std::string& Translator::Plural(const std::string& singular, const std::string& plural, unsigned long n) {
  const InUse& inUse = Current();
  if (inUse.catalogue)
    if (const std::string* found = inUse.catalogue->FindPlural(singular, n)) return *found;
  return n == 1 ? singular : plural;
}

std::string Translator::Fill(std::string pattern, const Values& values) {
  for (const auto& [name, value] : values) {
    const std::string placeholder = "{" + name + "}";
    // On past each value, so a value that holds a placeholder's name is not filled again.
    for (size_t at = pattern.find(placeholder); at != std::string::npos;
         at = pattern.find(placeholder, at + value.size()))
      pattern.replace(at, placeholder.size(), value);
  }
  return pattern;
}

std::string Translator::Date(const std::string& stored) {
  if (stored.size() != 10 || stored[4] != '-' || stored[7] != '-') return stored;
  // TRANSLATORS: a day, such as a ranking row's or a transfer code's last; {year}, {month} and
  // {day} are digits.
  return Filled(N_("{year}-{month}-{day}"),
                {{"year", stored.substr(0, 4)}, {"month", stored.substr(5, 2)}, {"day", stored.substr(8, 2)}});
}

void Translator::Use(const std::string& language, std::optional<MoCatalog> catalogue) {
  InUse& inUse = Current();
  inUse.language = language;
  inUse.catalogue = std::move(catalogue);
}

const std::string& Translator::Language() { return Current().language; }

}  // namespace platform
