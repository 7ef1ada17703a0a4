/*
 * Presents the overlay of a power-up in use: texts, a turning ray and the tool's picture flying to
 * it. Open fills everything in before activating its own object, and the enable and disable hooks
 * swap the top panel out and back. Since the clean-up sits in OnDisable, it also runs when a tool
 * hides the overlay directly instead of through Close.
 */
#include "powers/PowerScreen.h"

#include "platform/Context.h"
#include "platform/Tween.h"
#include "progress/AppPathConfig.h"

namespace tumblor {

namespace {
constexpr float kRayTurnSeconds = 2;
constexpr float kToolFlySeconds = 0.2f;

void SetText(const platform::Ref<platform::Text>& text, const std::string& value) {
  if (!text) return;
  text->text = value;
  text->Owner().SetActive(true);
}
}  // namespace

void PowerScreen::Open(const std::string& heading, const std::string& instruction, platform::GameObject& tool) {
  SetText(title, heading);
  SetText(discription, instruction);
  TurnRay();
  auto& tweens = Ctx().Tweens();
  tweens.KillAllOf(tool);
  // Without a ray there is no target, and the tool simply appears where it stands.
  if (sunRay)
    tweens.Start(platform::TweenMotion::WorldPosition(tool, sunRay->Rect().WorldPosition(), {.duration = kToolFlySeconds}));
  tool.SetActive(true);
  Owner().SetActive(true);
}

// One endless turn at a time: the last one is stopped before a new one starts.
void PowerScreen::TurnRay() {
  if (!sunRay) return;
  auto& tweens = Ctx().Tweens();
  tweens.Kill(rayTurn_);
  // Starting from 0 makes each loop end at 360, the same angle it began with, so the repeat shows
  // no jump.
  sunRay->Rect().rotation = 0;
  sunRay->SetActive(true);
  rayTurn_ = tweens.Start(platform::TweenMotion::Rotation(
      *sunRay, 360, {.duration = kRayTurnSeconds, .ease = platform::Ease::Linear, .loops = platform::kLoopForever}));
}

void PowerScreen::Close() {
  AppPathConfig::SettingTap() = false;
  AppPathConfig::HammerTap() = false;
  // Raised while the overlay is still active; a listening tool may hide it first, and the line
  // below then changes nothing.
  Closed.Invoke();
  Owner().SetActive(false);
}

void PowerScreen::OnEnable() {
  if (topPanel) topPanel->SetActive(false);
}

void PowerScreen::OnDisable() {
  if (topPanel) topPanel->SetActive(true);
  if (!toolAnim) return;
  // Covers every child, so the ray goes along with whichever tool was shown.
  for (int i = 0; i < toolAnim->ChildCount(); ++i) toolAnim->Child(i)->SetActive(false);
}

}  // namespace tumblor
