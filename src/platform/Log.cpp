#include "platform/Log.h"

#include <iostream>

namespace platform {

namespace {
const char* PrefixOf(Log::Level level) {
  switch (level) {
    case Log::Level::Error: return "[error] ";
    case Log::Level::Warning: return "[warning] ";
    case Log::Level::Info: break;
  }
  return "[info] ";
}
}  // namespace

void Log::Write(Level level, std::string text) {
  std::lock_guard lock(mutex_);
  if (echo_) std::cerr << PrefixOf(level) << text << '\n';
  if (file_.is_open()) file_ << PrefixOf(level) << text << std::endl;
  if (std::this_thread::get_id() != mainThread_) {
    otherThreads_.push_back({level, std::move(text)});
    return;
  }
  TakeInLinesOfOtherThreads();
  lines_.push_back({level, std::move(text)});
}

// Called with the mutex held, on the main thread.
void Log::TakeInLinesOfOtherThreads() const {
  for (auto& line : otherThreads_) lines_.push_back(std::move(line));
  otherThreads_.clear();
}

const std::vector<Log::Line>& Log::Lines() const {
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
    file_.open(path, std::ios::app);
    if (file_.is_open()) return;
  }
  Error("Log : cannot open " + path.string());
}

}  // namespace platform
