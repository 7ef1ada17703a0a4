#include "platform/DrawListBuilder.h"

#include "platform/Camera.h"
#include "platform/Context.h"
#include "platform/GameObject.h"
#include "platform/Graphic.h"

namespace platform {

namespace {

void AppendObject(const GameObject& object, const DrawPlacement& parent, DrawList& list) {
  if (!object.IsAlive() || !object.ActiveInHierarchy()) return;
  const RectTransform& rect = object.Rect();
  const DrawPlacement placement{parent.toWorld * rect.VisualToParentIn(parent.rect), rect.LocalRectIn(parent.rect),
                                parent.alpha * rect.animation.alpha};
  for (auto& component : object.Components())
    if (const Graphic* graphic = component->AsGraphic(); graphic && graphic->IsActiveAndEnabled())
      graphic->AppendDrawCommands(list, placement);
  for (int i = 0; i < object.ChildCount(); ++i) AppendObject(*object.Child(i), placement, list);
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
  AppendObject(ctx.SceneRoot(), DrawPlacement{Affine{}, RectF{0, 0, 0, 0}, 1}, list);
}

}  // namespace platform
