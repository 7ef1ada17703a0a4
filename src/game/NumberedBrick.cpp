/*
 * The number and the colour index are set independently of each other; a new index, or a theme
 * change heard after Start, goes through UpdateColors, which repaints label, label picture and
 * body from one theme. Each move is a routine that hands a tween to the scheduler, and a path is a
 * chain of moves, each started by the completion of the one before. The animation calls report
 * back after a zero-second wait, not when the animation ends.
 */
#include "game/NumberedBrick.h"

#include <algorithm>

#include "platform/Animator.h"
#include "platform/Context.h"
#include "platform/GameObject.h"
#include "platform/TweenScheduler.h"
#include "themes/PaletteIndex.h"
#include "themes/ThemeController.h"
#include "themes/ThemePreset.h"

namespace tumblor {

void NumberedBrick::Start() {
  auto& themes = ThemeController::Instance();
  // The subscription covers only later changes, so the current theme is applied here first.
  UpdateColors(themes.CurrentTheme());
  // Bound to the brick: a destroyed brick is never recoloured.
  themes.ThemeChanged.Add(*this, [this](const ThemePreset& theme) { UpdateColors(theme); });
}

void NumberedBrick::SetNumber(int value) {
  number = value;
  if (label) label->text = std::to_string(value);
}

void NumberedBrick::SetColorIndex(int value) {
  colorIndex = value;
  UpdateColors(ThemeController::Instance().CurrentTheme());
}

void NumberedBrick::UpdateColors(const ThemePreset& theme) {
  if (label) {
    // Hidden first and shown again below only for a sprite theme, so a change to a text theme
    // leaves no picture over the number.
    if (labelImage) labelImage->Owner().SetActive(false);
    label->Owner().SetActive(theme.label.labelType == LabelType::Text);
    if (auto* color = PaletteEntry(theme.labelColors, colorIndex)) label->color = *color;
  }
  if (labelImage && theme.label.labelType == LabelType::Sprite) {
    const auto& collection = sritesCollection == CollectionType::Linear ? theme.label.linearCollection
                                                                         : theme.label.parallelCollection;
    if (auto* picture = collection ? PaletteEntry(collection->sprites, colorIndex) : nullptr) {
      labelImage->sprite = *picture;
      if (auto* color = PaletteEntry(theme.labelColors, colorIndex)) labelImage->color = *color;
    }
    labelImage->Owner().SetActive(collection != nullptr);
  }
  // The palette entries below are dereferenced directly, so an empty texture list has to leave
  // here; the body then keeps its picture.
  if (!sprite || theme.spriteTexture.empty()) return;
  if (!label && !theme.spriteNoLabelColors.empty()) {
    // Bricks without a number cycle through the palette.
    int modulus = static_cast<int>(theme.spriteNoLabelColors.size());
    // The second modulo brings negative indices into range: with 5 colours, index 7 gives 2, and
    // -1 gives -1 + 5 = 4.
    sprite->sprite = *PaletteEntry(theme.spriteTexture, ((colorIndex % modulus) + modulus) % modulus);
  } else {
    int index = theme.spriteColors.empty() ? colorIndex
                                           : static_cast<int>(PaletteIndex(colorIndex, theme.spriteColors.size()));
    sprite->sprite = *PaletteEntry(theme.spriteTexture, index);
  }
}

void NumberedBrick::DoLocalMove(platform::Vec2 position, std::function<void()> onComplete) {
  Ctx().Routines().Start(*this, LocalMove(position, std::move(onComplete)));
}

platform::Routine NumberedBrick::LocalMove(platform::Vec2 position, std::function<void()> onComplete) {
  co_await platform::NextFrame{};
  platform::TweenSettings settings;
  settings.duration = moveDuration;
  platform::Ref<NumberedBrick> self(this);
  settings.onComplete = [self, position, onComplete] {
    // The tween may end after the brick is gone; the callback is then dropped, and whatever waits
    // for it does not go on.
    if (!self) return;
    self->Rect().anchoredPosition = position;
    if (onComplete) onComplete();
  };
  Ctx().Tweens().Start(platform::TweenMotion::AnchoredPosition(Owner(), position, std::move(settings)));
}

// A path of three points makes three moves, and `onComplete` runs once, after the last. An empty
// path calls it at once, before this returns.
void NumberedBrick::DoLocalPath(std::vector<platform::Vec2> path, std::function<void()> onComplete) {
  if (path.empty()) {
    if (onComplete) onComplete();
    return;
  }
  platform::Vec2 next = path.front();
  path.erase(path.begin());
  DoLocalMove(next, [this, path = std::move(path), onComplete]() mutable { DoLocalPath(std::move(path), onComplete); });
}

void NumberedBrick::FireTrigger(const char* trigger) {
  if (auto* animator = GetComponent<platform::Animator>()) animator->SetTrigger(trigger);
}

void NumberedBrick::TriggerThenCall(const char* trigger, std::function<void()> onComplete) {
  FireTrigger(trigger);
  Ctx().Routines().Start(*this, DelayedCall(std::move(onComplete), 0));
}

void NumberedBrick::DoLandingAnimation(std::function<void()> onComplete) { TriggerThenCall("Land", std::move(onComplete)); }
void NumberedBrick::DoMergingAnimation(std::function<void()> onComplete) { TriggerThenCall("Merge", std::move(onComplete)); }
void NumberedBrick::DoBlinkingAnimation() { FireTrigger("Blink"); }
void NumberedBrick::DoStopBlinking() { FireTrigger("Default"); }

platform::Routine NumberedBrick::DelayedCall(std::function<void()> onComplete, float delay) {
  co_await platform::WaitSeconds{delay};
  if (onComplete) onComplete();
}

void NumberedBrick::SetSize(float size) {
  // Sizes above the limit are cut, so 200 becomes 187; smaller ones pass unchanged.
  float side = std::min(size, kMaxSize);
  Rect().SetSize({side, side});
}

}  // namespace tumblor
