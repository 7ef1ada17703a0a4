#pragma once
// A label written inside the element's rectangle; '\n' starts a new line. Texts let the
// pointer through by default, so a caption never steals the tap from its button. `text` is the
// English text (or a value); what is shown is its translation in the run's language.
#include <string>

#include "platform/Graphic.h"
#include "platform/Translator.h"

namespace platform {

class Text : public Graphic {
 public:
  Text() { raycastTarget = false; }

  std::string text;
  // A text with a plural: `text` is its English singular, `plural` its other form, and the
  // catalogue's form for `count` is shown.
  std::string plural;
  unsigned long count = 1;
  // Filled into the shown text's "{name}" placeholders, so a text such as "Day {n}" is
  // translated whole and re-texted with the language.
  Translator::Values values;
  float fontSize = 48;  // canvas units
  TextAlign alignment = TextAlign::Center;
  bool bold = true;

  const std::string& Shown() const;

  void AppendDrawCommands(DrawList& list, const DrawPlacement& placement) const override;

 private:
  mutable std::string filled_;
};

}  // namespace platform
