#include "platform/Text.h"

#include "platform/GameObject.h"
#include "platform/RectTransform.h"

namespace platform {

void Text::AppendDrawCommands(DrawList& list, const DrawPlacement& placement) const {
  if (text.empty()) return;
  DrawCommand* command = AppendBaseCommand(list, placement, DrawCommand::Kind::Text);
  if (!command) return;
  command->text = text;
  command->fontSize = fontSize;
  // Right to left, a text set against one side stands against the other.
  const bool swap = alignment != TextAlign::Center && Owner().Rect().MirrorsText();
  command->align = !swap ? alignment : alignment == TextAlign::Left ? TextAlign::Right : TextAlign::Left;
  command->bold = bold;
}

}  // namespace platform
