#pragma once
// A fixture for the driver scripts of one folder: each runs with the built game in a data
// folder of its own under one temporary folder, and must end with status 0, dump as many
// states as the test expects and log no error.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>

#include "DriverScript.h"
#include "TempDir.h"

namespace tumblor::testing {

class ScriptFixture : public ::testing::Test {
 protected:
  explicit ScriptFixture(std::filesystem::path scripts) : scripts_(std::move(scripts)) {}

  // With `dataOf`, in the data folder an earlier script of that name left behind.
  ScriptRun Run(const std::string& name, size_t dumps, const std::string& dataOf = "") {
    ScriptRun run = RunDriverScript(scripts_ / name, data_.Path(), "", dataOf);
    EXPECT_EQ(run.exitCode, 0) << name;
    EXPECT_EQ(run.dumps.size(), dumps) << name;
    for (const auto& dump : run.dumps) EXPECT_TRUE(dump["errors"].empty()) << name << ": " << dump["errors"];
    return run;
  }
  // The data folder a script ran in (or will run in), named after the script.
  std::filesystem::path DataOf(const std::string& name) const { return data_.Path() / name; }

 private:
  std::filesystem::path scripts_;
  TempDir data_{"tumblor-scripts"};
};

}  // namespace tumblor::testing
