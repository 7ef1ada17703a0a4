// Progress moved between two data folders through a real tumblor-server on loopback: a code
// made on the first from the menu's TRANSFER, typed on the second's keypad and confirmed, restores
// the same coins, themes, stocks and best under the first's ranking identity; the code is then
// refused on a third.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "DriverScript.h"
#include "TempDir.h"
#include "server/ServerProcess.h"

namespace {

using Json = nlohmann::json;
using tumblor::testing::ServerProcess;

const std::filesystem::path kScripts = std::filesystem::path(__FILE__).parent_path() / "scripts";

// A script of the server's address, the scripts named and then `lines`, run in its own data
// folder `data` under `dir`.
tumblor::testing::ScriptRun RunDevice(int port, const std::filesystem::path& dir, const std::string& data,
                                      const std::vector<std::string>& parts) {
  const std::filesystem::path script = dir / (data + ".txt");
  std::ofstream out(script);
  out << "set ServicesUrl string http://127.0.0.1:" << port << "\n";
  for (const std::string& part : parts) {
    if (part.ends_with(".txt")) out << std::ifstream(kScripts / part).rdbuf();
    else out << part << "\n";
  }
  out.close();
  return tumblor::testing::RunDriverScript(script, dir, "", data);
}

std::string Text(const Json& dump, const std::string& path) {
  return dump["texts"].value("TransferScreen/Card/" + path, std::string("(none)"));
}

// The keypad's presses of `shown` ("2E76 KCCB"), the code's blank skipped.
std::vector<std::string> Typed(const std::string& shown) {
  std::vector<std::string> presses{"transfer_restore.txt"};
  for (char c : shown)
    if (c != ' ') presses.push_back(std::string("press Key") + c);
  presses.push_back("transfer_confirm.txt");
  return presses;
}

Json Progress(const Json& dump) { return Json::parse(dump["settings"]["UserProgress"].get<std::string>()); }

}  // namespace

TEST(TransferScripts, ACodeMovesProgressAndIdentityToAnotherDataFolderOnce) {
  tumblor::testing::TempDir temp{"tumblor-transfer"};
  ServerProcess server(temp.Path() / "server");
  ASSERT_NE(server.Port(), 0);
  const auto first = RunDevice(server.Port(), temp.Path(), "first", {"transfer_make.txt"});
  ASSERT_EQ(first.exitCode, 0);
  const Json& made = first.dump;
  const std::string code = Text(made, "Made/Code");
  ASSERT_EQ(code.size(), 9u) << code;
  EXPECT_EQ(Text(made, "Made/Expiry").rfind("Valid once, until ", 0), 0u);

  const auto second = RunDevice(server.Port(), temp.Path(), "second", Typed(code));
  ASSERT_EQ(second.exitCode, 0);
  ASSERT_EQ(second.dumps.size(), 2u);
  EXPECT_EQ(Text(second.dumps[0], "Status").rfind("This replaces this device's progress", 0), 0u);
  const Json& restored = second.dump;
  EXPECT_EQ(restored["coins"], 740);
  EXPECT_EQ(restored["topScore"], 5120);
  EXPECT_EQ(restored["powers"]["hammer"], made["powers"]["hammer"]);
  EXPECT_EQ(restored["powers"]["swap"], made["powers"]["swap"]);
  EXPECT_EQ(restored["settings"]["HammerPower"], 7);
  EXPECT_EQ(restored["settings"]["SettingPower"], 4);
  EXPECT_EQ(restored["settings"]["REWARDCLAIM"], 3);
  EXPECT_EQ(Progress(restored)["purchasedItems"], Json::array({"Lagoon"}));
  EXPECT_EQ(Progress(restored)["currentThemeId"], "Lagoon");
  EXPECT_EQ(restored["theme"]["current"], made["theme"]["current"]);
  EXPECT_EQ(restored["services"]["playerId"], made["services"]["playerId"]) << "one identity on the ranking";
  EXPECT_TRUE(restored["errors"].empty()) << restored["errors"];

  const auto third = RunDevice(server.Port(), temp.Path(), "third", Typed(code));
  ASSERT_EQ(third.exitCode, 0);
  EXPECT_EQ(Text(third.dump, "Status"), "This code has been used already");
  EXPECT_EQ(third.dump["coins"], 15) << "a refused code changes nothing";
  EXPECT_NE(third.dump["services"]["playerId"], made["services"]["playerId"]);
}

TEST(TransferScripts, WithoutARankingServerTheDialogSaysSo) {
  tumblor::testing::TempDir temp{"tumblor-transfer-alone"};
  const auto run = tumblor::testing::RunDriverScript(kScripts / "transfer_no_server.txt", temp.Path());
  ASSERT_EQ(run.exitCode, 0);
  EXPECT_EQ(Text(run.dump, "Status"), "No ranking server is set:\nprogress cannot move between devices");
  EXPECT_EQ(Text(run.dump, "Choice/MakeCode/Caption"), "(none)") << "no code to make";
  EXPECT_EQ(Text(run.dump, "Keypad/Entry"), "(none)");
}
