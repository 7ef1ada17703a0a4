#include "platform/Log.h"

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <iostream>
#include <utility>

namespace platform {

namespace {

// Cuts `text` to `limit` bytes, never inside a UTF-8 sequence, and says what was left out.
void Shorten(std::string& text, std::size_t limit) {
  if (text.size() <= limit) return;
  // Bytes of the form 10xxxxxx continue a character, so the cut steps back to a first byte.
  std::size_t cut = limit;
  while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
  std::size_t whole = text.size();
  text.resize(cut);
  text += "... (" + std::to_string(whole) + " bytes)";
}

const char* PrefixOf(Log::Level level) {
  switch (level) {
    case Log::Level::Error: return "[error] ";
    case Log::Level::Warning: return "[warning] ";
    case Log::Level::Info: break;
  }
  return "[info] ";
}

// "2027-01-04T20:06:01.123Z ": when a line of the file was written.
std::string TimeStamp() {
  const auto now = std::chrono::system_clock::now();
  const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
  const auto millis = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
  std::tm utc{};
  gmtime_r(&seconds, &utc);
  char text[32];
  const std::size_t length = std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &utc);
  char stamp[40];
  std::snprintf(stamp, sizeof stamp, "%.*s.%03dZ ", static_cast<int>(length), text, static_cast<int>(millis));
  return stamp;
}

}  // namespace

void Log::Write(Level level, std::string text) {
  Shorten(text, kMaxLineBytes);
  const char* prefix = PrefixOf(level);
  std::lock_guard lock(mutex_);
  if (echo_ && level >= echoFrom_) std::cerr << prefix << text << '\n';
  if (file_.is_open()) {
    if (fileBytes_ >= kMaxFileBytes) OpenFile();
    const std::string stamp = TimeStamp();
    file_ << stamp << prefix << text << std::endl;
    fileBytes_ += stamp.size() + std::char_traits<char>::length(prefix) + text.size() + 1;
    // A full disk: said once on standard error, and the lines kept in memory still. The next
    // file (or a new run) tries again.
    if (!file_ && !std::exchange(writeFailed_, true))
      std::cerr << "[error] Log : cannot write " << path_.string() << ", the log goes on in memory only\n";
  }
  if (std::this_thread::get_id() != mainThread_) {
    otherThreads_.push_back({level, std::move(text)});
    return;
  }
  TakeInLinesOfOtherThreads();
  Keep({level, std::move(text)});
}

void Log::Keep(Line line) const {
  lines_.push_back(std::move(line));
  if (lines_.size() > kKeptLines) lines_.pop_front();
}

void Log::TakeInLinesOfOtherThreads() const {
  for (auto& line : otherThreads_) Keep(std::move(line));
  otherThreads_.clear();
}

const std::deque<Log::Line>& Log::Lines() const {
  std::lock_guard lock(mutex_);
  TakeInLinesOfOtherThreads();
  return lines_;
}

bool Log::Contains(std::string_view text) const {
  for (auto& line : Lines())
    if (line.text == text) return true;
  return false;
}

void Log::SetFile(const std::filesystem::path& path) {
  {
    std::lock_guard lock(mutex_);
    path_ = path;
    OpenFile();
    if (file_.is_open()) return;
    // Without a file the line would reach nobody unless echoed.
    if (!echo_) std::cerr << "[error] Log : cannot open " << path.string() << '\n';
  }
  Error("Log : cannot open " + path.string());
}

// Called with the mutex held.
void Log::OpenFile() {
  file_.close();
  std::error_code error;
  fileBytes_ = std::filesystem::file_size(path_, error);
  if (error) fileBytes_ = 0;
  if (fileBytes_ >= kMaxFileBytes) {
    std::filesystem::rename(path_, path_.string() + ".1", error);
    fileBytes_ = 0;
  }
  file_.open(path_, std::ios::app);
  writeFailed_ = false;
}

void Log::Abort(std::string_view why) {
  std::cerr << why << std::endl;
  std::abort();
}

}  // namespace platform
