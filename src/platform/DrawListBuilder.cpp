#include "platform/DrawListBuilder.h"

#include "platform/Animator.h"
#include "platform/Camera.h"
#include "platform/Context.h"
#include "platform/GameObject.h"
#include "platform/Graphic.h"

namespace platform {

namespace {

// Only an element its animation holds at another scale is looked at: the rest are steady.
bool Resizing(const GameObject& object, bool timeRuns) {
  if (object.Rect().animation.scale == Vec2{1, 1}) return false;
  const Animator* animator = object.GetComponent<Animator>();
  return animator && !animator->AtRest(timeRuns);
}

void AppendObject(const GameObject& object, const DrawPlacement& parent, bool timeRuns, DrawList& list) {
  if (!object.IsAlive() || !object.ActiveInHierarchy()) return;
  const RectTransform& rect = object.Rect();
  const DrawPlacement placement{parent.toWorld * rect.VisualToParentIn(parent.rect), rect.LocalRectIn(parent.rect),
                                parent.alpha * rect.animation.alpha, parent.resizing || Resizing(object, timeRuns)};
  for (auto& component : object.Components())
    if (const Graphic* graphic = component->AsGraphic(); graphic && graphic->IsActiveAndEnabled())
      graphic->AppendDrawCommands(list, placement);
  for (int i = 0; i < object.ChildCount(); ++i) AppendObject(*object.Child(i), placement, timeRuns, list);
}

}  // namespace

DrawList BuildDrawList(Context& ctx) {
  DrawList list;
  BuildDrawList(ctx, list);
  return list;
}

void BuildDrawList(Context& ctx, DrawList& list) {
  list.clearColor = ctx.Global<Camera>().background;
  list.commands.clear();
  // The root's parent: nothing, as RectTransform sees it.
  AppendObject(ctx.SceneRoot(), DrawPlacement{Affine{}, RectF{0, 0, 0, 0}, 1}, ctx.GetTime().timeScale > 0, list);
}

}  // namespace platform
