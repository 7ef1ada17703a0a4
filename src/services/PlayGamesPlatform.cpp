#include "services/PlayGamesPlatform.h"

#include "platform/Context.h"

namespace tumblor {

namespace {
struct PlayGamesState {
  PlayGamesClientConfiguration configuration;
  bool debugLog = false;
  bool active = false;
};
PlayGamesState& State() { return platform::Context::Current().Global<PlayGamesState>(); }
}  // namespace

void PlayGamesPlatform::InitializeInstance(const PlayGamesClientConfiguration& configuration) {
  State().configuration = configuration;
}
bool& PlayGamesPlatform::DebugLogEnabled() { return State().debugLog; }
void PlayGamesPlatform::Activate() { State().active = true; }
bool PlayGamesPlatform::IsActive() { return State().active; }
const PlayGamesClientConfiguration& PlayGamesPlatform::Configuration() { return State().configuration; }

}  // namespace tumblor
