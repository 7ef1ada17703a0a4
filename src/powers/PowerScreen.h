#pragma once
// The power overlay, shown while a hammer or swap waits for its bricks and while it strikes.
// While it is visible the top panel is hidden; hiding it brings the panel back and hides the
// tool pictures. Its close button cancels a selection that has not struck yet.
#include <string>

#include "platform/CallbackList.h"
#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Text.h"
#include "platform/TweenScheduler.h"

namespace tumblor {

class PowerScreen : public platform::Component {
 public:
  platform::Ref<platform::GameObject> toolAnim;  // parent of the hammer, the spanner and the ray
  platform::Ref<platform::GameObject> topPanel;
  platform::Ref<platform::GameObject> sunRay;
  platform::Ref<platform::Text> title, discription;

  // Raised by Close, after the selection flags are cleared: the waiting power cancels.
  platform::CallbackList<> Closed;

  // Heading and instruction, the turning ray, and `tool` flying in to the ray; then shown.
  void Open(const std::string& heading, const std::string& instruction, platform::GameObject& tool);
  void Close();

  void OnEnable() override;
  void OnDisable() override;

 private:
  void TurnRay();

  platform::TweenId rayTurn_ = 0;
};

}  // namespace tumblor
