#include "platform/Services.h"

#include <spawn.h>
#include <sys/wait.h>

#include <thread>

extern char** environ;

namespace platform {

void DesktopServices::OpenUrl(const std::string& url) {
  openedUrls_.push_back(url);
  // Only web addresses are handed on, so a setting cannot make the opener run a local file.
  if (!url.starts_with("https://") && !url.starts_with("http://")) return;
  pid_t pid = 0;
  std::string program = "xdg-open";
  char* argv[] = {program.data(), const_cast<char*>(url.c_str()), nullptr};
  if (posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ) == 0) {
    // Reap it in the background so it never lingers as a zombie.
    std::thread([pid] {
      int status = 0;
      waitpid(pid, &status, 0);
    }).detach();
  }
}

}  // namespace platform
