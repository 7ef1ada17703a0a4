#pragma once
// Runs an automation script with the built game, headless, in its own data folder, and keeps
// every state the script dumped to standard output.
#include <nlohmann/json.hpp>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <sys/wait.h>

namespace tumblor::testing {

struct ScriptRun {
  int exitCode = -1;
  std::vector<nlohmann::json> dumps;  // one per "dump -", in order
  nlohmann::json dump;                // the last of them
};

// `dir` receives the data folder and the standard error of the run, both named after the script
// (the data folder after `dataName` when given, to go on from an earlier run's).
// `extraArguments` join the command line as they are (quote them yourself).
inline ScriptRun RunDriverScript(const std::filesystem::path& script, const std::filesystem::path& dir,
                                 const std::string& extraArguments = "", std::string dataName = "") {
  ScriptRun run;
  const std::string name = script.filename().string();
  if (dataName.empty()) dataName = name;
  std::string command = std::string("'") + TUMBLOR_BINARY + "' --headless --script '" + script.string() +
                        "' --data-dir '" + (dir / dataName).string() + "' " + extraArguments + " 2>'" + (dir / (name + ".err")).string() + "'";
  FILE* out = popen(command.c_str(), "r");
  if (!out) return run;
  std::string text;
  std::array<char, 4096> buffer{};
  while (fgets(buffer.data(), buffer.size(), out)) text += buffer.data();
  int status = pclose(out);
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);)
    if (!line.empty()) run.dumps.push_back(nlohmann::json::parse(line, nullptr, false));
  if (!run.dumps.empty()) run.dump = run.dumps.back();
  return run;
}

// The lines of a script that reach the game as a player's input (taps, presses, drops, keys),
// in order: what a player would have to do to get as far as the script does.
inline std::vector<std::string> InputLines(const std::filesystem::path& script) {
  std::vector<std::string> input;
  std::ifstream file(script);
  for (std::string line; std::getline(file, line);) {
    const std::string command = line.substr(0, line.find(' '));
    for (const char* kind : {"tap", "press", "drop", "down", "move", "up", "key", "tapcell"})
      if (command == kind) input.push_back(line);
  }
  return input;
}

// The point of a "tap X Y" line.
inline std::pair<float, float> TapPoint(const std::string& tapLine) {
  float x = -1, y = -1;
  std::istringstream(tapLine.substr(tapLine.find(' ') + 1)) >> x >> y;
  return {x, y};
}

// The names of the active buttons whose on-screen rectangle in `dump` holds the point.
inline std::vector<std::string> ButtonsAt(const nlohmann::json& dump, std::pair<float, float> point) {
  const auto [x, y] = point;
  std::vector<std::string> hit;
  for (const auto& [name, r] : dump["rects"].items())
    if (x >= r["x"].get<float>() && x < r["x"].get<float>() + r["width"].get<float>() && y >= r["y"].get<float>() &&
        y < r["y"].get<float>() + r["height"].get<float>())
      hit.push_back(name);
  return hit;
}

}  // namespace tumblor::testing
