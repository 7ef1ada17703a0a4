#pragma once
// Runs the real game without a window from a script, one command per line, at a fixed 60
// frames per second of game time, as fast as the machine allows. See README for the commands.
// The commands are one table, ScriptDriver::Verbs(): adding a command is adding its row (and its
// line in the README).
//
// Commands before the first one that advances time or sends input (seed, clock, set) apply
// before the scene is created. A malformed line stops the run before anything runs; a command
// that fails stops it at once. Either way the exit status is non-zero, the message names the
// line, and nothing more is written to the settings.
#include <filesystem>
#include <functional>
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

#include "GameLauncher.h"
#include "platform/Context.h"

namespace tumblor {

class ScriptDriver {
 public:
  using Words = std::vector<std::string>;
  struct Command {
    int line;
    Words words;
  };
  // One command of the script language.
  struct Verb {
    std::string name;
    // Its arguments as the README shows them, one entry a form of the line.
    std::vector<std::string> forms;
    // Whether it neither advances time nor sends input: such lines before the first other one
    // prepare the run before the scene is created.
    bool setup;
    // Checks a line's words (the verb first); returns an empty string or what is wrong.
    std::function<std::string(const Words&)> check;
    // Runs a checked line; false with what failed in the last argument.
    std::function<bool(ScriptDriver&, const Words&, std::ostream&, std::string&)> run;
  };
  // Every command, in the README's order.
  static const std::vector<Verb>& Verbs();

  explicit ScriptDriver(LaunchOptions options);
  ~ScriptDriver();
  // The exit status of a run whose last save failed.
  static constexpr int kUnsavedExit = 3;
  // Returns the process exit status: 0 on success, 2 for a malformed script, 1 for a failure,
  // kUnsavedExit when the settings could not be saved at the end.
  int Run(std::istream& script, std::ostream& out, std::ostream& err);
  // Checks one line's words; returns an empty string or what is wrong.
  static std::string Validate(const Words& words);
  // Reads the whole script into `commands`; false with "line N: what" in `error` at the first
  // malformed line.
  static bool Parse(std::istream& script, std::vector<Command>& commands, std::string& error);
  // The run's context, made with the driver: a test may watch it before Run.
  platform::Context& Ctx() { return *ctx_; }

 private:
  void EnsureScene();
  void Frames(long count);
  bool Settle(std::string& error);
  // Fails naming every text of the frame that overflows its box at the floor of its size.
  bool CheckFit(std::string& error);
  bool WaitClock(double seconds, std::string& error);
  bool WaitServices(double seconds, std::string& error);
  bool Pointer(platform::PointerAction action, float x, float y);
  bool Tap(float x, float y);
  bool Drop(int column, std::string& error);
  bool TapCell(int x, int y, std::string& error);
  bool PlayGames(const std::string& what, const std::string& answer, std::string& error);
  bool Press(const std::string& path, std::string& error);
  bool Key(const std::string& name);
  bool Place(int x, int y, int number, std::string& error);
  bool Dump(const std::string& target, std::ostream& out, std::string& error);
  bool Clock(const std::string& value);
  bool Set(const Words& words);
  bool Screenshot(const std::string& file, std::string& error);
  bool AdSim(const Words& words, std::string& error);
  void AdCall(const std::string& operation);

  std::filesystem::path adSimulation_;
  std::unique_ptr<platform::Context> ctx_;
  bool sceneLoaded_ = false;
  bool quit_ = false;
};

}  // namespace tumblor
