#pragma once
// The plural rule of a catalogue's "Plural-Forms" header: how many forms the language has and
// the C expression of n that picks one. Rules come from translators' files, so an expression
// that does not read (or picks a form past the count) is refused, and the catalogue falls back
// to the English rule: one form for 1, the other for every other count.
#include <optional>
#include <string>

namespace platform {

class PluralRule {
 public:
  PluralRule() = default;
  // The rule of a header line such as "nplurals=2; plural=(n != 1);"; nothing when it does not read.
  static std::optional<PluralRule> Parse(const std::string& header);

  int Count() const { return count_; }
  // The form for `n`, in [0, Count()).
  int FormFor(unsigned long n) const;

 private:
  int count_ = 2;
  std::string expression_ = "n != 1";
};

}  // namespace platform
