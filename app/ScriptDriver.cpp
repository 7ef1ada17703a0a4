#include "ScriptDriver.h"

#include <charconv>
#include <chrono>
#include <cmath>
#include <fstream>
#include <functional>
#include <istream>
#include <map>
#include <optional>
#include <ostream>
#include <sstream>
#include <thread>

#include "StateDump.h"
#include "ads/AdNetworks.h"
#include "ads/AdsManager.h"
#include "game/GameController.h"
#include "game/GameController_Tumblor.h"
#include "game/PlayArea.h"
#include "game/input/TapInputController.h"
#include "meta/clock/Veritime.h"
#include "platform/Button.h"
#include "platform/GameObject.h"
#include "platform/headless/HeadlessScreenshot.h"
#include "services/PlayGamesPlatform.h"
#include "services/PlayGamesServerClient.h"
#include "services/PlayGamesStandIn.h"
#include "ui/Pause.h"

namespace tumblor {

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr long kSettleLimitFrames = 120 * 60;
// The longest `wait` and `frames`: an hour of game time, a few seconds of a headless run.
constexpr long kLongestWaitSeconds = 3600;
constexpr long kMostFrames = kLongestWaitSeconds * 60;

// The longest `waitclock`, in seconds of wall time: a whole cycle against a silent server
// (three attempts of three seconds) fits well inside.
constexpr double kLongestClockWait = 60;

// The ad loading cover, while it takes the board's touches.
bool LoadingCoverShown(platform::Context& ctx) {
  auto& manager = ctx.Global<ads::AdsManager::ClassState>()._THIS;
  return manager && manager->adLoaded && manager->adLoaded->ActiveInHierarchy();
}

// The active screen that holds game time still, if any.
platform::GameObject* PausingScreen(platform::Context& ctx) {
  if (ctx.GetTime().timeScale != 0) return nullptr;
  for (platform::GameObject* object : ctx.ActiveObjects())
    if (auto* pause = object->GetComponent<Pause>(); pause && pause->IsActiveAndEnabled()) return object;
  return nullptr;
}

bool ToFloat(const std::string& text, float& out) {
  try {
    size_t used = 0;
    out = std::stof(text, &used);
    return used == text.size() && std::isfinite(out);
  } catch (const std::exception&) {
    return false;
  }
}

bool IsInt(const std::string& text) {
  int value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc() && end == text.data() + text.size();
}

bool IsNumber(const std::string& text) {
  float value = 0;
  return ToFloat(text, value);
}

std::vector<std::string> SplitWords(const std::string& line) {
  std::istringstream stream(line);
  std::vector<std::string> words;
  for (std::string word; stream >> word;) words.push_back(word);
  return words;
}

// Commands that neither advance time nor send input; before the first other command they
// prepare the run.
bool IsSetup(const std::string& verb) {
  return verb == "seed" || verb == "clock" || verb == "set" || verb == "adsim" || verb == "playgames";
}

// The facade operations `adcall` can call; the callbacks it passes write "adcall <operation> : <answer>".
const std::map<std::string, std::function<void(platform::Log&)>>& AdOperations() {
  using Log = platform::Log;
  auto answer = [](const char* operation) {
    return [operation](Log& log) {
      return [&log, operation](bool rewarded) {
        log.Info(std::string("adcall ") + operation + " : " + (rewarded ? "True" : "False"));
      };
    };
  };
  auto closed = [](const char* operation) {
    return [operation](Log& log) { return [&log, operation] { log.Info(std::string("adcall ") + operation + " : closed"); }; };
  };
  static const std::map<std::string, std::function<void(Log&)>> operations = {
      {"Interstitial_Google", [=](Log& log) { ads::AdsManager::Interstitial_Google(closed("Interstitial_Google")(log)); }},
      {"Interstitial_Facebook",
       [=](Log& log) { ads::AdsManager::Interstitial_Facebook(closed("Interstitial_Facebook")(log)); }},
      {"Interstitial_Unity", [=](Log& log) { ads::AdsManager::Interstitial_Unity(closed("Interstitial_Unity")(log)); }},
      {"Rewarded_Google", [=](Log& log) { ads::AdsManager::Rewarded_Google(answer("Rewarded_Google")(log)); }},
      {"Rewarded_Facebook", [=](Log& log) { ads::AdsManager::Rewarded_Facebook(answer("Rewarded_Facebook")(log)); }},
      {"Rewarded_Unity", [=](Log& log) { ads::AdsManager::Rewarded_Unity(closed("Rewarded_Unity")(log)); }},
      {"DoneReward", [](Log&) { ads::AdsManager::DoneReward(); }},
      {"Reset", [](Log&) { ads::AdsManager::Reset(); }},
      {"Banner", [](Log&) { ads::AdsManager::Banner(); }},
  };
  return operations;
}

// What is wrong with `adsim NETWORK FORMAT KEY VALUE`, checked on settings of their own.
std::string AdSimProblem(const std::vector<std::string>& w) {
  if (w.size() != 5) return "adsim takes NETWORK FORMAT KEY VALUE";
  auto network = ads::NetworkNamed(w[1]);
  if (!network) return "adsim: unknown network '" + w[1] + "' (google, facebook or unity)";
  auto format = ads::FormatNamed(w[2]);
  if (!format && w[2] != "all") return "adsim: unknown format '" + w[2] + "' (banner, interstitial, rewarded, native or all)";
  ads::AdSimulator scratch([] { return 0.0; });
  std::string problem = scratch.Set(*network, format, w[3], w[4]);
  return problem.empty() ? "" : "adsim: " + problem;
}

const std::map<std::string, platform::Key>& KeyNames() {
  static const std::map<std::string, platform::Key> names = {
      {"LEFT", platform::Key::Left},     {"RIGHT", platform::Key::Right},      {"UP", platform::Key::Up},
      {"DOWN", platform::Key::Down},     {"SPACE", platform::Key::Space},      {"RETURN", platform::Key::Enter},
      {"ESCAPE", platform::Key::Escape}, {"TAB", platform::Key::Tab},          {"SHIFT+TAB", platform::Key::BackTab},
      {"CTRL+Q", platform::Key::Quit},   {"F11", platform::Key::FullScreen}};
  return names;
}

}  // namespace

