#pragma once
// Makes a figure (an element holding a few bricks) draggable: on touch it jumps so that its
// lowest brick sits `verticalOffset` above the finger and grows to full size, it follows the
// finger while dragged, and on release it reports the drop and glides back to where and how
// big it was. Each glide lasts 0.1 s; a new glide does not stop one that runs, so the one that
// ends last decides.
#include <vector>

#include "game/Brick.h"
#include "platform/CallbackList.h"
#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Routine.h"

namespace tumblor {

class FigureController : public platform::Component {
 public:
  static constexpr float kGlideSeconds = 0.1f;

  float verticalOffset = 0;  // parent's local units
  std::vector<platform::Ref<Brick>> bricks;
  // Raised on release when the figure has bricks; starts with one subscriber that does nothing.
  platform::CallbackList<FigureController&> PointerUp;

  FigureController();

  void ResetPosition();
  platform::Vec2 ScreenPointToAnchoredPosition(platform::Vec2 screenPoint) const;

  void Start() override;
  std::uint32_t HandledPointerEvents() const override {
    return platform::kPointerDown | platform::kPointerUp | platform::kPointerDrag;
  }
  void OnPointerDown(const platform::PointerEvent& event) override;
  void OnPointerUp(const platform::PointerEvent& event) override;
  void OnPointerDrag(const platform::PointerEvent& event) override;

 private:
  // Two routines that run side by side.
  void GlideTo(platform::Vec2 position, platform::Vec2 scale);
  // Moves the anchored position or the scale to `target` over kGlideSeconds of game time.
  platform::Routine Glide(platform::Vec2 platform::RectTransform::*value, platform::Vec2 target);

  platform::Vec2 cachedPosition{};
  platform::Vec2 cachedScale{1, 1};
};

}  // namespace tumblor
