#pragma once
// Pointer dispatch: turns the raw pointer queue of a frame into notifications for components.
//
// Hit test: the object under the pointer is the top-most one (drawn last: later siblings and
// children over their parents) that is active and has an active Graphic with raycastTarget on
// containing the point as drawn. A notification then goes to the nearest object up from there
// (itself included) with an active component handling that kind, and to each such component
// on it.
//
// One press, as seen by the handlers:
//   Down   handlers for down, up, click and drag are looked up once; the pointer is captured
//   Move   drag to the drag handler of the press, whatever is under the pointer now
//   Up     up to the up handler of the press; click too, if the click handler looked up from
//          the object now under the pointer is the press's click handler
//   Down while already held: the old press is released first, without a click
// Every action first looks at what is under the pointer: when its exit handler changes, the
// old one gets exit; when its enter handler changes, the new one gets enter. Moving between
// children of one handler's element therefore says nothing. A captured handler that dies
// drops out silently; handlers may destroy objects or change the hierarchy in their callbacks.
#include <vector>

#include "platform/Component.h"
#include "platform/Input.h"
#include "platform/Math.h"
#include "platform/Ref.h"

namespace platform {

class Context;
class GameObject;
class RectTransform;

class EventSystem {
 public:
  void Process(Context& ctx, const std::vector<RawPointer>& pointers);
  bool PointerHeld() const { return held_; }

  // The top-most hit-tested object at a canvas point, or nullptr.
  static GameObject* ObjectAt(Context& ctx, Vec2 canvasPoint);
  // A canvas point in an element's local space (origin at its pivot), as the element is drawn.
  static Vec2 ScreenToLocalPoint(const RectTransform& rect, Vec2 canvasPoint);
  // The object that takes `kind` for a pointer over `object`, or nullptr.
  static GameObject* HandlerFor(GameObject* object, PointerEventKind kind);

 private:
  void Down(Vec2 position, GameObject* current);
  void Move(Vec2 position, GameObject* current);
  // Ends the press: its up handler is told (with `cancelled` when the system took the pointer).
  void Release(Vec2 position, GameObject* current, bool mayClick, bool cancelled = false);
  void UpdateHover(Vec2 position, GameObject* current);
  PointerEvent MakeEvent(Vec2 position, GameObject* current) const;
  static void Send(const Ref<GameObject>& handler, PointerEventKind kind, const PointerEvent& event);

  // The press in progress: its handlers were fixed at the press (the capture).
  bool held_ = false;
  Vec2 pressPosition_{};
  Ref<GameObject> pressed_;  // took the down notification; also reported in every event
  Ref<GameObject> upHandler_;
  Ref<GameObject> clickHandler_;
  Ref<GameObject> dragHandler_;
  // Handlers for what was last under the pointer, to tell when it leaves or enters one.
  Ref<GameObject> exitHandler_;
  Ref<GameObject> enterHandler_;
};

}  // namespace platform
