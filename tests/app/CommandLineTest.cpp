// The shell's answers before any game runs: no display, usage errors, the help.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <chrono>
#include <algorithm>
#include <cstdio>
#include <string>

#include "TempDir.h"

using tumblor::testing::TempDir;

namespace {

// What one run left behind; exitCode stays -1 when no run could be started or the shell ended by a
// signal, a value no test here expects.
struct ShellRun {
  int exitCode = -1;
  std::string err;  // standard error, whole
  double seconds = 0;
};

// The game started in `environment` with `arguments`; only its standard error is kept.
ShellRun RunShell(const std::string& environment, const std::string& arguments) {
  // The order of the two redirections matters: standard error first goes to the pipe, then
  // standard output alone goes to /dev/null. Swapped, both would end in /dev/null and err would
  // stay empty. An empty environment leaves a plain env, which passes the test's own variables on.
  const std::string command = "env " + environment + " '" + TUMBLOR_BINARY + "' " + arguments + " 2>&1 >/dev/null";
  ShellRun run;
  const auto start = std::chrono::steady_clock::now();
  FILE* err = popen(command.c_str(), "r");
  if (!err) return run;
  std::array<char, 4096> buffer{};
  while (fgets(buffer.data(), buffer.size(), err)) run.err += buffer.data();
  // Waits for the process to end, so it has to come before the clock is read: seconds then covers
  // the whole run and not just the time until standard error closed.
  const int status = pclose(err);
  run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

// Counts newline characters, so a last line without one is not counted.
int Lines(const std::string& text) { return static_cast<int>(std::count(text.begin(), text.end(), '\n')); }

}  // namespace

TEST(CommandLine, WithNoDisplayTheWindowedGameExitsOneWithOneLineWithinASecond) {
  TempDir home("tumblor-shell");
  const std::string data = "--data-dir '" + (home.Path() / "data").string() + "'";
  struct Case {
    const char* name;
    std::string environment;
    const char* says;
  };
  // The first case uses env's -u to remove each variable, since a desktop running the tests would
  // otherwise lend the game its display. The other two set a video driver, and the message has to
  // name it.
  const Case cases[] = {
      {"no display named", "-u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER", "no display to open a window on"},
      // Offscreen would run it unseen: only --headless runs without a window.
      {"the offscreen driver", "SDL_VIDEODRIVER=offscreen", "SDL_VIDEODRIVER=offscreen shows no window"},
      {"the dummy driver", "SDL_VIDEODRIVER=dummy", "SDL_VIDEODRIVER=dummy shows no window"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ShellRun run = RunShell(c.environment, data);
    EXPECT_EQ(run.exitCode, 1);
    // Exactly one line: a library's warning beside the game's own message would fail this too.
    EXPECT_EQ(Lines(run.err), 1) << run.err;
    EXPECT_NE(run.err.find(c.says), std::string::npos) << run.err;
    EXPECT_LT(run.seconds, 1.0);
  }
}

TEST(CommandLine, AUsageErrorExitsTwoWithTheParsersMessageAndAPointerToHelp) {
  struct Case {
    const char* arguments;
    const char* says;
  };
  // The range case expects the parser's whole sentence, the others only the option's name, which
  // leaves the rest of the wording free.
  const Case cases[] = {
      {"--bogus", "--bogus"},
      {"--frames 0", "--frames: Value 0 not in range 1 to 216000"},
      {"--frames x", "--frames"},
      {"--renderer fast", "--renderer"},
      {"--verify a --headless", "--verify"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arguments);
    const ShellRun run = RunShell("", c.arguments);
    EXPECT_EQ(run.exitCode, 2);
    // Searching backwards from position 0 can match only at the start, so this checks a prefix.
    EXPECT_EQ(run.err.rfind("tumblor: ", 0), 0u) << run.err;
    EXPECT_NE(run.err.find(c.says), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("Try 'tumblor --help' for the options."), std::string::npos) << run.err;
    // The limit covers all of standard error, the pointer to the help included.
    EXPECT_LT(run.err.size(), 200u) << "a short message, no range of 300 digits";
  }
}

TEST(CommandLine, TheHelpNamesWhatEachOptionTakes) {
  FILE* out = popen((std::string("'") + TUMBLOR_BINARY + "' --help").c_str(), "r");
  ASSERT_NE(out, nullptr);
  std::string help;
  std::array<char, 4096> buffer{};
  while (fgets(buffer.data(), buffer.size(), out)) help += buffer.data();
  // Zero needs both a normal end and exit status 0.
  EXPECT_EQ(pclose(out), 0);
  for (const char* shown : {"--data-dir DIR", "--script FILE", "--verify FILE", "--ad-sim FILE", "--seed N", "--frames N"})
    EXPECT_NE(help.find(shown), std::string::npos) << shown;
  // No option may show TEXT as its placeholder. The whole help is searched, so a description with
  // that word in capitals fails as well.
  EXPECT_EQ(help.find("TEXT"), std::string::npos);
}
