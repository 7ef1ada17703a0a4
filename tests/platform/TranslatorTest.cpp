// Texts shown in the language in use: looked up where drawn, so a change of language re-texts
// a text at once, with its placeholders and plural forms.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/MoCatalog.h"
#include "platform/Text.h"
#include "platform/Translator.h"

namespace {

using platform::Translator;

// The language in use is shared by the whole process, so each test must hand it back. TearDown
// returns to English without a catalogue, after a failed test too.
class TranslatorTest : public ::testing::Test {
 protected:
  static void UseShipped(const std::string& language) {
    // Read in binary, as a catalogue is not text and must reach the parser unchanged.
    std::ifstream in(std::filesystem::path(TUMBLOR_ASSET_DIR) / "locale" / (language + ".mo"), std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    Translator::Use(language, platform::MoCatalog::Read(bytes.str()));
  }
  void TearDown() override { Translator::Use("en", std::nullopt); }
};

TEST_F(TranslatorTest, ATextIsReTextedWithTheLanguage) {
  platform::Text text;
  text.text = "Day {n}";
  // The text is looked up with {n} still in it and filled afterwards, so one entry serves every
  // day.
  text.values = {{"n", "3"}};
  EXPECT_EQ(text.Shown(), "Day 3");
  UseShipped("de");
  EXPECT_EQ(text.Shown(), "Tag 3");
  UseShipped("zh_CN");
  EXPECT_EQ(text.Shown(), "第 3 天");
  EXPECT_EQ(text.text, "Day {n}") << "the English text stays what the scene wrote";
}

TEST_F(TranslatorTest, PluralFormsFollowTheCatalogue) {
  platform::Text unit;
  unit.text = "VIDEO";
  unit.plural = "VIDEOS";
  // Without a catalogue the text's own two forms are used, and 0 takes the plural.
  for (auto [count, english] : {std::pair{1ul, "VIDEO"}, {0ul, "VIDEOS"}, {3ul, "VIDEOS"}}) {
    unit.count = count;
    EXPECT_EQ(unit.Shown(), english);
  }
  UseShipped("fr");
  unit.count = 0;
  EXPECT_EQ(unit.Shown(), "VIDÉO") << "French counts 0 as one";
  unit.count = 2;
  EXPECT_EQ(unit.Shown(), "VIDÉOS");
}

// A text with no entry falls back to itself.
TEST_F(TranslatorTest, UntranslatedTextsAndValuesShowAsTheyAre) {
  UseShipped("ja");
  EXPECT_EQ(Translator::Text("1024"), "1024");
  EXPECT_EQ(Translator::Text(""), "");
  EXPECT_EQ(Translator::Filled("Your rank: {n}", {{"n", "7"}}), "あなたの順位：7");
  // Each {a} becomes x{a}, and the {a} this brings in is left alone. {b} has no value and stays as
  // written.
  EXPECT_EQ(Translator::Fill("{a} and {a}, not {b}", {{"a", "x{a}"}}), "x{a} and x{a}, not {b}")
      << "every placeholder once, and a value is not filled again";
}

}  // namespace
