/*
 * Parses the plural header and works out the form for a count by evaluating the expression's text
 * anew on every call, with no syntax tree in between. Parse takes the two fields out of the header
 * and tries the expression on a range of counts before it hands out a rule. Inside the evaluator
 * there is one method per precedence level, each calling the next tighter one, and all share a
 * position and a failure flag. Whole is the entry point, and an evaluator serves for one reading
 * only.
 */
#include "platform/PluralRule.h"

#include <cctype>
#include <cstdlib>
#include <string_view>

namespace platform {

namespace {
// A recursive-descent reader of gettext's expression language (C's operators on unsigned
// long, with n the count), evaluated as it is read.
class Evaluator {
 public:
  Evaluator(const std::string& text, unsigned long n) : text_(text), n_(n) {}

  std::optional<unsigned long> Whole() {
    unsigned long value = Conditional();
    Skip();
    // Leftover text is refused as well: "n 1" reads n and stops before the end.
    if (failed_ || at_ != text_.size()) return std::nullopt;
    return value;
  }

 private:
  void Skip() {
    while (at_ < text_.size() && std::isspace(static_cast<unsigned char>(text_[at_]))) ++at_;
  }
  bool Take(const char* token) {
    Skip();
    size_t length = std::char_traits<char>::length(token);
    // The position stays within the text, as compare requires; at the end it finds no match for a
    // token.
    if (text_.compare(at_, length, token) != 0) return false;
    // "<" must not take the first half of "<=", nor "!" of "!=".
    const bool takesEquals = std::string_view("<>!=").find(token[0]) != std::string_view::npos;
    if (length == 1 && takesEquals && at_ + 1 < text_.size() && text_[at_ + 1] == '=') return false;
    at_ += length;
    return true;
  }
  // Reading carries on with 0 after a failure; the flag stays set, so Whole discards whatever
  // comes out.
  unsigned long Fail() {
    failed_ = true;
    return 0;
  }

  // Both branches are read whichever is picked, since reading is what moves the position on. The
  // last one recurses, so chains group to the right: "n==1 ? 0 : n==2 ? 1 : 2" at n = 2 takes the
  // inner conditional and gives 1.
  unsigned long Conditional() {
    unsigned long condition = Or();
    if (!Take("?")) return condition;
    unsigned long yes = Conditional();
    if (!Take(":")) return Fail();
    unsigned long no = Conditional();
    return condition ? yes : no;
  }
  // The right operand is called before the value is looked at. The other way round, C++ would
  // short-circuit and leave the operand's text unread.
  unsigned long Or() {
    unsigned long value = And();
    while (Take("||")) value = (And() || value) ? 1 : 0;
    return value;
  }
  unsigned long And() {
    unsigned long value = Equality();
    while (Take("&&")) value = (Equality() && value) ? 1 : 0;
    return value;
  }
  unsigned long Equality() {
    unsigned long value = Relation();
    for (;;) {
      if (Take("==")) value = value == Relation();
      else if (Take("!=")) value = value != Relation();
      else return value;
    }
  }
  unsigned long Relation() {
    unsigned long value = Sum();
    for (;;) {
      if (Take("<=")) value = value <= Sum();
      else if (Take(">=")) value = value >= Sum();
      else if (Take("<")) value = value < Sum();
      else if (Take(">")) value = value > Sum();
      else return value;
    }
  }
  // Arithmetic is unsigned, as in C: "n - 1" at n = 0 wraps to the largest unsigned long.
  unsigned long Sum() {
    unsigned long value = Product();
    for (;;) {
      if (Take("+")) value += Product();
      else if (Take("-")) value -= Product();
      else return value;
    }
  }
  unsigned long Product() {
    unsigned long value = Unary();
    for (;;) {
      if (Take("*")) {
        value *= Unary();
      } else if (Take("/") || Take("%")) {
        // Take has just moved past the operator, so the character before the position tells which
        // one it was.
        const bool divide = text_[at_ - 1] == '/';
        unsigned long by = Unary();
        // A zero divisor fails the whole expression, even in a branch the conditional does not
        // pick.
        if (by == 0) return Fail();
        value = divide ? value / by : value % by;
      } else {
        return value;
      }
    }
  }
  unsigned long Unary() {
    // Applies to the next unary only, so "!n % 10" means (!n) % 10.
    if (Take("!")) return !Unary();
    return Primary();
  }
  unsigned long Primary() {
    Skip();
    if (Take("(")) {
      unsigned long value = Conditional();
      return Take(")") ? value : Fail();
    }
    if (Take("n")) return n_;
    if (at_ < text_.size() && std::isdigit(static_cast<unsigned char>(text_[at_]))) {
      char* end = nullptr;
      // The digit test above rules out a sign or leading blanks and ensures that the position
      // advances. Base 10 is fixed, so "010" is ten, not octal.
      unsigned long value = std::strtoul(text_.c_str() + at_, &end, 10);
      at_ = static_cast<size_t>(end - text_.c_str());
      return value;
    }
    return Fail();
  }

