#pragma once
// Shows on a rewarded-video button whether its video is ready: until one has loaded, the
// button wears its waiting look instead of looking live. It still takes presses, which are
// answered that no video is there yet (AdToasts).
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Image.h"
#include "platform/Math.h"
#include "platform/Text.h"

namespace tumblor {

class VideoReadyLook : public platform::Component {
 public:
  struct Look {
    platform::Color face, text;
    std::string note;
  };
  Look ready, waiting;
  platform::Ref<platform::Image> face;
  std::vector<platform::Ref<platform::Text>> texts;  // drawn in the look's text colour
  platform::Ref<platform::Text> note;                // says what the button waits for

  void Awake() override;
  void OnEnable() override { Apply(); }

 private:
  void Apply();
};

}  // namespace tumblor
