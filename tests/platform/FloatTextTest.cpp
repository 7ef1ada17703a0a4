// The browser's stand-in for floating-point charconv, held to the standard one on the desktop.
#include "platform/FloatText.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>

using namespace platform;

namespace {
// Without a format or precision, to_chars writes the shortest text that reads back as the same
// value of that type. The 64 bytes are ample for that.
template <class Number>
std::string Standard(Number value) {
  char buffer[64];
  return std::string(buffer, std::to_chars(buffer, buffer + sizeof buffer, value).ptr);
}
}  // namespace

TEST(FloatText, PortableTextIsTheStandardShortestText) {
  for (double value : {0.0, -0.0, 150.0, 50.5, 0.1, 1.0 / 3, 2.5e-8, 0.00125, 123456789.125, -7.25, 1e5, 1e21, 7e15,
                       1e23, 5e-324, std::numeric_limits<double>::max()})
    EXPECT_EQ(PortableShortestText(value), Standard(value));
  // Floats need their own shortest text: widened to double, 0.1f would come out as
  // 0.10000000149011612 and not 0.1.
  for (float value : {0.1f, 1.0f / 3, 16.5f, 3.4e38f, 1e-3f, 1e5f})
    EXPECT_EQ(PortableShortestText(value), Standard(value));
}

TEST(FloatText, PortableParseTakesWhatTheStandardTakes) {
  struct Case {
    const char* text;
    bool taken;
  };
  for (auto [text, taken] : std::initializer_list<Case>{
           {"0", true}, {"2.5", true}, {"-3", true}, {"1e3", true}, {".5", true}, {"5.", true},
           {"", false}, {"+1", false}, {" 1", false}, {"1 ", false}, {"0x10", false}, {"1.5s", false},
           {"-", false}, {"e5", false}, {"1e999", false}}) {
    double standard = 0;
    auto [end, error] = std::from_chars(text, text + std::strlen(text), standard);
    // from_chars stops quietly at the first character it can't use, so "1.5s" counts as taken only
    // if the end was reached too.
    const bool standardTakes = error == std::errc() && end == text + std::strlen(text);
    // Checks the table against the standard parser first, so a wrong expectation is not blamed on
    // the portable one.
    ASSERT_EQ(standardTakes, taken) << "fixture: " << text;
    auto portable = PortableParseNumber<double>(text);
    EXPECT_EQ(portable.has_value(), taken) << text;
    if (portable) {
      EXPECT_EQ(*portable, standard) << text;
    }
  }
}
