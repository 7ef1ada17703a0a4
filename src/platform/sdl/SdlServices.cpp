#include "platform/sdl/SdlServices.h"

#include <SDL.h>

namespace platform {

void SdlServices::OpenUrl(const std::string& url) {
  openedUrls_.push_back(url);
  // Only web addresses are handed on, so a setting cannot make the opener run a local file.
  if (!url.starts_with("https://") && !url.starts_with("http://")) return;
  SDL_OpenURL(url.c_str());
}

}  // namespace platform
