#pragma once
// A panel whose content a toggle shows and hides; any of its hide buttons switches the toggle
// off. Subclasses change what showing and hiding do.
#include <vector>

#include "platform/Button.h"
#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Toggle.h"

namespace tumblor {

class Panel : public platform::Component {
 public:
  platform::Ref<platform::Toggle> showToggle;
  std::vector<platform::Ref<platform::Button>> hideButtons;
  platform::Ref<platform::GameObject> content;

  virtual void Show();
  virtual void Hide();
  void OnOptionsToggleClick(bool value);

  void Awake() override { SetUp(); }

 protected:
  // Runs once, when the component is created.
  virtual void SetUp();
};

}  // namespace tumblor
