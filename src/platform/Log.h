#pragma once
// The diagnostic log: information and error lines, kept in memory for the automation driver
// and copied to standard error and, once a file is set, to a log file.
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace platform {

class Log {
 public:
  enum class Level { Info, Error };
  struct Line {
    Level level;
    std::string text;
  };

  void Info(std::string text) { Write(Level::Info, std::move(text)); }
  void Error(std::string text) { Write(Level::Error, std::move(text)); }
  const std::vector<Line>& Lines() const { return lines_; }
  bool Contains(std::string_view text) const;

  void SetFile(const std::filesystem::path& path);
  void SetEcho(bool toStandardError) { echo_ = toStandardError; }

 private:
  void Write(Level level, std::string text);

  std::vector<Line> lines_;
  std::ofstream file_;
  bool echo_ = false;
};

}  // namespace platform
