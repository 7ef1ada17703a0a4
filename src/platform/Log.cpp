/*
 * Each line is shortened, echoed if asked, written to the file if one is open, then kept in
 * memory, where the oldest line drops out past the limit. OpenFile serves both SetFile and the
 * rollover in Write.
 */
#include "platform/Log.h"

#include <iostream>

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

}  // namespace

void Log::Write(Level level, std::string text) {
  Shorten(text, kMaxLineBytes);
  const char* prefix = level == Level::Error ? "[error] " : "[info] ";
  if (echo_) std::cerr << prefix << text << '\n';
  if (file_.is_open()) {
    if (fileBytes_ >= kMaxFileBytes) OpenFile();
    file_ << prefix << text << std::endl;
    fileBytes_ += std::char_traits<char>::length(prefix) + text.size() + 1;
  }
  lines_.push_back({level, std::move(text)});
  if (lines_.size() > kKeptLines) lines_.pop_front();
}

bool Log::Contains(std::string_view text) const {
  for (auto& line : lines_)
    if (line.text == text) return true;
  return false;
}

void Log::SetFile(const std::filesystem::path& path) {
  path_ = path;
  OpenFile();
  if (!file_.is_open()) Error("Log : cannot open " + path.string());
}

void Log::OpenFile() {
  file_.close();
  std::error_code error;
  fileBytes_ = std::filesystem::file_size(path_, error);
  // file_size returns the largest value on failure, which would look like a full file; a file not
  // there yet counts as empty.
  if (error) fileBytes_ = 0;
  if (fileBytes_ >= kMaxFileBytes) {
    std::filesystem::rename(path_, path_.string() + ".1", error);
    fileBytes_ = 0;
  }
  file_.open(path_, std::ios::app);
}

}  // namespace platform
