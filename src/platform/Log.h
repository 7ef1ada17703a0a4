#pragma once
// The diagnostic log: information, warning and error lines, kept in memory for the automation
// driver and copied to standard error and, once a file is set, to a log file.
//
// Any thread may write. Lines written on other threads than the one that made the log join
// the kept lines when that thread next writes or reads them, so Lines() stays a plain
// reference for the main thread, which alone reads the log.
#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace platform {

class Log {
 public:
  enum class Level { Info, Warning, Error };
  struct Line {
    Level level;
    std::string text;
  };

  void Info(std::string text) { Write(Level::Info, std::move(text)); }
  void Warning(std::string text) { Write(Level::Warning, std::move(text)); }
  void Error(std::string text) { Write(Level::Error, std::move(text)); }
  // Main thread only.
  const std::vector<Line>& Lines() const;
  bool Contains(std::string_view text) const;

  void SetFile(const std::filesystem::path& path);
  void SetEcho(bool toStandardError) { echo_ = toStandardError; }

 private:
  void Write(Level level, std::string text);
  void TakeInLinesOfOtherThreads() const;

  mutable std::mutex mutex_;
  std::thread::id mainThread_ = std::this_thread::get_id();
  mutable std::vector<Line> lines_;
  mutable std::vector<Line> otherThreads_;
  std::ofstream file_;
  bool echo_ = false;
};

}  // namespace platform
