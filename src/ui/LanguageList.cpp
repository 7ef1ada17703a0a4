/*
 * Mark compares each entry with the translator's language, so Choose must switch the language
 * before it recolours the buttons.
 */
#include "ui/LanguageList.h"

#include "platform/Translator.h"
#include "progress/GameLanguage.h"

namespace tumblor {

void LanguageList::Choose(const std::string& code) {
  GameLanguage::Choose(Ctx(), code);
  Mark();
}

void LanguageList::Mark() {
  for (const Entry& entry : entries)
    if (entry.face) entry.face->color = entry.code == platform::Translator::Language() ? chosen : other;
}

}  // namespace tumblor
