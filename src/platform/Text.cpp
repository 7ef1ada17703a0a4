#include "platform/Text.h"

namespace platform {

const std::string& Text::Shown() const {
  const std::string& translated = plural.empty() ? Translator::Text(text) : Translator::Plural(text, plural, count);
  if (values.empty()) return translated;
  filled_ = Translator::Fill(translated, values);
  return filled_;
}

void Text::AppendDrawCommands(DrawList& list, const DrawPlacement& placement) const {
  if (text.empty()) return;
  DrawCommand* command = AppendBaseCommand(list, placement, DrawCommand::Kind::Text);
  if (!command) return;
  command->text = Shown();
  command->fontSize = fontSize;
  command->align = alignment;
  command->bold = bold;
}

}  // namespace platform
