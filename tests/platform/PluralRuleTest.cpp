// The plural rules of the catalogues' headers: the forms they pick, and rules that do not read.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/PluralRule.h"

namespace {

using platform::PluralRule;

// One catalogue header with counts worked out by hand. Each pair in forms is a count and the index
// of the plural form it must pick, counted from 0.
struct RuleCase {
  // Also becomes the test's name suffix, so it must be unique and hold nothing but letters, digits
  // and underscores.
  const char* language;
  const char* header;
  std::vector<std::pair<unsigned long, int>> forms;  // count, form
};

class PluralRuleForms : public ::testing::TestWithParam<RuleCase> {};

TEST_P(PluralRuleForms, PickTheLanguagesForm) {
  const RuleCase& c = GetParam();
  std::optional<PluralRule> rule = PluralRule::Parse(c.header);
  // Stops here on a refused header, since the loop below reads through the optional.
  ASSERT_TRUE(rule) << c.header;
  for (auto [n, form] : c.forms) EXPECT_EQ(rule->FormFor(n), form) << c.language << " n=" << n;
}

// The counts sit on the rules' edges. In Russian 111 ends in 1, but 111%100 is 11, so the first
// test fails; the last digit 1 is not within 2 to 4 either, which leaves form 2.
INSTANTIATE_TEST_SUITE_P(
    Catalogues, PluralRuleForms,
    ::testing::Values(
        RuleCase{"de", "nplurals=2; plural=(n != 1);", {{0, 1}, {1, 0}, {2, 1}, {11, 1}}},
        RuleCase{"fr", "nplurals=2; plural=(n > 1);", {{0, 0}, {1, 0}, {2, 1}}},
        RuleCase{"ru",
                 "nplurals=3; plural=(n%10==1 && n%100!=11 ? 0 : n%10>=2 && n%10<=4 && (n%100<10 || n%100>=20) ? 1 : 2);",
                 {{1, 0}, {21, 0}, {11, 2}, {2, 1}, {4, 1}, {12, 2}, {14, 2}, {22, 1}, {5, 2}, {0, 2}, {111, 2}}},
        RuleCase{"ar",
                 "nplurals=6; plural=(n==0 ? 0 : n==1 ? 1 : n==2 ? 2 : n%100>=3 && n%100<=10 ? 3 : n%100>=11 ? 4 : 5);",
                 {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {10, 3}, {11, 4}, {99, 4}, {100, 5}, {102, 5}, {103, 3}}},
        RuleCase{"ja", "nplurals=1; plural=0;", {{0, 0}, {1, 0}, {7, 0}}},
        RuleCase{"spaces", "  nplurals = 2 ;  plural = n!=1 ;", {{1, 0}, {3, 1}}},
        RuleCase{"not", "nplurals=2; plural=!(n == 1);", {{1, 0}, {4, 1}}}),
    [](const ::testing::TestParamInfo<RuleCase>& info) { return std::string(info.param.language); });

// A rule that reads well is still refused when it can pick a form that does not exist: with
// nplurals=2 the forms are 0 and 1, but plural=n gives 2 for n=2.
TEST(PluralRule, RefusesRulesThatDoNotReadOrPickPastTheCount) {
  for (const char* header : {"", "nplurals=2;", "plural=(n != 1);", "nplurals=x; plural=n != 1;",
                             "nplurals=2; plural=(n != 1;", "nplurals=2; plural=n % 0;", "nplurals=2; plural=n;",
                             "nplurals=2; plural=m != 1;", "nplurals=2; plural=n ? 1;", "nplurals=9; plural=0;"})
    EXPECT_FALSE(PluralRule::Parse(header)) << header;
}

// A rule built without Parse acts as n != 1.
TEST(PluralRule, WithoutAHeaderIsEnglishs) {
  PluralRule rule;
  EXPECT_EQ(rule.FormFor(1), 0);
  EXPECT_EQ(rule.FormFor(0), 1);
  EXPECT_EQ(rule.FormFor(2), 1);
}

}  // namespace
