/*
 * Settles which language a run uses and puts it into effect. Start and Choose only decide on a
 * code; both pass it to Use, which sets the layout direction first and the translator last.
 */
#include "progress/GameLanguage.h"

#include <fstream>
#include <sstream>

#include "platform/Context.h"
#include "platform/Languages.h"
#include "platform/Log.h"
#include "platform/Translator.h"
#include "progress/StoredKeys.h"

namespace tumblor {

void GameLanguage::Start(platform::Context& run, std::span<const std::string> preferred) {
  std::optional<std::string> chosen = StoredKeys::ReadText(run, StoredKeys::Language);
  Use(run, chosen ? *chosen : platform::Languages::Choose(preferred));
}

bool GameLanguage::Choose(platform::Context& run, const std::string& code) {
  // Checked before the write, so a refused code leaves the stored choice and the running language
  // as they were.
  if (!platform::Languages::Find(code)) return false;
  StoredKeys::Write(run, StoredKeys::Language, code);
  Use(run, code);
  return true;
}

void GameLanguage::Use(platform::Context& run, const std::string& code) {
  // Start does not check a stored code, so this may be null; the layout then runs left to right.
  const platform::Language* language = platform::Languages::Find(code);
  run.SetLayoutDirection(language && language->rightToLeft ? platform::LayoutDirection::RightToLeft
                                                           : platform::LayoutDirection::LeftToRight);
  if (code == platform::Languages::kEnglish) {
    platform::Translator::Use(code, std::nullopt);
    return;
  }
  const std::filesystem::path file = run.AssetPath("locale") / (code + ".mo");
  std::ifstream in(file, std::ios::binary);
  std::ostringstream bytes;
  // A file that would not open leaves the text empty rather than throwing, so the result of Read
  // is the only test for failure.
  bytes << in.rdbuf();
  std::optional<platform::MoCatalog> catalogue = platform::MoCatalog::Read(bytes.str());
  // Without its catalogue the language would show English anyway: say so, and keep its name.
  if (!catalogue) run.GetLog().Error("Language " + code + " : cannot read " + file.string());
  else run.GetLog().Info("Language : " + code);
  platform::Translator::Use(code, std::move(catalogue));
}

}  // namespace tumblor
