#pragma once
// The language screen's buttons, one per language the game speaks, each named in its own
// language: a tap makes that language the player's choice (kept, and every open screen is
// re-texted at once, this one's title included); the chosen one wears `chosen`.
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Image.h"
#include "platform/Math.h"

namespace tumblor {

class LanguageList : public platform::Component {
 public:
  struct Entry {
    std::string code;
    platform::Ref<platform::Image> face;
  };
  std::vector<Entry> entries;
  platform::Color chosen, other;

  void Choose(const std::string& code);
  void OnEnable() override { Mark(); }

 private:
  void Mark();
};

}  // namespace tumblor
