/*
 * Runs the fade as a routine that OnDisable starts and that adds up unscaled time, from which
 * alpha and scale are worked out on request. Stop serves re-enabling, destruction and the natural
 * end alike.
 */
#include "platform/FadeOut.h"

#include <algorithm>

#include "platform/Context.h"
#include "platform/Ease.h"

namespace platform {

float FadeOut::Progress() const {
  if (!fading_ || seconds <= 0) return 0;
  return Eased(Ease::InQuad, std::clamp(elapsed_ / seconds, 0.f, 1.f));
}

// Halfway through, eased progress is 0.25, so with toAlpha 0 the alpha is 0.75.
float FadeOut::Alpha() const { return 1 + (toAlpha - 1) * Progress(); }
float FadeOut::Scale() const { return 1 + (toScale - 1) * Progress(); }

void FadeOut::Stop() {
  if (routine_) Ctx().Routines().Stop(routine_);
  routine_ = 0;
  // Lowers the count only while a fade is running, so repeated calls do not lower it twice.
  if (fading_) --Ctx().Global<Running>().count;
  fading_ = false;
}

void FadeOut::OnEnable() { Stop(); }
void FadeOut::OnDestroy() { Stop(); }

void FadeOut::OnDisable() {
  if (!HasStarted() || seconds <= 0) return;
  elapsed_ = 0;
  fading_ = true;
  ++Ctx().Global<Running>().count;
  routine_ = Ctx().Routines().Start(*this, Run());
}

// Frame by frame, so that the window keeps drawing while the picture changes.
Routine FadeOut::Run() {
  while (elapsed_ < seconds) {
    co_await NextFrame{};
    elapsed_ += Ctx().GetTime().unscaledDeltaTime;
  }
  routine_ = 0;  // ends here: nothing to stop
  Stop();
}

}  // namespace platform