ScriptDriver::ScriptDriver(LaunchOptions options)
    : adSimulation_(options.adSimulation), ctx_(GameLauncher::MakeContext(std::move(options))) {}

ScriptDriver::~ScriptDriver() = default;

std::string ScriptDriver::Validate(const std::vector<std::string>& w) {
  const std::string& verb = w[0];
  auto count = [&](size_t n) { return w.size() == n + 1; };
  if (verb == "frames")
    return count(1) && IsInt(w[1]) && std::stol(w[1]) >= 0 && std::stol(w[1]) <= kMostFrames
               ? ""
               : "frames takes a count from 0 to " + std::to_string(kMostFrames);
  if (verb == "wait")
    return count(1) && IsNumber(w[1]) && std::stof(w[1]) >= 0 && std::stof(w[1]) <= kLongestWaitSeconds
               ? ""
               : "wait takes seconds from 0 to " + std::to_string(kLongestWaitSeconds);
  if (verb == "waitclock")
    return count(1) && IsNumber(w[1]) && std::stod(w[1]) >= 0 && std::stod(w[1]) <= kLongestClockWait
               ? ""
               : "waitclock takes seconds of wall time from 0 to 60";
  if (verb == "waitservices")
    return count(1) && IsNumber(w[1]) && std::stod(w[1]) >= 0 && std::stod(w[1]) <= kLongestClockWait
               ? ""
               : "waitservices takes seconds of wall time from 0 to 60";
  if (verb == "settle" || verb == "quit") return count(0) ? "" : verb + " takes no argument";
  if (verb == "down" || verb == "move" || verb == "up" || verb == "tap")
    return count(2) && IsNumber(w[1]) && IsNumber(w[2]) ? "" : verb + " takes X Y";
  if (verb == "press") return count(1) ? "" : "press takes a name or path";
  if (verb == "drop") return count(1) && IsInt(w[1]) ? "" : "drop takes a column";
  if (verb == "tapcell") return count(2) && IsInt(w[1]) && IsInt(w[2]) ? "" : "tapcell takes X Y";
  if (verb == "playgames") {
    bool signIn = count(2) && w[1] == "signin" && (w[2] == "ok" || w[2] == "fail" || w[2] == "pending");
    bool submit = count(2) && w[1] == "submit" && (w[2] == "ok" || w[2] == "fail");
    return signIn || submit ? "" : "playgames takes signin ok|fail|pending or submit ok|fail";
  }
  if (verb == "key") return count(1) && KeyNames().count(w[1]) ? "" : "key takes LEFT, RIGHT, UP, DOWN, SPACE, RETURN, ESCAPE, TAB, SHIFT+TAB, CTRL+Q or F11";
  if (verb == "seed") return count(1) && IsInt(w[1]) && std::stol(w[1]) >= 0 ? "" : "seed takes a number";
  if (verb == "clock") {
    if (!count(1)) return "clock takes YYYY-MM-DDTHH:MM:SS or +SECONDS";
    if (w[1].starts_with("+")) return IsNumber(w[1].substr(1)) ? "" : "clock +SECONDS takes a number";
    return platform::LocalDateTime::Parse(w[1]) ? "" : "clock takes YYYY-MM-DDTHH:MM:SS";
  }
  if (verb == "set") {
    if (w.size() < 4 || (w[2] != "int" && w[2] != "string")) return "set takes KEY int|string VALUE";
    if (w[2] == "int") return w.size() == 4 && IsInt(w[3]) ? "" : "set KEY int takes a whole number";
    return "";
  }
  if (verb == "tapcell") return count(2) && IsInt(w[1]) && IsInt(w[2]) ? "" : "tapcell takes X Y";
  if (verb == "place")
    return count(3) && IsInt(w[1]) && IsInt(w[2]) && IsInt(w[3]) ? "" : "place takes X Y NUMBER";
  if (verb == "screenshot") return count(1) ? "" : "screenshot takes a file";
  if (verb == "dump") return count(1) ? "" : "dump takes a file or -";
  if (verb == "adsim") return AdSimProblem(w);
  if (verb == "adcall")
    return count(1) && AdOperations().count(w[1]) ? "" : "adcall takes a facade operation such as Rewarded_Unity";
  return "unknown command '" + verb + "'";
}