  // Held by reference: the string must outlive the evaluator.
  const std::string& text_;
  unsigned long n_;
  size_t at_ = 0;
  bool failed_ = false;
};

// The text after `name=` up to the next ';' (or the end), trimmed.
std::optional<std::string> Field(const std::string& header, const std::string& name) {
  // The name as a whole word: "plural" is not the end of "nplurals".
  size_t at = 0;
  // In "nplurals=2; plural=(n != 1);" the search for "plural" first hits index 1, rejected for the
  // 'n' before it, then index 12, which is accepted.
  for (;; at += name.size()) {
    at = header.find(name, at);
    if (at == std::string::npos) return std::nullopt;
    const bool starts = at == 0 || header[at - 1] == ' ' || header[at - 1] == ';' || header[at - 1] == '\t';
    const size_t after = header.find_first_not_of(" \t", at + name.size());
    if (starts && after != std::string::npos && header[after] == '=') {
      at = after;
      break;
    }
  }
  size_t end = header.find(';', at);
  // The position is now that of the '=', so the value starts one past it.
  std::string value = header.substr(at + 1, end == std::string::npos ? std::string::npos : end - at - 1);
  size_t first = value.find_first_not_of(" \t");
  size_t last = value.find_last_not_of(" \t\r\n");
  return first == std::string::npos ? std::string() : value.substr(first, last - first + 1);
}
}  // namespace

std::optional<PluralRule> PluralRule::Parse(const std::string& header) {
  std::optional<std::string> count = Field(header, "nplurals");
  std::optional<std::string> expression = Field(header, "plural");
  if (!count || !expression || count->empty()) return std::nullopt;
  char* end = nullptr;
  long forms = std::strtol(count->c_str(), &end, 10);
  // The number must fill the whole field, so "2x" is refused.
  if (*end != '\0' || forms < 1 || forms > 6) return std::nullopt;
  PluralRule rule;
  rule.count_ = static_cast<int>(forms);
  rule.expression_ = *expression;
  // Every count up to 1000 covers every branch of the rules in use (they look at n % 100).
  for (unsigned long n = 0; n <= 1000; ++n) {
    // One failing or out-of-range count refuses the rule.
    std::optional<unsigned long> form = Evaluator(rule.expression_, n).Whole();
    if (!form || *form >= static_cast<unsigned long>(forms)) return std::nullopt;
  }
  return rule;
}

// Counts above 1000 were not tried by Parse, so the result is checked again, with form 0 as the
// fallback.
int PluralRule::FormFor(unsigned long n) const {
  std::optional<unsigned long> form = Evaluator(expression_, n).Whole();
  return form && *form < static_cast<unsigned long>(count_) ? static_cast<int>(*form) : 0;
}

}  // namespace platform
