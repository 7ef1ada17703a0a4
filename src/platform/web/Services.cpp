#include "platform/Services.h"

#include <emscripten.h>

namespace platform {

void DesktopServices::OpenUrl(const std::string& url) {
  openedUrls_.push_back(url);
  // Only web addresses, as on the desktop; the address reaches the page as a string argument,
  // never as script text.
  if (!url.starts_with("https://") && !url.starts_with("http://")) return;
  EM_ASM({ window.open(UTF8ToString($0), '_blank', 'noopener'); }, url.c_str());
}

}  // namespace platform