bool ScriptDriver::Parse(std::istream& script, std::vector<Command>& commands, std::string& error) {
  std::string text;
  for (int number = 1; std::getline(script, text); ++number) {
    auto words = SplitWords(text);
    if (words.empty() || words[0].starts_with("#")) continue;
    if (std::string problem = Validate(words); !problem.empty()) {
      error = "line " + std::to_string(number) + ": " + problem;
      return false;
    }
    commands.push_back({number, std::move(words)});
  }
  return true;
}

int ScriptDriver::Run(std::istream& script, std::ostream& out, std::ostream& err) {
  if (!adSimulation_.empty()) {
    if (std::string problem = GameLauncher::ConfigureAdSimulation(*ctx_, adSimulation_); !problem.empty()) {
      err << problem << '\n';
      return 2;
    }
  }
  std::vector<Command> commands;
  if (std::string error; !Parse(script, commands, error)) {
    err << error << '\n';
    return 2;
  }
  for (const Command& command : commands) {
    if (!sceneLoaded_ && !IsSetup(command.words[0])) EnsureScene();
    std::string error;
    if (command.words[0] == "quit") break;
    if (!Execute(command, out, error)) {
      err << "line " << command.line << ": " << error << '\n';
      return 1;
    }
    // Ctrl+Q (or the game's own quit) ends the run as it ends the window's.
    if (ctx_->GetServices().QuitRequested()) break;
  }
  EnsureScene();
  // The run's progress did not reach the disk: the caller must not take it as kept.
  return ctx_->Prefs().Save() ? 0 : kUnsavedExit;
}

void ScriptDriver::EnsureScene() {
  if (sceneLoaded_) return;
  sceneLoaded_ = true;
  GameLauncher::LoadGame(*ctx_);
}

bool ScriptDriver::Execute(const Command& command, std::ostream& out, std::string& error) {
  const auto& w = command.words;
  const std::string& verb = w[0];
  if (verb == "frames") Frames(std::stol(w[1]));
  else if (verb == "wait") Frames(std::lround(std::stof(w[1]) * 60.0f));
  else if (verb == "settle") return Settle(error);
  else if (verb == "waitclock") return WaitClock(std::stod(w[1]), error);
  else if (verb == "waitservices") return WaitServices(std::stod(w[1]), error);
  else if (verb == "down") return Pointer(platform::PointerAction::Down, std::stof(w[1]), std::stof(w[2]));
  else if (verb == "move") return Pointer(platform::PointerAction::Move, std::stof(w[1]), std::stof(w[2]));
  else if (verb == "up") return Pointer(platform::PointerAction::Up, std::stof(w[1]), std::stof(w[2]));
  else if (verb == "tap") {
    ctx_->GetInput().QueuePointer(platform::PointerAction::Down, {std::stof(w[1]), std::stof(w[2])});
    return Pointer(platform::PointerAction::Up, std::stof(w[1]), std::stof(w[2]));
  }
  else if (verb == "press") return Press(w[1], error);
  else if (verb == "drop") return Drop(std::stoi(w[1]), error);
  else if (verb == "tapcell") return TapCell(std::stoi(w[1]), std::stoi(w[2]), error);
  else if (verb == "playgames") return PlayGames(w[1], w[2], error);
  else if (verb == "key") return Key(w[1]);
  else if (verb == "seed") ctx_->Rng().Seed(static_cast<std::uint32_t>(std::stoul(w[1])));
  else if (verb == "clock") return Clock(w[1]);
  else if (verb == "set") return Set(w);
  else if (verb == "place") return Place(std::stoi(w[1]), std::stoi(w[2]), std::stoi(w[3]), error);
  else if (verb == "screenshot") {
    if (!platform::HeadlessScreenshot::Save(*ctx_, w[1])) error = "screenshot: could not write " + w[1];
    return error.empty();
  }
  else if (verb == "dump") return Dump(w[1], out, error);
  else if (verb == "adsim") return AdSim(w, error);
  else if (verb == "adcall") AdCall(w[1]);
  return true;
}

