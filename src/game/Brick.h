#pragma once
// A clickable image on the board. The column strips are plain Bricks; NumberedBrick builds on it.
#include "platform/CallbackList.h"
#include "platform/Component.h"
#include "platform/Image.h"
#include "platform/Ref.h"

namespace tumblor {

class Brick : public platform::Component {
 public:
  platform::CallbackList<Brick&> PointerClick;
  platform::Ref<platform::Image> sprite;

  std::uint32_t HandledPointerEvents() const override { return platform::kPointerClick; }
  void OnPointerClick(const platform::PointerEvent&) override { PointerClick.Invoke(*this); }
};

}  // namespace tumblor
