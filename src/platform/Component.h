#pragma once
// Behaviour attached to a scene object.
//
// Life cycle, as the Context drives it:
//   Awake          once, when the object is first active in the hierarchy
//   OnEnable       each time the component becomes active (object active and component enabled)
//   Start          once, before the component's first Update
//   Update         every frame while active
//   OnDisable      each time it stops being active
//   OnDestroy      once, when it or its object is destroyed
//   OnApplicationFocus  when the application gains or loses focus
// Pointer notifications reach the nearest component up the hierarchy that handles them
// (see EventSystem); override the handler and report it in HandledPointerEvents().
#include <cstdint>
#include <limits>
#include <type_traits>

#include "platform/Ref.h"

namespace platform {

class Context;
class GameObject;
class Graphic;
class RectTransform;
struct PointerEvent;

enum PointerEventKind : std::uint32_t {
  kPointerDown = 1u << 0,
  kPointerUp = 1u << 1,
  kPointerClick = 1u << 2,
  kPointerDrag = 1u << 3,
  kPointerExit = 1u << 4,
  kPointerEnter = 1u << 5,
};

class Component : public Object {
 public:
  Component() = default;
  ~Component() override = default;

  GameObject& Owner() const { return *owner_; }
  RectTransform& Rect() const;
  Context& Ctx() const;

  void SetEnabled(bool enabled);
  // Its own switch, whatever its object's state.
  bool IsEnabled() const { return enabled_; }
  bool IsActiveAndEnabled() const { return active_; }
  // Start has run.
  bool HasStarted() const { return started_; }

  template <class T>
  T* GetComponent() const;

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnApplicationFocus(bool /*focused*/) {}
  // Whether this frame's Update may change anything without new input. An Update that only
  // answers key presses, or waits for a state that input or a callback starts, says false
  // while it rests, so the window loop may sleep. Asked only of components with an Update.
  virtual bool NeedsUpdate() const { return true; }
  // Asked of an Update that rests: the real seconds until it has work again (a refresh that
  // falls due on the clock), so the window loop sleeps no longer than that. Infinite: never
  // without input.
  virtual double SecondsToWork() const { return std::numeric_limits<double>::infinity(); }
  // This component as something drawn, if it is one (cheaper than a cast every frame).
  virtual const Graphic* AsGraphic() const { return nullptr; }

  virtual std::uint32_t HandledPointerEvents() const { return 0; }
  virtual void OnPointerDown(const PointerEvent&) {}
  virtual void OnPointerUp(const PointerEvent&) {}
  virtual void OnPointerClick(const PointerEvent&) {}
  virtual void OnPointerDrag(const PointerEvent&) {}
  virtual void OnPointerExit(const PointerEvent&) {}
  virtual void OnPointerEnter(const PointerEvent&) {}

 private:
  friend class GameObject;
  friend class Context;

  // Brings the component's activity in line with its object; runs Awake/OnEnable/OnDisable.
  void Refresh();
  void Kill();

  GameObject* owner_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool active_ = false;
};

// Whether T, or a class between it and Component, overrides Update: only those go on the
// frame's update list. An override this cannot see (not public) counts as one.
template <class T>
constexpr bool OverridesUpdate() {
  if constexpr (requires { &T::Update; })
    return !std::is_same_v<decltype(&T::Update), void (Component::*)()>;
  else
    return true;
}

}  // namespace platform

// The template members above need the full GameObject.
#include "platform/GameObject.h"
