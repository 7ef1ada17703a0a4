#pragma once
// Runs the built game's automation driver on a script, as a user would from a shell, and keeps
// every dump the script wrote to standard output (one JSON object a line). Standard error goes
// to a file beside the data folder.
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace tumblor::testing {

struct DriverRun {
  int exitCode = -1;
  std::vector<nlohmann::json> dumps;

  const nlohmann::json& Last() const {
    static const nlohmann::json none;
    return dumps.empty() ? none : dumps.back();
  }
};

// `extraArguments` are added to the command line as they are (quote them yourself).
inline DriverRun RunDriver(const std::filesystem::path& script, const std::filesystem::path& dataDir,
                           const std::string& extraArguments = "") {
  DriverRun run;
  const std::string command = std::string("'") + TUMBLOR_BINARY + "' --headless --script '" + script.string() +
                              "' --data-dir '" + dataDir.string() + "' " + extraArguments + " 2>'" +
                              dataDir.string() + ".err'";
  FILE* out = popen(command.c_str(), "r");
  if (!out) return run;
  std::string line;
  std::array<char, 4096> buffer{};
  while (fgets(buffer.data(), buffer.size(), out)) {
    line += buffer.data();
    if (line.empty() || line.back() != '\n') continue;
    auto dump = nlohmann::json::parse(line, nullptr, false);
    if (!dump.is_discarded()) run.dumps.push_back(std::move(dump));
    line.clear();
  }
  const int status = pclose(out);
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

}  // namespace tumblor::testing
