/*
 * With playOnAwake set, each enable plays the effect again; a play that is refused leaves the last
 * pitch as it was.
 */
#include "game/PlaySfx.h"

#include "platform/Context.h"
#include "progress/Director.h"

namespace tumblor {

void PlaySfx::OnEnable() {
  if (playOnAwake) Play();
}

void PlaySfx::Play() {
  Director* director = Director::Instance();
  if (!director || !director->isSound || !source) return;
  auto& ctx = Ctx();
  pitch = ctx.Rng().Range(minPitch, maxPitch);
  ctx.GetAudio().Play(source(), pitch);
}

}  // namespace tumblor
