#pragma once
// The restart confirmation: YES starts a new game on the start-number form, with the top
// panel closed; NO closes the dialog back to where it was opened from, as the top panel's
// close button does.
#include "platform/Component.h"

namespace tumblor {

class RestartScreen : public platform::Component {
 public:
  void YES();
  void NO();
};

}  // namespace tumblor
