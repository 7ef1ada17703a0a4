#pragma once
// The browser page's own texts (web/page.js: a new version, a game open in another tab; the
// loading screen's, web/pre.js): the
// page asks the game for their translations in the language in use (tumblor_page_texts in
// app/web/main.cpp) and keeps them, so that even a tab whose game has not loaded speaks it.
#include <array>

#include "platform/Translator.h"

namespace tumblor {

struct PageTexts {
  static constexpr std::array kAll = {
      N_("A new version of tumblor is ready."), N_("Restart"), N_("tumblor is open in another tab."),
      N_("Play here"), N_("tumblor is now played in another tab."), N_("Loading\u2026"),
      // TRANSLATORS: the browser's reason, in English, as it gives it.
      N_("tumblor could not start ({reason})")};
};

}  // namespace tumblor
