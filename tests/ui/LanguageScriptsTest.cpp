// The player's choice of language through the menu, through the built game's driver.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "ScriptFixture.h"

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

// Uses the scripts folder beside this source file, independent of the working directory.
class LanguageScripts : public tumblor::testing::ScriptFixture {
 protected:
  LanguageScripts() : ScriptFixture(fs::path(__FILE__).parent_path() / "scripts") {}
};

// A missing path or a value that is not a string throws, so a lost caption cannot pass as empty.
// The reference points into the dump, which must outlive it.
const std::string& TextAt(const Json& dump, const std::string& path) { return dump.at("texts").at(path).get_ref<const std::string&>(); }

TEST_F(LanguageScripts, AChoiceReTextsTheOpenScreensAndIsKept) {
  tumblor::testing::ScriptRun run = Run("language_choice.txt", 3);
  ASSERT_EQ(run.dumps.size(), 3u);
  const Json& list = run.dumps[0];
  EXPECT_EQ(list.at("language"), "en") << "a headless run speaks English whatever the system's language";
  EXPECT_EQ(TextAt(list, "LanguageScreen/Card/Title"), "LANGUAGE");
  // Languages are listed under their own names, even while the interface is English.
  EXPECT_EQ(TextAt(list, "LanguageScreen/Card/Language_ja/Caption"), "日本語");
  const Json& chosen = run.dumps[1];
  EXPECT_EQ(chosen.at("language"), "de");
  EXPECT_EQ(TextAt(chosen, "LanguageScreen/Card/Title"), "SPRACHE") << "the open screen is re-texted at once";
  EXPECT_EQ(TextAt(chosen, "TopPanel/SCORECaption"), "PUNKTE");
  const Json& menu = run.dumps[2];
  EXPECT_EQ(TextAt(menu, "MenuScreen/Card/Title"), "MENÜ");
  EXPECT_EQ(TextAt(menu, "MenuScreen/Card/Language/Text"), "Deutsch") << "the entry names the language in use";

  // The third argument names the earlier script, whose data this run starts from. German must
  // therefore come from what was saved, as this check makes no choice of its own.
  tumblor::testing::ScriptRun later = Run("language_kept.txt", 1, "language_choice.txt");
  EXPECT_EQ(later.dump.at("language"), "de");
  EXPECT_EQ(TextAt(later.dump, "TopPanel/BESTCaption"), "REKORD");
}

}  // namespace
