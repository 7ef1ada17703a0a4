#include "platform/Log.h"

#include <iostream>

namespace platform {

void Log::Write(Level level, std::string text) {
  const char* prefix = level == Level::Error ? "[error] " : "[info] ";
  if (echo_) std::cerr << prefix << text << '\n';
  if (file_.is_open()) file_ << prefix << text << std::endl;
  lines_.push_back({level, std::move(text)});
}

bool Log::Contains(std::string_view text) const {
  for (auto& line : lines_)
    if (line.text == text) return true;
  return false;
}

void Log::SetFile(const std::filesystem::path& path) {
  file_.open(path, std::ios::app);
  if (!file_.is_open()) Error("Log : cannot open " + path.string());
}

}  // namespace platform
