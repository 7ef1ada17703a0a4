// Nothing clips in any language: the main screens, opened one after another through the built
// game's driver, with every text measured by the renderer's own layout at the floor of its size.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "DriverScript.h"
#include "TempDir.h"

namespace {

namespace fs = std::filesystem;

const fs::path kScript = fs::path(__FILE__).parent_path() / "scripts" / "every_screen_fits.txt";

class EveryScreenFits : public ::testing::TestWithParam<const char*> {};

TEST_P(EveryScreenFits, InItsLanguage) {
  tumblor::testing::TempDir dir("tumblor-fit");
  const std::string language = GetParam();
  const fs::path script = dir.Path() / ("fits-" + language + ".txt");
  {
    std::ofstream out(script);
    out << "language " << language << '\n' << std::ifstream(kScript).rdbuf();
  }
  tumblor::testing::ScriptRun run = tumblor::testing::RunDriverScript(script, dir.Path(), "", "data");
  std::ifstream err(dir.Path() / (script.filename().string() + ".err"));
  const std::string errors((std::istreambuf_iterator<char>(err)), std::istreambuf_iterator<char>());
  ASSERT_EQ(run.exitCode, 0) << errors;
  EXPECT_EQ(run.dump.at("language"), language);
}

std::string NameOf(const ::testing::TestParamInfo<const char*>& info) { return info.param; }

INSTANTIATE_TEST_SUITE_P(EveryLanguage, EveryScreenFits,
                         ::testing::Values("en", "de", "fr", "es", "pt_BR", "it", "ru", "tr", "ar", "hi", "ja", "zh_CN"),
                         NameOf);

}  // namespace
