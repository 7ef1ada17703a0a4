#pragma once
// A button that quits the application.
#include "platform/Component.h"

namespace tumblor {

class QuitButton : public platform::Component {
 public:
  void Start() override;
};

}  // namespace tumblor
