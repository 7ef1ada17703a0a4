#include "services/PlayGamesPlatform.h"

#include "platform/Context.h"
#include "services/PlayGamesServerClient.h"
#include "services/PlayGamesStandIn.h"

namespace tumblor {

namespace {
struct PlayGamesState {
  PlayGamesClientConfiguration configuration;
  bool debugLog = false;
  bool active = false;
  std::unique_ptr<PlayGamesClient> client;
};
PlayGamesState& State(platform::Context& run) { return run.Global<PlayGamesState>(); }
PlayGamesState& State() { return State(platform::Context::Current()); }
}  // namespace

void PlayGamesPlatform::InitializeInstance(const PlayGamesClientConfiguration& configuration) {
  State().configuration = configuration;
}
bool& PlayGamesPlatform::DebugLogEnabled() { return State().debugLog; }
void PlayGamesPlatform::Activate() { State().active = true; }

void PlayGamesPlatform::ActivateForGame() {
  PlayGamesClientConfiguration configuration;
  configuration.EnableSavedGames();
  configuration.RequestEmail();
  configuration.RequestServerAuthCode(false);
  configuration.RequestIdToken();
  InitializeInstance(configuration);
  DebugLogEnabled() = true;
  Activate();
}
bool PlayGamesPlatform::IsActive() { return State().active; }
const PlayGamesClientConfiguration& PlayGamesPlatform::Configuration() { return State().configuration; }

PlayGamesClient& PlayGamesPlatform::Client(platform::Context& run) {
  auto& client = State(run).client;
  if (!client) {
    std::filesystem::path file = run.DataDir().empty() ? std::filesystem::path() : run.DataDir() / PlayGamesStandIn::kFileName;
    client = std::make_unique<PlayGamesStandIn>(std::move(file), run.GetLog());
  }
  return *client;
}

void PlayGamesPlatform::Install(platform::Context& run, std::unique_ptr<PlayGamesClient> client) {
  // This destroys the client held before, so references to it must not be kept across the call.
  State(run).client = std::move(client);
}

PlayGamesStandIn* PlayGamesPlatform::StandIn(platform::Context& run) {
  if (PlayGamesServerClient* server = Server(run)) return &server->Local();
  return dynamic_cast<PlayGamesStandIn*>(&Client(run));
}

PlayGamesServerClient& PlayGamesPlatform::UseServer(platform::Context& run, const std::string& url,
                                                    PlayGamesServerClient::Keys keys) {
  // A repeated call ignores its url and keys.
  if (PlayGamesServerClient* server = Server(run)) return *server;
  auto& client = State(run).client;
  std::unique_ptr<PlayGamesStandIn> local(dynamic_cast<PlayGamesStandIn*>(&Client(run)));
  if (local) static_cast<void>(client.release());  // now owned by `local`
  else local = std::make_unique<PlayGamesStandIn>(std::filesystem::path(), run.GetLog());
  auto server = std::make_unique<PlayGamesServerClient>(run, url, std::move(keys), std::move(local));
  PlayGamesServerClient& made = *server;
  client = std::move(server);
  return made;
}

PlayGamesServerClient* PlayGamesPlatform::Server(platform::Context& run) {
  // Does not create a client: with none held yet, the cast of a null pointer gives nullptr.
  return dynamic_cast<PlayGamesServerClient*>(State(run).client.get());
}

}  // namespace tumblor
