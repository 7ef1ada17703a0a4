/*
 * Turns a frame's raw pointer events into hover, press, drag, release and click calls on scene
 * components. Each event is hit-tested against the scene, hover is brought up to date, and then
 * the action runs. A press fixes its handlers in member references that later moves and the
 * release use, so a drag keeps going to the same object wherever the pointer is. Calls go out
 * through Send, which tolerates handlers that change the scene.
 */
#include "platform/EventSystem.h"

#include "platform/Context.h"
#include "platform/GameObject.h"
#include "platform/Graphic.h"

namespace platform {

namespace {

bool HasHitGraphic(const GameObject& object, Vec2 point) {
  for (auto& component : object.Components())
    if (const Graphic* graphic = component->AsGraphic(); graphic && graphic->IsAlive())
      if (graphic->IsHitBy(point)) return true;
  return false;
}

// Children are drawn after their parent and later siblings after earlier ones, so the
// reverse of drawing order finds the top-most hit first.
GameObject* TopmostHit(GameObject& object, Vec2 point) {
  // An inactive object hides its whole subtree from the pointer, since its children are not
  // visited.
  if (!object.IsAlive() || !object.ActiveInHierarchy()) return nullptr;
  for (int i = object.ChildCount() - 1; i >= 0; --i)
    if (GameObject* hit = TopmostHit(*object.Child(i), point)) return hit;
  return HasHitGraphic(object, point) ? &object : nullptr;
}

// The component's handled events are a bit mask, tested here against the bit of one kind.
bool Handles(const Component& component, PointerEventKind kind) {
  return component.IsAlive() && component.IsActiveAndEnabled() && (component.HandledPointerEvents() & kind);
}

void Deliver(Component& component, PointerEventKind kind, const PointerEvent& event) {
  switch (kind) {
    case kPointerDown: component.OnPointerDown(event); break;
    case kPointerUp: component.OnPointerUp(event); break;
    case kPointerClick: component.OnPointerClick(event); break;
    case kPointerDrag: component.OnPointerDrag(event); break;
    case kPointerExit: component.OnPointerExit(event); break;
    case kPointerEnter: component.OnPointerEnter(event); break;
  }
}

}  // namespace

void EventSystem::Process(Context& ctx, const std::vector<RawPointer>& pointers) {
  for (const RawPointer& pointer : pointers) {
    if (pointer.action == PointerAction::Cancel) {
      // A cancel has no position of its own, so the press position stands in. The up handler still
      // runs, marked cancelled, but no click follows, and hover stays as it was.
      Release(pressPosition_, nullptr, false, true);
      continue;
    }
    // Looked up per event: an earlier handler may have changed the scene.
    GameObject* current = ObjectAt(ctx, pointer.position);
    UpdateHover(pointer.position, current);
    switch (pointer.action) {
      case PointerAction::Down: Down(pointer.position, current); break;
      case PointerAction::Move: Move(pointer.position, current); break;
      case PointerAction::Up: Release(pointer.position, current, true); break;
      case PointerAction::Cancel: break;
    }
  }
}

GameObject* EventSystem::ObjectAt(Context& ctx, Vec2 canvasPoint) { return TopmostHit(ctx.SceneRoot(), canvasPoint); }

Vec2 EventSystem::ScreenToLocalPoint(const RectTransform& rect, Vec2 canvasPoint) {
  return rect.VisualToWorld().Inverse().Apply(canvasPoint);
}

// Events bubble: the nearest object from the hit one upwards with an active handler of this kind
// takes it, so a press on a label can reach the button around it.
GameObject* EventSystem::HandlerFor(GameObject* object, PointerEventKind kind) {
  for (; object && object->IsAlive(); object = object->Parent())
    for (auto& component : object->Components())
      if (Handles(*component, kind)) return object;
  return nullptr;
}

void EventSystem::Down(Vec2 position, GameObject* current) {
  // A second down without an up first ends the earlier press, with an up but no click.
  if (held_) Release(position, current, false);
  held_ = true;
  pressPosition_ = position;
  // Every handler of the press is fixed now, before the down handler can change the scene.
  pressed_ = HandlerFor(current, kPointerDown);
  upHandler_ = HandlerFor(current, kPointerUp);
  clickHandler_ = HandlerFor(current, kPointerClick);
  dragHandler_ = HandlerFor(current, kPointerDrag);
  Send(pressed_, kPointerDown, MakeEvent(position, current));
}

void EventSystem::Move(Vec2 position, GameObject* current) {
  if (held_) Send(dragHandler_, kPointerDrag, MakeEvent(position, current));
}

void EventSystem::Release(Vec2 position, GameObject* current, bool mayClick, bool cancelled) {
  if (!held_) return;
  // Built before the reset below, so up and click handlers still learn which object was pressed.
  PointerEvent event = MakeEvent(position, current);
  event.cancelled = cancelled;
  Ref<GameObject> upHandler = upHandler_;
  Ref<GameObject> clickHandler = clickHandler_;
  // A click needs the release to resolve to the press's click handler: pressing one child of a
  // button and releasing over another counts, releasing outside does not.
  bool clicked = mayClick && clickHandler && HandlerFor(current, kPointerClick) == clickHandler.Get();
  // The press is cleared before any handler runs, hence the copies above.
  held_ = false;
  pressed_.Reset();
  upHandler_.Reset();
  clickHandler_.Reset();
  dragHandler_.Reset();
  Send(upHandler, kPointerUp, event);
  if (clicked) Send(clickHandler, kPointerClick, event);
}

void EventSystem::UpdateHover(Vec2 position, GameObject* current) {
  GameObject* exitHandler = HandlerFor(current, kPointerExit);
  GameObject* enterHandler = HandlerFor(current, kPointerEnter);
  // Moving from A to B sends exit to A, then enter to B; staying within the same handler sends
  // neither.
  Ref<GameObject> left = exitHandler_.Get() != exitHandler ? exitHandler_ : Ref<GameObject>();
  Ref<GameObject> entered = enterHandler_.Get() != enterHandler ? Ref<GameObject>(enterHandler) : Ref<GameObject>();
  exitHandler_ = exitHandler;
  enterHandler_ = enterHandler;
  PointerEvent event = MakeEvent(position, current);
  Send(left, kPointerExit, event);
  Send(entered, kPointerEnter, event);
}

PointerEvent EventSystem::MakeEvent(Vec2 position, GameObject* current) const {
  return {position, pressPosition_, current, pressed_};
}

void EventSystem::Send(const Ref<GameObject>& handler, PointerEventKind kind, const PointerEvent& event) {
  GameObject* object = handler.Get();
  if (!object) return;
  // A callback may add, remove or destroy components: walk a snapshot.
  std::vector<Ref<Component>> receivers;
  for (auto& component : object->Components())
    if (Handles(*component, kind)) receivers.emplace_back(component.get());
  // A receiver destroyed or disabled by an earlier one is skipped.
  for (auto& receiver : receivers)
    if (Component* live = receiver.Get(); live && live->IsActiveAndEnabled()) Deliver(*live, kind, event);
}

}  // namespace platform
