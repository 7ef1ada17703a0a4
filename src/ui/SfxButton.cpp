#include "ui/SfxButton.h"

#include "platform/Context.h"
#include "progress/StoredKeys.h"

namespace tumblor {

// Written without a flush: it reaches the disk with the store's next save.
bool SfxButton::IsOn() { return StoredKeys::ReadInt(platform::Context::Current(), StoredKeys::Sfx) == 1; }
void SfxButton::SetIsOn(bool on) { platform::Context::Current().Prefs().SetInt(StoredKeys::Sfx.name, on ? 1 : 0); }

}  // namespace tumblor
