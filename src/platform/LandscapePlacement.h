#pragma once
// Where an element sits on the landscape canvas: its rectangle's values there, put in place when
// the window takes the wide shape, and the portrait ones it had put back when it turns upright,
// live, whatever the element shows. A ShrinkToFit of the element rests while it is placed wide,
// since the wide place sets its scale.
#include "platform/Component.h"
#include "platform/Math.h"

namespace platform {

class LandscapePlacement : public Component {
 public:
  struct Place {
    Vec2 anchorMin{0, 0};
    Vec2 anchorMax{0, 0};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition{};
    Vec2 sizeDelta{};
    Vec2 scale{1, 1};
  };
  Place landscape;

  void OnEnable() override { Follow(); }
  void Update() override { Follow(); }
  bool NeedsUpdate() const override;

 private:
  void Follow();
  Place Read() const;
  void Write(const Place& place);

  bool wide_ = false;
  Place portrait_;
};

}  // namespace platform
