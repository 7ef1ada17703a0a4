#pragma once
// A clickable element: a press and release over it raises onClick. While held, the graphic on
// the same object is drawn darker (through its shade, leaving colour, layout and animation alone).
#include <cstdint>

#include "platform/CallbackList.h"
#include "platform/Component.h"
#include "platform/Ref.h"

namespace platform {

class Graphic;

class Button : public Component {
 public:
  bool interactable = true;
  // Return and Space press it while no focus ring shows: a screen's one obvious answer.
  bool keyboardDefault = false;
  // Escape presses it: a screen's close button, or the board's menu button.
  bool escapes = false;
  CallbackList<> onClick;

  // What a click does, without a pointer: raises onClick when interactable and active.
  void Press();

  std::uint32_t HandledPointerEvents() const override { return kPointerDown | kPointerUp | kPointerClick; }
  void OnPointerDown(const PointerEvent&) override;
  void OnPointerUp(const PointerEvent&) override;
  void OnPointerClick(const PointerEvent&) override;
  void OnDisable() override;

 private:
  void ReleaseShade();

  Ref<Graphic> shadedGraphic_;
};

}  // namespace platform
