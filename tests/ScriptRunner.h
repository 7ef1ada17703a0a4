#pragma once
// Runs an automation script through the built game, in a data folder of the caller's, and
// collects every state the script dumped to standard output (one JSON object per line).
#include <array>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>
#include <sys/wait.h>

namespace tumblor::testing {

struct ScriptResult {
  int exitCode = -1;
  std::vector<nlohmann::json> dumps;  // in the order dumped; unreadable lines are discarded

  const nlohmann::json& Last() const {
    static const nlohmann::json none;
    return dumps.empty() ? none : dumps.back();
  }
};

inline ScriptResult RunDriverScript(const std::filesystem::path& script, const std::filesystem::path& dataDir) {
  ScriptResult result;
  std::string command = std::string("'") + TUMBLOR_BINARY + "' --headless --script '" + script.string() +
                        "' --data-dir '" + dataDir.string() + "' 2>'" + dataDir.string() + ".err'";
  FILE* out = popen(command.c_str(), "r");
  if (!out) return result;
  std::string line;
  std::array<char, 4096> buffer{};
  while (fgets(buffer.data(), buffer.size(), out)) {
    line += buffer.data();
    if (line.empty() || line.back() != '\n') continue;
    auto json = nlohmann::json::parse(line, nullptr, false);
    if (json.is_object()) result.dumps.push_back(std::move(json));
    line.clear();
  }
  int status = pclose(out);
  result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return result;
}

}  // namespace tumblor::testing
