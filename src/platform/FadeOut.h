#pragma once
// Lets an element leave the screen gently: once it stops being active it is still drawn for
// `seconds` of unscaled time, fading to `toAlpha` and scaling (about its pivot) to `toScale`.
// Only the picture lingers: the element is inactive at once, so it takes no pointer input, and
// everything that reads the scene (finds, dumps, hit tests) sees it gone. Shown again while it
// fades, it is simply shown. An element never started (never on screen) leaves at once.
//
// Inside an element that fades, the descendants' own FadeOuts shape their part of the picture
// (a dialog's veil only fades while its card also shrinks).
#include "platform/Component.h"
#include "platform/Routine.h"

namespace platform {

class FadeOut final : public Component {
 public:
  // How many fade right now, run-wide: while none does, the draw list asks no inactive
  // object for a fade.
  struct Running {
    int count = 0;
  };

  float seconds = 0.15f;
  float toAlpha = 0;
  float toScale = 1;

  // Whether the builder is still to draw the element although it is inactive.
  bool Fading() const { return fading_; }
  // The pose of the fade right now: (1, 1) before it starts and for an element on screen.
  float Alpha() const;
  float Scale() const;

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  Routine Run();
  float Progress() const;
  void Stop();

  RoutineId routine_ = 0;
  float elapsed_ = 0;
  bool fading_ = false;
};

}  // namespace platform
