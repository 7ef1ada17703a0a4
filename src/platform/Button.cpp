/*
 * Darkens the graphic on pointer down and remembers which one it was, so release, disabling or the
 * next press restores that same graphic.
 */
#include "platform/Button.h"

#include "platform/GameObject.h"
#include "platform/Graphic.h"

namespace platform {

namespace {
constexpr float kHeldShade = 0.8f;
}

void Button::Press() {
  if (interactable && IsActiveAndEnabled()) onClick.Invoke();
}

void Button::OnPointerDown(const PointerEvent&) {
  if (!interactable) return;
  ReleaseShade();
  shadedGraphic_ = GetComponent<Graphic>();
  if (auto* graphic = shadedGraphic_.Get()) graphic->shade = kHeldShade;
}

void Button::OnPointerUp(const PointerEvent&) { ReleaseShade(); }

void Button::OnPointerClick(const PointerEvent&) { Press(); }

// A button hidden while held must not come back darkened.
void Button::OnDisable() { ReleaseShade(); }

// With no graphic remembered, or one destroyed meanwhile, this only clears the reference.
void Button::ReleaseShade() {
  if (auto* graphic = shadedGraphic_.Get()) graphic->shade = 1;
  shadedGraphic_.Reset();
}

}  // namespace platform
