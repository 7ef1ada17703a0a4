#pragma once
// The windowed game's services: addresses go to the system's opener through SDL, which knows
// each platform's (xdg-open, the shell's URL handler, an Android intent).
#include "platform/Services.h"

namespace platform {

class SdlServices final : public Services {
 public:
  void OpenUrl(const std::string& url) override;
};

}  // namespace platform
