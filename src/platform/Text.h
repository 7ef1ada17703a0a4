#pragma once
// A label written inside the element's rectangle; '\n' starts a new line. Texts let the
// pointer through by default, so a caption never steals the tap from its button.
#include <string>

#include "platform/Graphic.h"

namespace platform {

class Text : public Graphic {
 public:
  Text() { raycastTarget = false; }

  std::string text;
  float fontSize = 48;  // canvas units
  TextAlign alignment = TextAlign::Center;
  bool bold = true;

  void AppendDrawCommands(DrawList& list, const DrawPlacement& placement) const override;
};

}  // namespace platform
