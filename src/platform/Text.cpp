/*
 * Builds the string a label shows, translated first and then filled, afresh on each call, so a
 * drawn text follows the language in use.
 */
#include "platform/Text.h"

#include "platform/GameObject.h"
#include "platform/RectTransform.h"

namespace platform {

const std::string& Text::Shown() const {
  const std::string& translated = plural.empty() ? Translator::Text(text) : Translator::Plural(text, plural, count);
  if (values.empty()) return translated;
  // The reference returned points at this member, so the next call with values overwrites it; copy
  // the string to keep it.
  filled_ = Translator::Fill(translated, values);
  return filled_;
}

void Text::AppendDrawCommands(DrawList& list, const DrawPlacement& placement) const {
  if (text.empty()) return;
  DrawCommand* command = AppendBaseCommand(list, placement, DrawCommand::Kind::Text);
  if (!command) return;
  command->text = Shown();
  command->fontSize = fontSize;
  // Right to left, a text set against one side stands against the other.
  const bool swap = alignment != TextAlign::Center && Owner().Rect().MirrorsText();
  command->align = !swap ? alignment : alignment == TextAlign::Left ? TextAlign::Right : TextAlign::Left;
  command->bold = bold;
}

}  // namespace platform
