/*
 * Turns the raw bytes a player sends as a name into the form that is stored, or into a sentence
 * saying why it is refused. The bytes are decoded to code points, normalised to NFC, trimmed,
 * measured and then checked one code point at a time; a name that passes is encoded back to UTF-8.
 * The order matters: length is counted after composing and trimming, so "e" followed by a
 * combining acute accent counts as one character.
 */
#include "server/DisplayName.h"

#include <unicode/normalizer2.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>
#include <unicode/utf8.h>

#include <cstdio>
#include <vector>

namespace tumblor::server {

namespace {

// Longer than any name could be before trimming is worth reading: 16 code points of 4 bytes
// with their marks, and some spaces around.
constexpr size_t kMostBytes = 256;
// Marks stacked on one letter: enough for any script's vowel signs and tones, not a tower.
constexpr int kMostMarks = 3;

std::string CodePoint(UChar32 c) {
  char text[16];
  std::snprintf(text, sizeof text, "U+%04X", static_cast<unsigned>(c));
  return text;
}

// The code points of strict UTF-8, or none at the first ill-formed byte (overlong forms,
// surrogates and values past U+10FFFF included).
bool Decode(std::string_view bytes, std::vector<UChar32>& out) {
  const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.data());
  const int32_t length = static_cast<int32_t>(bytes.size());
  // U8_NEXT moves i past the sequence it reads, so the loop has no step of its own; an ill-formed
  // sequence gives a negative c.
  for (int32_t i = 0; i < length;) {
    UChar32 c;
    U8_NEXT(data, i, length, c);
    if (c < 0) return false;
    out.push_back(c);
  }
  return true;
}

// Rewrites the code points in place; when ICU reports a failure they are left as they were.
bool Normalise(std::vector<UChar32>& codePoints) {
  UErrorCode status = U_ZERO_ERROR;
  const icu::Normalizer2* nfc = icu::Normalizer2::getNFCInstance(status);
  if (U_FAILURE(status)) return false;
  icu::UnicodeString text;
  for (UChar32 c : codePoints) text.append(c);
  const icu::UnicodeString normal = nfc->normalize(text, status);
  if (U_FAILURE(status)) return false;
  codePoints.clear();
  // The string is UTF-16, where a character past U+FFFF takes two units, so the index moves by
  // whole code points.
  for (int32_t i = 0; i < normal.length(); i = normal.moveIndex32(i, 1)) codePoints.push_back(normal.char32At(i));
  return true;
}

enum class Kind { Base, Mark, Space, Other };

// The order of the tests counts: '-' and '_' are punctuation, which the switch would refuse, and
// the Hangul fillers are letters by type, so the default-ignorable test must come before it.
Kind KindOf(UChar32 c) {
  if (c == ' ') return Kind::Space;
  if (c == '-' || c == '_') return Kind::Base;
  if (u_hasBinaryProperty(c, UCHAR_DEFAULT_IGNORABLE_CODE_POINT)) return Kind::Other;
  switch (u_charType(c)) {
    case U_UPPERCASE_LETTER:
    case U_LOWERCASE_LETTER:
    case U_TITLECASE_LETTER:
    case U_MODIFIER_LETTER:
    case U_OTHER_LETTER:
    case U_DECIMAL_DIGIT_NUMBER:
      return Kind::Base;
    case U_NON_SPACING_MARK:
    case U_COMBINING_SPACING_MARK:
      return Kind::Mark;
    default:
      return Kind::Other;
  }
}

// '-' and '_' are allowed as Base, but neither can carry a mark or make a name without a letter or
// digit.
bool IsLetterOrDigit(UChar32 c) { return c != '-' && c != '_' && KindOf(c) == Kind::Base; }

NameCheck Fault(std::string why) { return {"", std::move(why)}; }

}  // namespace

NameCheck DisplayName::Check(std::string_view raw) {
  if (raw.size() > kMostBytes) return Fault("The name is too long: at most 16 characters.");
  std::vector<UChar32> codePoints;
  if (!Decode(raw, codePoints)) return Fault("The name is not valid UTF-8.");
  if (!Normalise(codePoints)) return Fault("The name cannot be normalised.");
  size_t first = 0, last = codePoints.size();
  while (first < last && codePoints[first] == ' ') ++first;
  while (last > first && codePoints[last - 1] == ' ') --last;
  // "  Ann " gives first 2, last 5 and length 3; a name of spaces alone gives 0 and is too short.
  const size_t length = last - first;
  if (length < kMinLength) return Fault("The name is too short: at least 3 characters.");
  if (length > kMaxLength) return Fault("The name is too long: at most 16 characters.");
  int marks = 0;
  bool letters = false;
  for (size_t i = first; i < last; ++i) {
    const UChar32 c = codePoints[i];
    const Kind kind = KindOf(c);
    if (kind == Kind::Other) return Fault("The name may not hold the character " + CodePoint(c) + ".");
    // A mark may follow a mark because the run had to begin on a letter or digit; a fourth in a
    // row brings marks to 4 and is refused.
    const bool onLetter = i > first && (IsLetterOrDigit(codePoints[i - 1]) || KindOf(codePoints[i - 1]) == Kind::Mark);
    if (kind == Kind::Mark && (!onLetter || ++marks > kMostMarks))
      return Fault("The mark " + CodePoint(c) + " stands on no letter, or on too many others.");
    if (kind != Kind::Mark) marks = 0;
    letters = letters || IsLetterOrDigit(c);
  }
  // Stops names such as "-_-", whose characters are each allowed.
  if (!letters) return Fault("The name needs a letter or a digit.");
  std::string name;
  for (size_t i = first; i < last; ++i) {
    char bytes[4];
    int32_t at = 0;
    // The macro checks neither room nor value: four bytes hold any code point, and these came from
    // strict decoding.
    U8_APPEND_UNSAFE(reinterpret_cast<std::uint8_t*>(bytes), at, codePoints[i]);
    name.append(bytes, static_cast<size_t>(at));
  }
  return {name, ""};
}

}  // namespace tumblor::server
