#pragma once
// A button that opens a web address: `url` as shipped with the scene, unless the setting named
// by `urlKey` holds another.
#include <string>

#include "platform/Component.h"

namespace tumblor {

class OpenUrlButton : public platform::Component {
 public:
  std::string url;
  std::string urlKey;

  void Start() override;
};

}  // namespace tumblor
