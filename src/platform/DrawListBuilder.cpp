#include "platform/DrawListBuilder.h"

#include "platform/Camera.h"
#include "platform/Context.h"
#include "platform/GameObject.h"
#include "platform/Graphic.h"

namespace platform {

namespace {

void AppendObject(const GameObject& object, DrawList& list) {
  if (!object.IsAlive() || !object.ActiveInHierarchy()) return;
  for (auto& component : object.Components())
    if (auto* graphic = dynamic_cast<const Graphic*>(component.get()); graphic && graphic->IsActiveAndEnabled())
      graphic->AppendDrawCommands(list);
  for (int i = 0; i < object.ChildCount(); ++i) AppendObject(*object.Child(i), list);
}

}  // namespace

DrawList BuildDrawList(Context& ctx) {
  DrawList list;
  list.clearColor = ctx.Global<Camera>().background;
  AppendObject(ctx.SceneRoot(), list);
  return list;
}

}  // namespace platform
