#pragma once
// Holds the store's saves for the scope's length: every save asked for inside it reaches the
// disk at its end, in one transaction (nested scopes join the outermost one).
#include "platform/Settings.h"

namespace platform {

class SaveTogether {
 public:
  explicit SaveTogether(Settings& settings) : settings_(settings) { settings_.HoldSaves(); }
  ~SaveTogether() { settings_.ReleaseSaves(); }
  SaveTogether(const SaveTogether&) = delete;
  SaveTogether& operator=(const SaveTogether&) = delete;

 private:
  Settings& settings_;
};

}  // namespace platform
