#pragma once
// Reports which column strip the finger is on. The strips are this element's children, in
// column order, so a strip's position among its siblings is its column.
#include "platform/CallbackList.h"
#include "platform/Component.h"
#include "platform/Input.h"

namespace tumblor {

class TapInputController : public platform::Component {
 public:
  platform::CallbackList<int> PointerDown;
  platform::CallbackList<int> PointerDrag;
  platform::CallbackList<> PointerUp;
  platform::CallbackList<> PointerCancel;
  platform::CallbackList<> PointerExit;
  bool pointerDown = false;

  std::uint32_t HandledPointerEvents() const override {
    return platform::kPointerDown | platform::kPointerUp | platform::kPointerDrag | platform::kPointerExit;
  }
  void OnPointerDown(const platform::PointerEvent& event) override;
  void OnPointerDrag(const platform::PointerEvent& event) override;
  void OnPointerUp(const platform::PointerEvent& event) override;
  void OnPointerExit(const platform::PointerEvent& event) override;

  // A press on the strip of `column` and a release, as a touch would make them; the keyboard
  // goes through these so that both reach the game by the same events.
  void PressColumn(int column);
  void Release();

 private:
  // The column of the strip under the pointer, or -1 when the pointer is not on a strip.
  static int StripUnder(const platform::PointerEvent& event);
};

}  // namespace tumblor
