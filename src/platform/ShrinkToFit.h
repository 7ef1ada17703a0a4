#pragma once
// Scales its element down, never up, so that it fits the height its parent leaves under
// `topMargin` and over `bottomMargin`, its top edge held `topMargin` under the parent's top:
// a board keeps its place under the top bar and shrinks when room is taken at the bottom (a
// banner). Given more room than its height (a window taller than the canvas), it stands in the
// middle of it. The element is anchored at a point of its parent (both anchors equal). It follows
// the parent's height as it changes and rests while it does not.
#include "platform/Component.h"

namespace platform {

class ShrinkToFit : public Component {
 public:
  float topMargin = 0;
  float bottomMargin = 0;

  void Fit();
  void OnEnable() override { Fit(); }
  void Update() override { Fit(); }
  bool NeedsUpdate() const override { return ParentHeight() != fittedFor_; }

 private:
  float ParentHeight() const;

  float fittedFor_ = -1;
};

}  // namespace platform
