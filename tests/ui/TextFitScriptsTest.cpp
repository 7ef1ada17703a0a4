// Nothing clips in any language: the main screens, opened one after another through the built
// game's driver, with every text measured by the renderer's own layout at the floor of its size;
// then the transfer dialog's panes against a tumblor-server on loopback, shared by the languages.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "DriverScript.h"
#include "TempDir.h"
#include "server/ServerProcess.h"

namespace {

namespace fs = std::filesystem;

const fs::path kScripts = fs::path(__FILE__).parent_path() / "scripts";

// One tumblor-server for the transfer dialog's runs, started at the first of them.
struct SharedServer {
  tumblor::testing::TempDir dir{"tumblor-fit-server"};
  tumblor::testing::ServerProcess process{dir.Path()};

  static int Port() {
    static SharedServer server;
    return server.process.Port();
  }
};

class EveryScreenFits : public ::testing::TestWithParam<const char*> {
 protected:
  // Runs `lines` and then the script `name` in the language of the test; its dump.
  static nlohmann::json RunFits(const std::string& name, const std::string& lines = "") {
    tumblor::testing::TempDir dir("tumblor-fit");
    const std::string language = GetParam();
    const fs::path script = dir.Path() / ("fits-" + language + ".txt");
    {
      std::ofstream out(script);
      out << "language " << language << '\n' << lines << std::ifstream(kScripts / name).rdbuf();
    }
    tumblor::testing::ScriptRun run = tumblor::testing::RunDriverScript(script, dir.Path(), "", "data");
    std::ifstream err(dir.Path() / (script.filename().string() + ".err"));
    const std::string errors((std::istreambuf_iterator<char>(err)), std::istreambuf_iterator<char>());
    EXPECT_EQ(run.exitCode, 0) << errors;
    if (run.exitCode != 0) return {};
    EXPECT_EQ(run.dump.at("language"), language);
    return run.dump;
  }
};

TEST_P(EveryScreenFits, InItsLanguage) { RunFits("every_screen_fits.txt"); }

TEST_P(EveryScreenFits, TheTransferDialogInItsLanguage) {
  const int port = SharedServer::Port();
  ASSERT_NE(port, 0);
  const nlohmann::json dump =
      RunFits("every_transfer_pane_fits.txt", "set ServicesUrl string http://127.0.0.1:" + std::to_string(port) + "\n");
  if (HasFailure()) return;
  // The last pane is the keypad again, with the server's answer to an unknown code in the
  // language of the test.
  const std::string kUnknown = "No such code: check it and try again";
  EXPECT_NE(dump["texts"].value("TransferScreen/Card/Keypad/Entry", ""), "") << dump["texts"];
  const std::string status = dump["texts"].value("TransferScreen/Card/Status", "");
  if (std::string(GetParam()) == "en") {
    EXPECT_EQ(status, kUnknown);
  } else {
    EXPECT_NE(status, kUnknown) << "not translated";
  }
  EXPECT_NE(status, "");
}

std::string NameOf(const ::testing::TestParamInfo<const char*>& info) { return info.param; }

INSTANTIATE_TEST_SUITE_P(EveryLanguage, EveryScreenFits,
                         ::testing::Values("en", "de", "fr", "es", "pt_BR", "it", "ru", "tr", "ar", "hi", "ja", "zh_CN"),
                         NameOf);

}  // namespace
