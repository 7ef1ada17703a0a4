#include "ui/SfxButton.h"

#include "platform/Context.h"

namespace tumblor {

// Written without a flush: it reaches the disk with the store's next save.
bool SfxButton::IsOn() { return platform::Context::Current().Prefs().GetInt("Sfx", 1) == 1; }
void SfxButton::SetIsOn(bool on) { platform::Context::Current().Prefs().SetInt("Sfx", on ? 1 : 0); }

}  // namespace tumblor
