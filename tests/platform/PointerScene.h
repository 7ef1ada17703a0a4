#pragma once
// A run with boxes on the canvas and a pointer to poke them with, for interface tests.
#include <initializer_list>
#include <string>

#include "platform/Context.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Input.h"

namespace platform::uitest {

class PointerScene {
 protected:
  // An element with an image; `area` is its lower-left corner and size inside the parent.
  GameObject& Box(const std::string& name, RectF area, GameObject* parent = nullptr) {
    GameObject& object = ctx.CreateObject(name, parent ? parent : &ctx.SceneRoot());
    RectTransform& rect = object.Rect();
    rect.SetAnchors({0, 0}, {0, 0});
    rect.pivot = {0, 0};
    rect.anchoredPosition = {area.x, area.y};
    rect.sizeDelta = {area.width, area.height};
    object.AddComponent<Image>();
    return object;
  }

  // Queues the events and runs one frame, which dispatches them.
  void Pointer(std::initializer_list<RawPointer> events) {
    for (const RawPointer& e : events) ctx.GetInput().QueuePointer(e.action, e.position);
    ctx.RunFrame(1 / 60.f);
  }

  void Tap(Vec2 point) { Pointer({Down(point), Up(point)}); }

  static constexpr RawPointer Down(Vec2 p) { return {PointerAction::Down, p}; }
  static constexpr RawPointer MoveTo(Vec2 p) { return {PointerAction::Move, p}; }
  static constexpr RawPointer Up(Vec2 p) { return {PointerAction::Up, p}; }

  Context ctx;
};

}  // namespace platform::uitest
