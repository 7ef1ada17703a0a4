/*
 * Stamps each line with the time in seconds and writes it whole; the text is built first, so the
 * lock covers just the write and the flush.
 */
#include "server/ServerLog.h"

#include <chrono>

#include "server/LeaderboardWindow.h"

namespace tumblor::server {

void ServerLog::Write(const std::string& line) {
  const auto now = std::chrono::system_clock::now().time_since_epoch();
  const std::string text =
      LeaderboardWindow::Timestamp(std::chrono::duration_cast<std::chrono::seconds>(now).count()) + " " + line + "\n";
  std::lock_guard lock(mutex_);
  std::fwrite(text.data(), 1, text.size(), out_);
  std::fflush(out_);
}

}  // namespace tumblor::server
