#pragma once
// The diagnostic log: information and error lines, kept in memory for the automation driver
// and copied to standard error and, once a file is set, to a log file.
//
// Bounded for long runs: memory keeps the last kKeptLines lines, a line longer than
// kMaxLineBytes is cut (saying how long it was), and the file starts afresh past
// kMaxFileBytes, keeping the one before it as "<file>.1".
#include <cstdint>
#include <deque>
#include <filesystem>
#include <fstream>
#include <string>

namespace platform {

class Log {
 public:
  enum class Level { Info, Error };
  struct Line {
    Level level;
    std::string text;
  };
  static constexpr std::size_t kKeptLines = 4000;
  static constexpr std::size_t kMaxLineBytes = 1000;
  static constexpr std::uintmax_t kMaxFileBytes = 1 << 20;

  void Info(std::string text) { Write(Level::Info, std::move(text)); }
  void Error(std::string text) { Write(Level::Error, std::move(text)); }
  // The last kKeptLines lines, oldest first.
  const std::deque<Line>& Lines() const { return lines_; }
  bool Contains(std::string_view text) const;

  void SetFile(const std::filesystem::path& path);
  void SetEcho(bool toStandardError) { echo_ = toStandardError; }

 private:
  void Write(Level level, std::string text);
  // Starts a new file once the current one is full, the old one kept as "<file>.1".
  void OpenFile();

  std::deque<Line> lines_;
  std::filesystem::path path_;
  std::ofstream file_;
  std::uintmax_t fileBytes_ = 0;
  bool echo_ = false;
};

}  // namespace platform