void ScriptDriver::Frames(long count) {
  for (long i = 0; i < count; ++i) ctx_->RunFrame(kFrame);
}

bool ScriptDriver::Settle(std::string& error) {
  for (long frame = 0; frame <= kSettleLimitFrames; ++frame) {
    PlayArea* area = PlayArea::Find(*ctx_);
    if (!area || area->IsGameOver() || (!area->IsBusy() && !LoadingCoverShown(*ctx_))) return true;
    // Game time stands still behind such a screen: waiting would only use up the limit.
    if (platform::GameObject* screen = PausingScreen(*ctx_)) {
      error = "settle: the screen " + screen->Name() + " pauses the game";
      return false;
    }
    ctx_->RunFrame(kFrame);
  }
  error = "settle: still busy after 120 s of game time";
  return false;
}

// Frames until the network clock's refresh has its answer or has failed. Each frame leaves the
// worker a millisecond of real time, so that game time does not race far ahead of the wait.
bool ScriptDriver::WaitClock(double seconds, std::string& error) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  auto& clock = ctx_->Global<VeritimeManager::Veritime::ClassState>().m_Instance;
  while (clock && clock->isUpdating && !clock->failed) {
    if (std::chrono::steady_clock::now() >= deadline) {
      error = "waitclock: the network clock still waits for its server";
      return false;
    }
    ctx_->RunFrame(kFrame);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

// Frames until the ranking server's client is idle: no exchange under way, and nothing to send
// before a wait after a failure is over (at once without a server).
bool ScriptDriver::WaitServices(double seconds, std::string& error) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  const PlayGamesServerClient* server = PlayGamesPlatform::Server(*ctx_);
  while (server && !server->Idle()) {
    if (std::chrono::steady_clock::now() >= deadline) {
      error = "waitservices: the ranking server's client is still busy";
      return false;
    }
    ctx_->RunFrame(kFrame);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

// Input is queued and then one frame runs, so that its effect is visible to the next command.
bool ScriptDriver::Pointer(platform::PointerAction action, float x, float y) {
  ctx_->GetInput().QueuePointer(action, {x, y});
  Frames(1);
  return true;
}

bool ScriptDriver::Drop(int column, std::string& error) {
  GameController_Tumblor* controller = StateDump::Controller(*ctx_);
  if (!controller || !controller->tapInputController) {
    error = "drop: no play area with column strips";
    return false;
  }
  platform::GameObject* strip = controller->tapInputController->Owner().Child(column);
  if (!strip) {
    error = "drop: no column " + std::to_string(column);
    return false;
  }
  platform::Vec2 centre = strip->Rect().LocalToWorld().Apply({0, 0});
  ctx_->GetInput().QueuePointer(platform::PointerAction::Down, centre);
  return Pointer(platform::PointerAction::Up, centre.x, centre.y);
}

// The centre of the cell as drawn (a selector board may be shown smaller), pressed and
// released there within one frame.
bool ScriptDriver::TapCell(int x, int y, std::string& error) {
  std::optional<platform::Vec2> centre;
  if (GameController* pathMove = StateDump::PathMove(*ctx_)) {
    if (platform::GameObject* cell = pathMove->EmptyCell({x, y}))
      centre = cell->Rect().VisualToWorld().Apply({0, 0});
  } else if (GameController_Tumblor* controller = StateDump::Controller(*ctx_);
             controller && controller->fieldTransform && controller->Contains({x, y})) {
    // Brick positions are measured from the board's lower-left corner; local space from its pivot.
    const platform::RectTransform& board = controller->fieldTransform->Rect();
    centre = board.LocalToWorld().Apply(board.LocalRect().Min() + controller->GetBrickPosition(Coords{x, y}));
  }
  if (!centre) {
    error = "tapcell: no play area or cell outside the board";
    return false;
  }
  ctx_->GetInput().QueuePointer(platform::PointerAction::Down, *centre);
  return Pointer(platform::PointerAction::Up, centre->x, centre->y);
}

// Tells the play-services stand-in how to answer; nothing is written to the settings.
bool ScriptDriver::PlayGames(const std::string& what, const std::string& answer, std::string& error) {
  PlayGamesStandIn* standIn = PlayGamesPlatform::StandIn(*ctx_);
  if (!standIn) {
    error = "playgames: the run has a play-services client of its own";
    return false;
  }
  if (what == "submit")
    standIn->SetSubmit(answer == "ok");
  else
    standIn->SetSignIn(answer == "ok"     ? PlayGamesStandIn::SignIn::Ok
                       : answer == "fail" ? PlayGamesStandIn::SignIn::Fail
                                          : PlayGamesStandIn::SignIn::Pending);
  return true;
}

bool ScriptDriver::Press(const std::string& path, std::string& error) {
  platform::GameObject* object = ctx_->Find(path);
  auto* button = object ? object->GetComponent<platform::Button>() : nullptr;
  if (!button) {
    error = "press: no active button named " + path;
    return false;
  }
  // Clicked inside a frame, as a real click would be.
  platform::Ref<platform::Button> target(button);
  ctx_->MainThread().Post([target] {
    if (target) target->Press();
  });
  Frames(1);
  return true;
}

bool ScriptDriver::Key(const std::string& name) {
  platform::Key key = KeyNames().at(name);
  ctx_->GetInput().QueueKeyDown(key);
  Frames(1);
  ctx_->GetInput().QueueKeyUp(key);
  return true;
}

bool ScriptDriver::Place(int x, int y, int number, std::string& error) {
  std::string cell = "(" + std::to_string(x) + ", " + std::to_string(y) + ")";
  if (GameController* pathMove = StateDump::PathMove(*ctx_)) {
    if (pathMove->PlaceBrick({x, y}, number)) return true;
    error = "place: cell " + cell + " is outside the board, or the board has not started";
    return false;
  }
  GameController_Tumblor* controller = StateDump::Controller(*ctx_);
  if (!controller)
    error = "place: no play area has started yet (it starts with the first frame)";
  else if (!controller->Contains({x, y}))
    error = "place: cell " + cell + " is outside the board";
  else if (controller->dummyBrick && controller->BrickAt({x, y}) == controller->dummyBrick.Get())
    // Replacing it would pull the brick out from under the turn that moves it.
    error = "place: cell " + cell + " holds the " + (controller->isFalling ? "falling" : "aiming") + " brick";
  if (!error.empty()) return false;
  controller->PlaceBrick({x, y}, number);
  return true;
}

bool ScriptDriver::Dump(const std::string& target, std::ostream& out, std::string& error) {
  std::string text = StateDump::Text(*ctx_);
  if (target == "-") {
    out << text << std::endl;
    return true;
  }
  std::ofstream file(target);
  file << text << '\n';
  if (!file) error = "dump: could not write " + target;
  return error.empty();
}

bool ScriptDriver::Clock(const std::string& value) {
  if (value.starts_with("+"))
    ctx_->Clock().Advance(std::stod(value.substr(1)));
  else
    ctx_->Clock().Set(*platform::LocalDateTime::Parse(value));
  return true;
}

bool ScriptDriver::AdSim(const std::vector<std::string>& w, std::string& error) {
  auto format = ads::FormatNamed(w[2]);
  error = ads::AdNetworks::Of(*ctx_).Simulator(*ctx_).Set(*ads::NetworkNamed(w[1]), format, w[3], w[4]);
  return error.empty();
}

// Called inside a frame, as a button press would call it.
void ScriptDriver::AdCall(const std::string& operation) {
  platform::Context* run = ctx_.get();
  ctx_->MainThread().Post([run, operation] { AdOperations().at(operation)(run->GetLog()); });
  Frames(1);
}

bool ScriptDriver::Set(const std::vector<std::string>& w) {
  auto& prefs = ctx_->Prefs();
  if (w[2] == "int") {
    prefs.SetInt(w[1], std::stoi(w[3]));
  } else {
    std::string value = w[3];
    for (size_t i = 4; i < w.size(); ++i) value += " " + w[i];
    prefs.SetString(w[1], value);
  }
  prefs.Save();
  return true;
}

}  // namespace tumblor
