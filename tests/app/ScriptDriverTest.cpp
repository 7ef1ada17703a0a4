/*
 * Runs driver scripts inside the test process and checks their status, output, error text and
 * stored settings. Apart from the README check, the tests go through RunScript, which builds a new
 * driver for each script and destroys it before returning, so a test can then open the same data
 * folder itself. State passes from one run to the next only through that folder. The network clock
 * tests replace the time server with a local responder, and the last test compares the driver's
 * table of verbs with the README.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "ScriptDriver.h"
#include "TempDir.h"
#include "meta/clock/SntpResponder.h"
#include "platform/Log.h"
#include "platform/Settings.h"

using tumblor::LaunchOptions;
using tumblor::ScriptDriver;
using tumblor::testing::TempDir;

namespace {

// In these tests status 0 means the script ran to its end, 1 that a command failed while running
// and 2 that a line was malformed.
struct Outcome {
  int status;
  std::string out, err;
};

Outcome RunScript(const std::string& script, const std::filesystem::path& dataDir = {}) {
  LaunchOptions options;
  options.dataDir = dataDir;
  options.assetDir = TUMBLOR_ASSET_DIR;
  // A fixed seed keeps runs repeatable; a script can give its own with a seed line.
  options.seed = 5;
  options.echoLog = false;
  ScriptDriver driver(std::move(options));
  std::istringstream in(script);
  std::ostringstream out, err;
  int status = driver.Run(in, out, err);
  return {status, out.str(), err.str()};
}

// Opens the settings file directly, without a game. Call it after RunScript has returned, when the
// driver no longer holds the store.
bool StoreHas(const std::filesystem::path& dataDir, const std::string& key) {
  platform::Log log;
  platform::Settings settings(dataDir / "settings.db", log);
  return settings.HasKey(key);
}

}  // namespace

// Each script begins with a valid line that would store A. If the driver ran lines as it read
// them, A would be in the store by the time the bad line was met.
TEST(ScriptDriver, MalformedLinesStopBeforeAnythingRuns) {
  struct Case {
    const char* script;
    const char* message;
  };
  const Case cases[] = {
      {"set A int 1\n\n# a comment\nbogus 3\n", "line 4: unknown command 'bogus'"},
      {"set A int 1\nframes many\n", "line 2: frames takes a count from 0 to 216000"},
      {"set A int 1\nframes 216001\n", "line 2: frames takes a count from 0 to 216000"},
      {"set A int 1\nframes 2147483648\n", "line 2: frames takes a count from 0 to 216000"},
      {"set A int 1\nwait 3600.5\n", "line 2: wait takes seconds from 0 to 3600"},
      {"set A int 1\nwait 2147483648\n", "line 2: wait takes seconds from 0 to 3600"},
      {"set A int 1\nwait -1\n", "line 2: wait takes seconds from 0 to 3600"},
      {"set A int 1\nwaitclock 61\n", "line 2: waitclock takes seconds of wall time from 0 to 60"},
      {"set A int 1\nset B int 99999999999\n", "line 2: set KEY int takes a whole number"},
      {"set A int 1\nclock 2024-02-31T10:00:00\n", "line 2: clock takes YYYY-MM-DDTHH:MM:SS"},
      {"set A int 1\nkey PAGEUP\n", "line 2: key takes LEFT, RIGHT, UP, DOWN, SPACE, RETURN, ESCAPE, TAB, SHIFT+TAB, CTRL+Q or F11"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    // A new folder for each case, so that an A stored by one could not show up in the next.
    TempDir data("driver");
    Outcome outcome = RunScript(c.script, data.Path());
    EXPECT_EQ(outcome.status, 2);
    EXPECT_NE(outcome.err.find(c.message), std::string::npos) << outcome.err;
    EXPECT_FALSE(StoreHas(data.Path(), "A"));  // nothing ran
  }
}

// The lines are well formed, so the script starts and fails only at its third line. What ran
// before stays stored, and the line after the failure never runs.
TEST(ScriptDriver, AFailingCommandStopsAtOnceAndWritesNothingMore) {
  TempDir data("driver");
  Outcome outcome = RunScript("set A int 1\nframes 2\npress NoSuchButton\nset B int 2\n", data.Path());
  EXPECT_EQ(outcome.status, 1);
  EXPECT_NE(outcome.err.find("line 3: press: no active button named NoSuchButton"), std::string::npos);
  EXPECT_TRUE(StoreHas(data.Path(), "A"));
  EXPECT_FALSE(StoreHas(data.Path(), "B"));
}

TEST(ScriptDriver, SetupLinesApplyBeforeTheSceneAndDumpReportsTheRun) {
  // The stored day is written day first: 01/05/24 is 1 May 2024, the date the clock line sets.
  // Both lines come before frames, so they hold when the scene starts.
  Outcome outcome = RunScript(
      "clock 2024-05-01T10:00:00\nset REWARDTIME string 01/05/24\nframes 2\ndump -\n");
  ASSERT_EQ(outcome.status, 0) << outcome.err;
  auto dump = nlohmann::json::parse(outcome.out);
  EXPECT_EQ(dump["frame"], 2);
  // The board is listed by column: five columns of seven cells, so a cell is board[column][row].
  EXPECT_EQ(dump["board"].size(), 5u);
  EXPECT_EQ(dump["board"][0].size(), 7u);
  auto active = dump["active"].get<std::vector<std::string>>();
  // Today's reward was taken before the game started, so the reward screen never opened.
  EXPECT_EQ(std::count(active.begin(), active.end(), "RewardScreen"), 0);
  EXPECT_EQ(std::count(active.begin(), active.end(), "menuBtn"), 1);
  EXPECT_EQ(dump["settings"]["REWARDTIME"], "01/05/24");
}

// Scripts that used to crash the driver: each now works or stops with an error naming its line.
TEST(ScriptDriver, HostileCommandOrdersWorkOrFailWithTheirLine) {
  struct Case {
    const char* name;
    bool pastStart;  // the script runs after the start screens, not from the very start
    const char* script;
    int status;
    const char* message;  // in standard error, or for status 0 in standard output
  };
  // The interstitial the tap asks for covers the board for 2 seconds.
  const char* ready = "clock 2024-05-01T10:00:00\nset REWARDTIME string 01/05/24\nframes 2\npress TapToPlay\nwait 2\n";
  // Row 6 is where the brick is aimed and row 0 where it lands in an empty column. That is why the
  // aiming brick is met at (1, 6), the falling one at (0, 5) just after its drop, and the settled
  // 8 in the first cell of column 0. The last case repeats the start-up lines itself because its
  // seed line comes first.
  const Case cases[] = {
      {"DumpBeforeAnyFrame", false, "dump -\n", 0, R"("frame":0,"board":[[0,0,0,0,0,0,0])"},
      {"PlaceBeforeAnyFrame", false, "place 0 0 2\nframes 1\n", 1,
       "line 1: place: no play area has started yet (it starts with the first frame)"},
      {"PlaceOnTheAimingBrick", true, "key LEFT\nplace 1 6 2\nkey DOWN\n", 1, "line 7: place: cell (1, 6) holds the aiming brick"},
      {"PlaceOnTheFallingBrick", true, "drop 0\nplace 0 5 2\nkey LEFT\n", 1,
       "line 7: place: cell (0, 5) holds the falling brick"},
      {"PlaceOutsideTheBoard", true, "place 5 0 2\n", 1, "line 6: place: cell (5, 0) is outside the board"},
      {"SettleBehindAPausingScreen", true, "drop 0\npress Menu\nsettle\n", 1,
       "line 8: settle: the screen MenuScreen pauses the game"},
      // The interstitial's loading cover takes the board's touches for 2 seconds after the tap.
      {"DropRightAfterSettlingBehindTheLoadingCover", false,
       "seed 4\nclock 2024-05-01T10:00:00\nset REWARDTIME string 01/05/24\nframes 2\npress TapToPlay\nsettle\ndrop 0\n"
       "settle\ndump -\n",
       0, R"("board":[[8,0,0,0,0,0,0])"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir data("driver");
    std::string script = c.pastStart ? std::string(ready) + c.script : c.script;
    Outcome outcome = RunScript(script, data.Path());
    EXPECT_EQ(outcome.status, c.status) << outcome.err;
    // A script that works is judged by its dump, one that fails by its error message.
    const std::string& text = c.status == 0 ? outcome.out : outcome.err;
    EXPECT_NE(text.find(c.message), std::string::npos) << text;
  }
}

TEST(ScriptDriver, AnUnreadableGameStateIsKeptAsideOnceAtStartUpWithOneLine) {
  // As on any start after the first: the score counters ask for the state before the mode does.
  Outcome outcome = RunScript(
      "set UserProgress string {\"currentGameId\":\"Tumblor_Tap(Clone)\"}\nset Tumblor_Tap(Clone) string {\n"
      "frames 2\ndump -\n");
  ASSERT_EQ(outcome.status, 0) << outcome.err;
  auto dump = nlohmann::json::parse(outcome.out);
  int copies = 0;
  // Adds 1 for each key with that beginning. What follows ".broken-" is left open, as only the
  // number of copies matters.
  for (const auto& [key, value] : dump["settings"].items()) copies += key.starts_with("Tumblor_Tap(Clone).broken-");
  EXPECT_EQ(copies, 1);
  // Although the state is asked for more than once, the error may be reported only once.
  ASSERT_EQ(dump["errors"].size(), 1u);
  EXPECT_TRUE(dump["errors"][0].get<std::string>().starts_with("Tumblor_Tap(Clone) : unreadable")) << dump["errors"];
}

TEST(ScriptDriver, DumpWritesStoredBytesThatAreNotUtf8AsReplacementCharacters) {
  TempDir data("driver");
  {
    // The inner scope closes the store before the driver opens the same file.
    platform::Log log;
    platform::Settings store(data.Path() / "settings.db", log);
    // Two kinds of bad text: the byte FF never occurs in UTF-8, and C3 begins a two-byte character
    // whose second byte is missing. JSON has to be valid UTF-8, so the dump shows each as U+FFFD,
    // the bytes EF BF BD.
    store.SetString("Name\xff", "caf\xc3");
    ASSERT_TRUE(store.Save());
  }
  for (int run = 0; run < 2; ++run) {  // and again on the same data folder
    Outcome outcome = RunScript("frames 1\ndump -\n", data.Path());
    ASSERT_EQ(outcome.status, 0) << outcome.err;
    auto dump = nlohmann::json::parse(outcome.out);
    EXPECT_EQ(dump["settings"]["Name\xef\xbf\xbd"], "caf\xef\xbf\xbd");
  }
}

TEST(ScriptDriver, WaitClockGivesTheSameClockAgainstALocalServerTenRunsInARow) {
  using tumblor::testing::SntpResponder;
  constexpr std::uint32_t kNewYear2024 = 0xE93C7F00u;  // seconds since 1900
  // Each request gets the same time after 30 milliseconds, so the answer arrives while the script
  // is already waiting and not at once.
  SntpResponder responder([](int, const SntpResponder::Bytes& request) {
    return SntpResponder::Answer{SntpResponder::Reply(request, kNewYear2024, 0), std::chrono::milliseconds(30)};
  });
  const std::string script = "set NtpServer string " + responder.Server() + "\nframes 1\nwaitclock 30\ndump -\n";
  nlohmann::json first;
  for (int run = 0; run < 10; ++run) {
    SCOPED_TRACE("run " + std::to_string(run + 1));
    TempDir data("driver");
    Outcome outcome = RunScript(script, data.Path());
    ASSERT_EQ(outcome.status, 0) << outcome.err;
    nlohmann::json clock = nlohmann::json::parse(outcome.out)["clock"];
    // The first run sets the measure for the other nine; its own values are checked after the
    // loop.
    if (run == 0) first = clock;
    EXPECT_EQ(clock, first);
  }
  // The time is in milliseconds since 1900: 0xE93C7F00 is 3913056000 seconds, times 1000. A single
  // attempt shows that the first answer was accepted.
  EXPECT_EQ(first, (nlohmann::json{{"updating", false}, {"failed", false}, {"attempts", 1},
                                   {"lastNetworkTime", 3913056000000ull}}));
}

TEST(ScriptDriver, WaitClockFailsNamingItsLineWhenTheServerStaysSilentPastTheLimit) {
  using tumblor::testing::SntpResponder;
  // An empty optional means the responder sends no answer. The limit of 0.3 is in seconds of wall
  // time, so it keeps the test short.
  SntpResponder responder([](int, const SntpResponder::Bytes&) { return std::optional<SntpResponder::Answer>(); });
  Outcome outcome = RunScript("set NtpServer string " + responder.Server() + "\nframes 1\nwaitclock 0.3\n");
  EXPECT_EQ(outcome.status, 1);
  EXPECT_NE(outcome.err.find("line 3: waitclock: the network clock still waits for its server"), std::string::npos)
      << outcome.err;
}


namespace {

// The code spans of a piece of the README, with its table's escaped bars read as bars.
std::vector<std::string> CodeSpans(const std::string& text) {
  std::vector<std::string> spans;
  // Each round resumes after the closing backtick of the span before it; an opening one without a
  // partner ends the scan.
  for (size_t open = text.find('`'); open != std::string::npos; open = text.find('`', open)) {
    size_t close = text.find('`', open + 1);
    if (close == std::string::npos) break;
    std::string span = text.substr(open + 1, close - open - 1);
    // Erases only the backslash and keeps the bar, so "a \| b" becomes "a | b". Each pass removes
    // one backslash, so the loop ends.
    for (size_t bar; (bar = span.find("\\|")) != std::string::npos;) span.erase(bar, 1);
    spans.push_back(span);
    open = close + 1;
  }
  return spans;
}

}  // namespace

// The README's driver section is the command list a script writer reads: every form of every
// verb in the driver's table has its row there and the table has every command the README
// names, and the sentence on set-up lines names just the table's set-up verbs.
TEST(ScriptDriver, TheReadmeDocumentsEveryVerbOfTheTableAndNoOther) {
  std::ifstream readme(std::filesystem::path(__FILE__).parent_path() / ".." / ".." / "README.md");
  ASSERT_TRUE(readme) << "README.md not found";
  std::set<std::string> documented, documentedSetup;
  bool inDriver = false, inCommands = false;
  for (std::string line; std::getline(readme, line);) {
    // A deeper heading starts with "###" and does not match, so subsections still belong to the
    // driver's section.
    if (line.starts_with("## ")) inDriver = line == "## The automation driver";
    if (!inDriver) continue;
    // The table begins at its header row and lasts as long as lines start with a bar. The first
    // other line ends it, so tables with another header are not read.
    inCommands = line == "| command | effect |" || (inCommands && line.starts_with("|"));
    if (inCommands && line.starts_with("| `")) {
      // Takes the first cell only, up to and including its last backtick: from "| `a`, `b` | like
      // `c` |" it reads a and b but not c. A row without that divider gives an empty piece and no
      // forms.
      for (const std::string& form : CodeSpans(line.substr(0, line.find("` | ") + 1))) documented.insert(form);
    } else if (line.find("lines before the first other command apply before the") != std::string::npos) {
      // The phrase and the verbs have to stand on the same line of the README, because only that
      // line is searched for code spans.
      for (const std::string& verb : CodeSpans(line)) documentedSetup.insert(verb);
    }
  }
  std::set<std::string> forms, setup;
  for (const ScriptDriver::Verb& verb : ScriptDriver::Verbs()) {
    // A form without arguments is the bare verb; otherwise verb and arguments are joined by one
    // space, just as the README has to write them.
    for (const std::string& arguments : verb.forms) forms.insert(arguments.empty() ? verb.name : verb.name + " " + arguments);
    if (verb.setup) setup.insert(verb.name);
  }
  // Comparing whole sets fails in both directions: for a form missing from the README and for one
  // the driver does not have.
  EXPECT_EQ(documented, forms);
  EXPECT_EQ(documentedSetup, setup);
}
