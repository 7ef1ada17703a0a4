#pragma once
// Tells the player with a toast when progress stops reaching the disk (once, not once a
// save), so that a full disk, or a second copy of the game that cannot save, is not found out
// only at the next start.
#include "platform/Translator.h"
#include "platform/Component.h"
#include "platform/Settings.h"

namespace tumblor {

class SaveToasts : public platform::Component {
 public:
  static constexpr const char* kDiskFull = N_("Progress can't be saved: the disk is full");
  static constexpr const char* kCannotWrite = N_("Progress can't be saved right now");
  static constexpr const char* kAnotherCopy = N_("Another tumblor is open: this one does not save");

  void Awake() override;
  // A store that could not be written from the start says so once the scene shows.
  void Start() override;

 private:
  static void Tell(platform::Settings::SaveTrouble trouble);
};

}  // namespace tumblor
