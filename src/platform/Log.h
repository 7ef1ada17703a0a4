#pragma once
// The diagnostic log: information, warning and error lines, kept in memory for the automation
// driver and copied to standard error (from a chosen level up) and, once a file is set, to a
// log file, where each line starts with its time (UTC, to the millisecond).
//
// Bounded for long runs: memory keeps the last kKeptLines lines, a line longer than
// kMaxLineBytes is cut (saying how long it was), and the file starts afresh past
// kMaxFileBytes, keeping the one before it as "<file>.1".
//
// Any thread may write. Lines written on other threads than the one that made the log join
// the kept lines when that thread next writes or reads them, so Lines() stays a plain
// reference for the main thread, which alone reads the log.
#include <cstdint>
#include <deque>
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
  static constexpr std::size_t kKeptLines = 4000;
  static constexpr std::size_t kMaxLineBytes = 1000;
  static constexpr std::uintmax_t kMaxFileBytes = 1 << 20;

  void Info(std::string text) { Write(Level::Info, std::move(text)); }
  void Warning(std::string text) { Write(Level::Warning, std::move(text)); }
  void Error(std::string text) { Write(Level::Error, std::move(text)); }
  // The last kKeptLines lines, oldest first. Main thread only.
  const std::deque<Line>& Lines() const;
  bool Contains(std::string_view text) const;

  void SetFile(const std::filesystem::path& path);
  // Copies lines of `from` and above to standard error, or none.
  void SetEcho(bool toStandardError, Level from = Level::Info) {
    echo_ = toStandardError;
    echoFrom_ = from;
  }

  // Stops the process with `why` on standard error: for a broken invariant, a fault to fix that
  // no run may go on from (an error a run can meet is logged instead).
  [[noreturn]] static void Abort(std::string_view why);

 private:
  void Write(Level level, std::string text);
  // With the mutex held: a line joins the kept ones, the oldest leaving past kKeptLines.
  void Keep(Line line) const;
  // With the mutex held, on the main thread.
  void TakeInLinesOfOtherThreads() const;
  // Starts a new file once the current one is full, the old one kept as "<file>.1".
  void OpenFile();

  mutable std::mutex mutex_;
  std::thread::id mainThread_ = std::this_thread::get_id();
  mutable std::deque<Line> lines_;
  mutable std::vector<Line> otherThreads_;
  std::filesystem::path path_;
  std::ofstream file_;
  std::uintmax_t fileBytes_ = 0;
  bool echo_ = false;
  Level echoFrom_ = Level::Info;
  bool writeFailed_ = false;  // said once on standard error
};

}  // namespace platform
