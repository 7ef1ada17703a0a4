/*
 * Turns a label into one text draw command built on the shared base command; empty text adds
 * nothing to the list.
 */
#include "platform/Text.h"

namespace platform {

void Text::AppendDrawCommands(DrawList& list, const DrawPlacement& placement) const {
  if (text.empty()) return;
  DrawCommand* command = AppendBaseCommand(list, placement, DrawCommand::Kind::Text);
  if (!command) return;
  command->text = text;
  command->fontSize = fontSize;
  command->align = alignment;
  command->bold = bold;
}

}  // namespace platform
