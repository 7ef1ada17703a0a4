#include "platform/DrawListBuilder.h"

#include "platform/Animator.h"
#include "platform/Camera.h"
#include "platform/Context.h"
#include "platform/FadeOut.h"
#include "platform/GameObject.h"
#include "platform/Graphic.h"
#include "platform/KeyboardFocus.h"

namespace platform {

namespace {

// Only an element its animation holds at another scale is looked at: the rest are steady.
bool Resizing(const GameObject& object, bool timeRuns) {
  if (object.Rect().animation.scale == Vec2{1, 1}) return false;
  const Animator* animator = object.GetComponent<Animator>();
  return animator && !animator->AtRest(timeRuns);
}

// The fade of an element that has left the screen but is still drawn, if any.
const FadeOut* FadingOut(const GameObject& object) {
  const FadeOut* fade = object.GetComponent<FadeOut>();
  return fade && fade->Fading() ? fade : nullptr;
}

struct Walk {
  bool timeRuns;
  bool anyFading;  // else no object needs to be asked about a fade
  DrawList& list;
};

// `leaving`: the object is part of a picture that lingers after its element was hidden, so
// the flags of its own (active self, enabled) decide, not the hierarchy's.
void AppendObject(const GameObject& object, const DrawPlacement& parent, const Walk& walk, bool leaving = false) {
  if (!object.IsAlive()) return;
  const bool shown = leaving ? object.ActiveSelf() : object.ActiveInHierarchy();
  // Only an inactive object is asked about a fade, so what is on screen costs no look-up.
  const FadeOut* fade = walk.anyFading && (!shown || leaving) ? FadingOut(object) : nullptr;
  if (!shown && !fade) return;
  leaving = leaving || !shown;
  const RectTransform& rect = object.Rect();
  DrawPlacement placement{parent.toWorld * rect.VisualToParentIn(parent.rect), rect.LocalRectIn(parent.rect),
                          parent.alpha * rect.animation.alpha, parent.resizing || Resizing(object, walk.timeRuns)};
  if (fade) {
    placement.toWorld = placement.toWorld * Affine::RotationScale(0, {fade->Scale(), fade->Scale()});
    placement.alpha *= fade->Alpha();
    placement.resizing = placement.resizing || fade->toScale != 1;
  }
  for (auto& component : object.Components())
    if (const Graphic* graphic = component->AsGraphic();
        graphic && (leaving ? graphic->IsEnabled() : graphic->IsActiveAndEnabled()))
      graphic->AppendDrawCommands(walk.list, placement);
  for (int i = 0; i < object.ChildCount(); ++i) AppendObject(*object.Child(i), placement, walk, leaving);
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
  const Walk walk{ctx.GetTime().timeScale > 0, ctx.Global<FadeOut::Running>().count > 0, list};
  AppendObject(ctx.SceneRoot(), DrawPlacement{Affine{}, RectF{0, 0, 0, 0}, 1}, walk);
  ctx.Keyboard().AppendRing(ctx, list);
}

}  // namespace platform
