#pragma once
// The restart confirmation: YES starts a new game on the start-number form, NO closes the
// dialog. Either way the top panel goes back to its closed state.
#include "platform/Component.h"

namespace tumblor {

class RestartScreen : public platform::Component {
 public:
  void YES();
  void NO();
};

}  // namespace tumblor
