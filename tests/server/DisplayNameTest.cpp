/*
 * Runs a table of raw names through DisplayName::Check and compares both parts of the answer, the
 * name to store and the fault. Accepted rows give the stored form, which can differ from the input
 * through trimming or NFC composition; refused rows give an empty string. The rows need no order,
 * since a check of one name does not lean on another.
 */
#include "server/DisplayName.h"

#include <gtest/gtest.h>

using tumblor::server::DisplayName;

// Length is judged after trimming: "  Al  " is six characters raw but two once trimmed, so it is
// refused. Sixteen letters pass and seventeen do not.
TEST(DisplayName, KeepsLettersDigitsSpacesDashesOfAnyScriptAndRefusesTheRest) {
  struct Case {
    const char* what;
    std::string raw;
    std::string stored;  // "" when refused
  } cases[] = {
      {"plain", "Ann", "Ann"},
      {"trimmed", "   Ann Lee  ", "Ann Lee"},
      {"dash, underscore, digits", "x_9-y", "x_9-y"},
      {"Greek", "Αλέξης", "Αλέξης"},
      {"Cyrillic", "Жанна", "Жанна"},
      {"Han", "小明同学", "小明同学"},
      {"Devanagari with its vowel signs", "राहुल", "राहुल"},
      {"Arabic digits", "لاعب٣٤", "لاعب٣٤"},
      {"composed by NFC", "Be\xCC\x81la", "B\xC3\xA9la"},
      {"sixteen", std::string(16, 'a'), std::string(16, 'a')},
      {"two letters", "Al", ""},
      {"three after trimming only two", "  Al  ", ""},
      {"seventeen", std::string(17, 'a'), ""},
      {"10 KB", std::string(10240, 'a'), ""},
      {"a control", "Ann\x07", ""},
      {"a tab", "An\tn", ""},
      {"a newline", "Ann\nLee", ""},
      {"DEL", "Ann\x7f", ""},
      {"zero-width space", "An\xE2\x80\x8Bn", ""},
      {"zero-width joiner", "An\xE2\x80\x8Dn", ""},
      {"right-to-left override", "Ann\xE2\x80\xAE", ""},
      {"Hangul filler (a letter that shows nothing)", "\xE3\x85\xA4\xE3\x85\xA4\xE3\x85\xA4", ""},
      {"no-break space", "Ann\xC2\xA0Lee", ""},
      {"punctuation", "Ann!", ""},
      {"SQL", "a'; DROP TABLE players;--", ""},
      {"an emoji", "Ann\xF0\x9F\x98\x80", ""},
      {"a mark with no letter", "\xCC\x81" "Ann", ""},
      {"a tower of marks", "A\xCC\x81\xCC\x82\xCC\x83\xCC\x84\xCC\x86nn", ""},
      {"dashes only", "---", ""},
      {"overlong UTF-8", "A\xC0\xAFnn", ""},
      {"a UTF-8 surrogate", "A\xED\xA0\x80nn", ""},
      {"cut UTF-8", "Ann\xE2\x80", ""},
      {"stray continuation byte", "An\x80n", ""},
  };
  for (const Case& c : cases) {
    // The rows share the same two expectations, so the trace is what tells which row failed.
    SCOPED_TRACE(c.what);
    const auto check = DisplayName::Check(c.raw);
    EXPECT_EQ(check.name, c.stored);
    // Exactly one of name and fault may be filled. A refusal without a reason fails here, and so
    // does an accepted name that carries a fault.
    EXPECT_EQ(check.fault.empty(), !c.stored.empty()) << check.fault;
  }
}
