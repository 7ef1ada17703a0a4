#pragma once
// Shows each toast on screen for two seconds of unscaled time (a short toast), so that a
// desktop player sees what a phone would show. Lives on an object that stays active; `toast`
// is the bubble it shows, `label` its text.
#include <string>

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Text.h"

namespace tumblor {

class ToastView : public platform::Component {
 public:
  static constexpr float kShortSeconds = 2;

  platform::Ref<platform::GameObject> toast;
  platform::Ref<platform::Text> label;

  void Awake() override;
  void Update() override;
  bool NeedsUpdate() const override { return secondsLeft_ > 0; }
  void Show(const std::string& text);

 private:
  float secondsLeft_ = 0;
};

}  // namespace tumblor
