#pragma once
// Shows the coin balance and redraws on every change of the progress record.
#include "platform/Component.h"
#include "platform/Text.h"

namespace tumblor {

class CoinsCounter : public platform::Component {
 public:
  platform::Ref<platform::Text> label;

  void OnProgressUpdate();
  void Start() override;
};

}  // namespace tumblor
