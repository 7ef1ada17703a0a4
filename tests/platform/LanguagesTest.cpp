// Which language the player gets: tags of the system or the browser to the game's languages,
// and the order of the desktop's variables.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "platform/Languages.h"

namespace {

using platform::Languages;

TEST(Languages, MatchTagsToTheGamesLanguages) {
  // Region, encoding and modifier don't block a match: de_AT.UTF-8 gives de, and pt-PT takes the
  // Brazilian catalogue. Chinese is the exception, where the tags for Taiwan, Hong Kong and Hant
  // match nothing rather than fall to zh_CN.
  const std::vector<std::pair<const char*, std::optional<std::string>>> cases = {
      {"de", "de"},           {"de_AT.UTF-8", "de"}, {"fr-CA", "fr"},       {"pt-PT", "pt_BR"},
      {"pt_BR", "pt_BR"},     {"es_MX@euro", "es"},  {"zh-CN", "zh_CN"},    {"zh-Hans-SG", "zh_CN"},
      {"zh_TW", std::nullopt}, {"zh-Hant", std::nullopt}, {"zh-HK", std::nullopt}, {"ja-JP", "ja"},
      {"AR-eg", "ar"},        {"hi_IN", "hi"},       {"C", std::nullopt},   {"POSIX", std::nullopt},
      {"C.UTF-8", std::nullopt}, {"", std::nullopt}, {"nl_NL", std::nullopt}, {"en-GB", "en"}};
  for (const auto& [tag, code] : cases) EXPECT_EQ(Languages::Match(tag), code) << tag;
}

TEST(Languages, TheFirstServedPreferenceWinsElseEnglish) {
  // Neither nl nor zh-TW is served, so ru-RU wins by its place in the list, ahead of the exact
  // match de.
  EXPECT_EQ(Languages::Choose(std::vector<std::string>{"nl", "zh-TW", "ru-RU", "de"}), "ru");
  EXPECT_EQ(Languages::Choose(std::vector<std::string>{"nl", "sv"}), "en");
  EXPECT_EQ(Languages::Choose(std::vector<std::string>{}), "en");
}

TEST(Languages, EveryLanguageHasItsOwnName) {
  for (const platform::Language& language : Languages::All()) {
    // Find is compared by address, so the loop has to take a reference; a copy of the language
    // would never be equal.
    EXPECT_EQ(Languages::Find(language.code), &language);
    EXPECT_EQ(Languages::Match(language.code), std::string(language.code));
    EXPECT_EQ(language.rightToLeft, std::string(language.code) == "ar");
  }
}

// Runs each test with its own locale variables and puts the process's values back afterwards, so
// that later tests in the same process see what they would have seen.
class Environment : public ::testing::Test {
 protected:
  // A null argument unsets its variable, which is not the same as setting it to an empty string.
  void Set(const char* language, const char* all, const char* messages, const char* lang) {
    for (auto [name, value] : {std::pair{"LANGUAGE", language}, {"LC_ALL", all}, {"LC_MESSAGES", messages}, {"LANG", lang}})
      value ? setenv(name, value, 1) : unsetenv(name);
  }
  void TearDown() override {
    for (const auto& [name, value] : saved_) value ? setenv(name.c_str(), value->c_str(), 1) : unsetenv(name.c_str());
  }
  // The constructor runs before the test body, so these are the values from before any call of
  // Set. An unset variable is kept as nullopt, and TearDown unsets it again.
  Environment() {
    for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
      const char* value = std::getenv(name);
      saved_.push_back({name, value ? std::optional<std::string>(value) : std::nullopt});
    }
  }

 private:
  std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

TEST_F(Environment, LanguagesListComesFirstThenTheLocaleOfMessages) {
  // LANGUAGE is split at its colons and comes first. LC_ALL is unset, so LC_MESSAGES supplies the
  // one locale after it and LANG is not added.
  Set("nl:ja:de", nullptr, "fr_FR.UTF-8", "es_ES.UTF-8");
  EXPECT_EQ(Languages::FromEnvironment(), (std::vector<std::string>{"nl", "ja", "de", "fr_FR.UTF-8"}));
  EXPECT_EQ(Languages::Choose(Languages::FromEnvironment()), "ja");
  // LC_ALL hides both LC_MESSAGES and LANG, leaving a single entry.
  Set(nullptr, "it_IT.UTF-8", "fr_FR.UTF-8", "es_ES.UTF-8");
  EXPECT_EQ(Languages::FromEnvironment(), (std::vector<std::string>{"it_IT.UTF-8"}));
  Set(nullptr, nullptr, nullptr, "tr_TR.UTF-8");
  EXPECT_EQ(Languages::Choose(Languages::FromEnvironment()), "tr");
}

TEST_F(Environment, TheCLocaleSetsLanguageAside) {
  // With LANG as C the German preference is not used, though the same LANGUAGE counts below when
  // no locale is set.
  Set("de", nullptr, nullptr, "C");
  EXPECT_EQ(Languages::Choose(Languages::FromEnvironment()), "en");
  Set("de", nullptr, nullptr, nullptr);
  EXPECT_EQ(Languages::Choose(Languages::FromEnvironment()), "de") << "nothing else set: LANGUAGE alone";
}

}  // namespace
