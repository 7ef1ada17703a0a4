#pragma once
// Runs a driver script through the built game, as a player of the automation would: its own
// process and data folder, every dump it writes to standard output read back as JSON.
#include <nlohmann/json.hpp>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include <sys/wait.h>

#include "TempDir.h"

namespace tumblor::testing {

class ScriptProcess {
 public:
  struct Result {
    int exitCode = -1;
    std::vector<nlohmann::json> dumps;  // every line of standard output, in order
    const nlohmann::json& Last() const {
      static const nlohmann::json none;
      return dumps.empty() ? none : dumps.back();
    }
  };

  // Each run gets a data folder of its own below one temporary folder.
  Result Run(const std::filesystem::path& script) {
    Result result;
    std::filesystem::path data = dir_.Path() / script.stem();
    std::string command = std::string("'") + TUMBLOR_BINARY + "' --headless --script '" + script.string() +
                          "' --data-dir '" + data.string() + "' 2>'" + (dir_.Path() / script.stem()).string() +
                          ".err'";
    FILE* out = popen(command.c_str(), "r");
    if (!out) return result;
    std::string line;
    std::array<char, 1 << 16> buffer{};
    while (fgets(buffer.data(), buffer.size(), out)) {
      line += buffer.data();
      if (line.empty() || line.back() != '\n') continue;
      result.dumps.push_back(nlohmann::json::parse(line, nullptr, false));
      line.clear();
    }
    int status = pclose(out);
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
  }

  const std::filesystem::path& DataRoot() const { return dir_.Path(); }

 private:
  TempDir dir_{"tumblor-scripts"};
};

}  // namespace tumblor::testing
