/*
 * Plays a script of one command per line against the game. Run first checks the whole script
 * against the table in Verbs, so a mistake in the last line stops it before the first command
 * acts, and the handlers can convert their words without checking again. Setup commands leave the
 * scene unloaded; the first other command loads it, and so finds the seed, clock and settings
 * already in place. Taps, keys and presses are queued or posted and then given a frame, because
 * input takes effect only inside one.
 */
#include "ScriptDriver.h"

#include <algorithm>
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
#include "platform/Languages.h"
#include "platform/headless/HeadlessScreenshot.h"
#include "platform/headless/TextOverflow.h"
#include "platform/Translator.h"
#include "progress/GameLanguage.h"
#include "services/PlayGamesPlatform.h"
#include "services/PlayGamesServerClient.h"
#include "services/PlayGamesStandIn.h"
#include "ui/Pause.h"

namespace tumblor {

namespace {

// Game time moves by this fixed step however long a frame really takes, so 60 frames make one
// second on any machine.
constexpr float kFrame = 1.0f / 60.0f;
// 120 seconds at 60 frames each, 7200 frames. Settle's error message spells out the 120 s, so
// change both together.
constexpr long kSettleLimitFrames = 120 * 60;
// The longest `wait` and `frames`: an hour of game time, a few seconds of a headless run.
constexpr long kLongestWaitSeconds = 3600;
// 3600 * 60 = 216000 frames.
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
  // A Pause component counts only while the time scale is 0. Time can also stand still with no
  // such screen active; the result is then null and Settle runs on to its limit.
  if (ctx.GetTime().timeScale != 0) return nullptr;
  for (platform::GameObject* object : ctx.ActiveObjects())
    if (auto* pause = object->GetComponent<Pause>(); pause && pause->IsActiveAndEnabled()) return object;
  return nullptr;
}

bool ToFloat(const std::string& text, float& out) {
  try {
    size_t used = 0;
    out = std::stof(text, &used);
    // stof stops at the first character it cannot use, so "12px" is refused by its length, and
    // "inf" and "nan", which it accepts, by isfinite. A number out of range throws and ends in the
    // handler below. `out` may have been written even when the result is false.
    return used == text.size() && std::isfinite(out);
  } catch (const std::exception&) {
    return false;
  }
}

// The whole word must be a number that fits an int: "5.0", "+5" and "99999999999" all fail.
// Whatever passes can go through std::stoi in the command table without an exception.
bool IsInt(const std::string& text) {
  int value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc() && end == text.data() + text.size();
}

bool IsNumber(const std::string& text) {
  float value = 0;
  return ToFloat(text, value);
}

// Any run of whitespace separates words and there is no quoting, which is why Set has to join a
// value of several words again.
std::vector<std::string> SplitWords(const std::string& line) {
  std::istringstream stream(line);
  std::vector<std::string> words;
  for (std::string word; stream >> word;) words.push_back(word);
  return words;
}

// The facade operations `adcall` can call; the callbacks it passes write "adcall <operation> : <answer>".
const std::map<std::string, std::function<void(platform::Log&)>>& AdOperations() {
  using Log = platform::Log;
  // Built in two steps: the operation's name is fixed when the table is made, the log when the
  // operation is called. The finished callback keeps a reference to the log, so the log must
  // outlive an ad that answers late.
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
  // The entries copy the two helpers, so they stay usable after this function returns.
  // Rewarded_Unity takes a callback without an answer, unlike the other two rewarded calls, and so
  // logs only "closed". The last three take no callback and log nothing here.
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
std::string AdSimProblem(const ScriptDriver::Words& w) {
  if (w.size() != 5) return "adsim takes NETWORK FORMAT KEY VALUE";
  auto network = ads::NetworkNamed(w[1]);
  if (!network) return "adsim: unknown network '" + w[1] + "' (google, facebook or unity)";
  auto format = ads::FormatNamed(w[2]);
  // "all" is let through without a format; the empty `format` then goes to Set as it is, just as
  // AdSim passes it.
  if (!format && w[2] != "all") return "adsim: unknown format '" + w[2] + "' (banner, interstitial, rewarded, native or all)";
  // The key and value are judged by the same Set that AdSim calls later, on a throwaway simulator
  // with its clock fixed at 0, so checking a script leaves the run's own networks unchanged.
  ads::AdSimulator scratch([] { return 0.0; });
  std::string problem = scratch.Set(*network, format, w[3], w[4]);
  return problem.empty() ? "" : "adsim: " + problem;
}

// SHIFT+TAB and CTRL+Q are single keys here, not combinations put together from parts. The error
// message of the `key` command lists these names by hand, so a new one belongs in both places.
const std::map<std::string, platform::Key>& KeyNames() {
  static const std::map<std::string, platform::Key> names = {
      {"LEFT", platform::Key::Left},     {"RIGHT", platform::Key::Right},      {"UP", platform::Key::Up},
      {"DOWN", platform::Key::Down},     {"SPACE", platform::Key::Space},      {"RETURN", platform::Key::Enter},
      {"ESCAPE", platform::Key::Escape}, {"TAB", platform::Key::Tab},          {"SHIFT+TAB", platform::Key::BackTab},
      {"CTRL+Q", platform::Key::Quit},   {"F11", platform::Key::FullScreen}};
  return names;
}

using Words = ScriptDriver::Words;
using Check = std::function<std::string(const Words&)>;

bool AnyWord(const std::string&) { return true; }

// The order matters here and in the checks below: stol, stof and stod throw on text that is no
// number, and the first test keeps such text from them.
bool FrameCount(const std::string& text) {
  return IsInt(text) && std::stol(text) >= 0 && std::stol(text) <= kMostFrames;
}

bool GameSeconds(const std::string& text) {
  return IsNumber(text) && std::stof(text) >= 0 && std::stof(text) <= kLongestWaitSeconds;
}

// The messages of waitclock and waitservices spell out the limit of 60.
bool WallSeconds(const std::string& text) {
  return IsNumber(text) && std::stod(text) >= 0 && std::stod(text) <= kLongestClockWait;
}

// IsInt holds the seed to an int, so the range is 0 to 2147483647.
bool Seed(const std::string& text) { return IsInt(text) && std::stol(text) >= 0; }

// A line of exactly `count` arguments, each one passing `fits`; `message` when it is not.
Check Arguments(size_t count, bool (*fits)(const std::string&), std::string message) {
  return [=](const Words& w) {
    // The command's own name is the first word, hence count + 1: "tap 10 20" has three words for
    // two arguments. The length is tested before the words are looked at.
    bool fine = w.size() == count + 1 && std::all_of(w.begin() + 1, w.end(), fits);
    return fine ? std::string() : message;
  };
}

std::string ClockProblem(const Words& w) {
  if (w.size() != 2) return "clock takes YYYY-MM-DDTHH:MM:SS or +SECONDS";
  // The plus sign is cut off first: "+90" is tested as "90", and a lone "+" leaves an empty text,
  // which is no number.
  if (w[1].starts_with("+")) return IsNumber(w[1].substr(1)) ? "" : "clock +SECONDS takes a number";
  return platform::LocalDateTime::Parse(w[1]) ? "" : "clock takes YYYY-MM-DDTHH:MM:SS";
}

std::string SetProblem(const Words& w) {
  // At least four words means that a string value has one word or more, so `set` cannot store an
  // empty string. An int takes exactly one.
  if (w.size() < 4 || (w[2] != "int" && w[2] != "string")) return "set takes KEY int|string VALUE";
  if (w[2] == "int") return w.size() == 4 && IsInt(w[3]) ? "" : "set KEY int takes a whole number";
  return "";
}

std::string PlayGamesProblem(const Words& w) {
  bool signIn = w.size() == 3 && w[1] == "signin" && (w[2] == "ok" || w[2] == "fail" || w[2] == "pending");
  bool submit = w.size() == 3 && w[1] == "submit" && (w[2] == "ok" || w[2] == "fail");
  return signIn || submit ? "" : "playgames takes signin ok|fail|pending or submit ok|fail";
}

bool KeyName(const std::string& text) { return KeyNames().count(text) > 0; }

bool AdOperation(const std::string& text) { return AdOperations().count(text) > 0; }

bool LanguageCode(const std::string& text) { return platform::Languages::Find(text) != nullptr; }
}  // namespace

// adSimulation_ must be copied before `options` is moved away. Members are initialised in the
// order of their declaration, not of this list, so it has to be declared ahead of ctx_.
ScriptDriver::ScriptDriver(LaunchOptions options)
    : adSimulation_(options.adSimulation), ctx_(GameLauncher::MakeContext(std::move(options))) {}

ScriptDriver::~ScriptDriver() = default;

// A command is one row here: its name, the forms of its arguments, whether it is setup, its check
// and its handler. The handler relies on its check having passed, so a looser check can make a
// conversion or a map lookup below throw. A handler that returns false has put the reason in its
// last argument.
const std::vector<ScriptDriver::Verb>& ScriptDriver::Verbs() {
  using platform::PointerAction;
  using D = ScriptDriver;
  using Out = std::ostream;
  using Error = std::string;
  // A setup command does not load the scene by itself, but it may also come later in a script,
  // when the scene is already running.
  constexpr bool kSetup = true;
  constexpr bool kPlay = false;
  static const std::vector<Verb> verbs = {
      {"frames", {"N"}, kPlay, Arguments(1, FrameCount, "frames takes a count from 0 to " + std::to_string(kMostFrames)),
       [](D& d, const Words& w, Out&, Error&) {
         d.Frames(std::stol(w[1]));
         return true;
       }},
      {"wait", {"SECONDS"}, kPlay,
       Arguments(1, GameSeconds, "wait takes seconds from 0 to " + std::to_string(kLongestWaitSeconds)),
       [](D& d, const Words& w, Out&, Error&) {
         // Rounded to the nearest frame: 0.5 s is 30 frames, 0.01 s is 0.6 and becomes 1, and
         // 0.008 s is 0.48 and becomes 0.
         d.Frames(std::lround(std::stof(w[1]) * 60.0f));
         return true;
       }},
      {"settle", {""}, kPlay, Arguments(0, AnyWord, "settle takes no argument"),
       [](D& d, const Words&, Out&, Error& e) { return d.Settle(e); }},
      {"waitclock", {"SECONDS"}, kPlay, Arguments(1, WallSeconds, "waitclock takes seconds of wall time from 0 to 60"),
       [](D& d, const Words& w, Out&, Error& e) { return d.WaitClock(std::stod(w[1]), e); }},
      {"waitservices", {"SECONDS"}, kPlay,
       Arguments(1, WallSeconds, "waitservices takes seconds of wall time from 0 to 60"),
       [](D& d, const Words& w, Out&, Error& e) { return d.WaitServices(std::stod(w[1]), e); }},
      {"down", {"X Y"}, kPlay, Arguments(2, IsNumber, "down takes X Y"),
       [](D& d, const Words& w, Out&, Error&) { return d.Pointer(PointerAction::Down, std::stof(w[1]), std::stof(w[2])); }},
      {"move", {"X Y"}, kPlay, Arguments(2, IsNumber, "move takes X Y"),
       [](D& d, const Words& w, Out&, Error&) { return d.Pointer(PointerAction::Move, std::stof(w[1]), std::stof(w[2])); }},
      {"up", {"X Y"}, kPlay, Arguments(2, IsNumber, "up takes X Y"),
       [](D& d, const Words& w, Out&, Error&) { return d.Pointer(PointerAction::Up, std::stof(w[1]), std::stof(w[2])); }},
      {"tap", {"X Y"}, kPlay, Arguments(2, IsNumber, "tap takes X Y"),
       [](D& d, const Words& w, Out&, Error&) { return d.Tap(std::stof(w[1]), std::stof(w[2])); }},
      {"press", {"NAME"}, kPlay, Arguments(1, AnyWord, "press takes a name or path"),
       [](D& d, const Words& w, Out&, Error& e) { return d.Press(w[1], e); }},
      {"drop", {"COLUMN"}, kPlay, Arguments(1, IsInt, "drop takes a column"),
       [](D& d, const Words& w, Out&, Error& e) { return d.Drop(std::stoi(w[1]), e); }},
      {"key", {"NAME"}, kPlay,
       Arguments(1, KeyName, "key takes LEFT, RIGHT, UP, DOWN, SPACE, RETURN, ESCAPE, TAB, SHIFT+TAB, CTRL+Q or F11"),
       [](D& d, const Words& w, Out&, Error&) { return d.Key(w[1]); }},
      {"seed", {"N"}, kSetup, Arguments(1, Seed, "seed takes a number"),
       [](D& d, const Words& w, Out&, Error&) {
         d.ctx_->Rng().Seed(static_cast<std::uint32_t>(std::stoul(w[1])));
         return true;
       }},
      {"clock", {"YYYY-MM-DDTHH:MM:SS", "+SECONDS"}, kSetup, ClockProblem,
       [](D& d, const Words& w, Out&, Error&) { return d.Clock(w[1]); }},
      {"set", {"KEY int|string VALUE"}, kSetup, SetProblem, [](D& d, const Words& w, Out&, Error&) { return d.Set(w); }},
      {"tapcell", {"X Y"}, kPlay, Arguments(2, IsInt, "tapcell takes X Y"),
       [](D& d, const Words& w, Out&, Error& e) { return d.TapCell(std::stoi(w[1]), std::stoi(w[2]), e); }},
      {"place", {"X Y NUMBER"}, kPlay, Arguments(3, IsInt, "place takes X Y NUMBER"),
       [](D& d, const Words& w, Out&, Error& e) { return d.Place(std::stoi(w[1]), std::stoi(w[2]), std::stoi(w[3]), e); }},
      {"adsim", {"NETWORK FORMAT KEY VALUE"}, kSetup, AdSimProblem,
       [](D& d, const Words& w, Out&, Error& e) { return d.AdSim(w, e); }},
      {"adcall", {"OPERATION"}, kPlay,
       Arguments(1, AdOperation, "adcall takes a facade operation such as Rewarded_Unity"),
       [](D& d, const Words& w, Out&, Error&) {
         d.AdCall(w[1]);
         return true;
       }},
      {"playgames", {"signin ok|fail|pending", "submit ok|fail"}, kSetup, PlayGamesProblem,
       [](D& d, const Words& w, Out&, Error& e) { return d.PlayGames(w[1], w[2], e); }},
      {"language", {"CODE"}, kSetup,
       Arguments(1, LanguageCode, "language takes a code such as de, pt_BR or zh_CN"),
       [](D& d, const Words& w, Out&, Error&) {
         GameLanguage::Choose(*d.ctx_, w[1]);
         return true;
       }},
      {"checkfit", {""}, kPlay, Arguments(0, AnyWord, "checkfit takes no argument"),
       [](D& d, const Words&, Out&, Error& e) { return d.CheckFit(e); }},
      {"screenshot", {"FILE.png"}, kPlay, Arguments(1, AnyWord, "screenshot takes a file"),
       [](D& d, const Words& w, Out&, Error& e) { return d.Screenshot(w[1], e); }},
      {"dump", {"FILE.json", "-"}, kPlay, Arguments(1, AnyWord, "dump takes a file or -"),
       [](D& d, const Words& w, Out& out, Error& e) { return d.Dump(w[1], out, e); }},
      {"quit", {""}, kPlay, Arguments(0, AnyWord, "quit takes no argument"),
       [](D& d, const Words&, Out&, Error&) {
         // Only sets a flag. Run looks at it after the command, skips the rest of the script and
         // still saves the settings.
         d.quit_ = true;
         return true;
       }},
  };
  return verbs;
}

namespace {

// The pointer leads into the static table, so it stays valid for the rest of the program.
const ScriptDriver::Verb* VerbNamed(const std::string& name) {
  const auto& verbs = ScriptDriver::Verbs();
  auto verb = std::find_if(verbs.begin(), verbs.end(), [&](const ScriptDriver::Verb& v) { return v.name == name; });
  return verb == verbs.end() ? nullptr : &*verb;
}

}  // namespace

std::string ScriptDriver::Validate(const Words& w) {
  // Needs at least one word; Parse drops blank lines before it calls this.
  const Verb* verb = VerbNamed(w[0]);
  return verb ? verb->check(w) : "unknown command '" + w[0] + "'";
}

bool ScriptDriver::Parse(std::istream& script, std::vector<Command>& commands, std::string& error) {
  std::string text;
  for (int number = 1; std::getline(script, text); ++number) {
    auto words = SplitWords(text);
    // Skipped lines still raise `number`, so that errors name the line as an editor counts it. A #
    // starts a comment only at the beginning of a line; further on it is part of an argument.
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
    // Applied before any command, so the script's own `adsim` lines come on top of the file's
    // settings.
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
    // Parse has already found this name in the table, so the lookup cannot give null.
    const Verb& verb = *VerbNamed(command.words[0]);
    // For "seed 5", "clock +60", "drop 2" the scene loads just before the drop, with the seed and
    // the clock already set.
    if (!sceneLoaded_ && !verb.setup) EnsureScene();
    std::string error;
    // Each command gets a fresh, empty `error`. CheckFit, Place, Dump, Screenshot and others rely
    // on that, as they tell success from its still being empty. A failure ends the run here,
    // before the closing save.
    if (!verb.run(*this, command.words, out, error)) {
      err << "line " << command.line << ": " << error << '\n';
      return 1;
    }
    // Ctrl+Q (or the game's own quit) ends the run as it ends the window's.
    if (quit_ || ctx_->GetServices().QuitRequested()) break;
  }
  // Loads the game even for a script that is empty or holds only setup commands.
  EnsureScene();
  // The run's progress did not reach the disk: the caller must not take it as kept.
  return ctx_->Prefs().Save() ? 0 : kUnsavedExit;
}

void ScriptDriver::EnsureScene() {
  if (sceneLoaded_) return;
  sceneLoaded_ = true;
  GameLauncher::LoadGame(*ctx_);
}

bool ScriptDriver::CheckFit(std::string& error) {
  // Gathers all the overflowing texts into one message instead of stopping at the first, in the
  // form "checkfit (de): first; second".
  for (const std::string& overflow : platform::TextOverflow::Find(*ctx_))
    error += (error.empty() ? "checkfit (" + platform::Translator::Language() + "): " : "; ") + overflow;
  return error.empty();
}

void ScriptDriver::Frames(long count) {
  for (long i = 0; i < count; ++i) ctx_->RunFrame(kFrame);
}

bool ScriptDriver::Settle(std::string& error) {
  // The state is looked at before each frame, so a board that is already calm costs none.
  for (long frame = 0; frame <= kSettleLimitFrames; ++frame) {
    PlayArea* area = PlayArea::Find(*ctx_);
    // No play area, or a game that is over, counts as settled. This test comes before the one for
    // a pausing screen, so such a screen over a calm board is no error.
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
  // The steady clock measures real time, which neither the script's `clock` command nor a change
  // of the system's time can shift.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  // A reference to the shared instance, so the loop notices when a frame replaces or clears it.
  // Without an instance there is nothing to wait for and the command succeeds at once.
  auto& clock = ctx_->Global<VeritimeManager::Veritime::ClassState>().m_Instance;
  while (clock && clock->isUpdating && !clock->failed) {
    // With 0 seconds the first look decides: a refresh still under way fails without running a
    // frame.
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
  // Unlike the reference in WaitClock, this pointer is read once, so the client must live through
  // all the frames run below.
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

// Pressed and released within one frame.
bool ScriptDriver::Tap(float x, float y) {
  // Only queued here; Pointer adds the release and runs the one frame that handles both.
  ctx_->GetInput().QueuePointer(platform::PointerAction::Down, {x, y});
  return Pointer(platform::PointerAction::Up, x, y);
}

bool ScriptDriver::Drop(int column, std::string& error) {
  GameController_Tumblor* controller = StateDump::Controller(*ctx_);
  if (!controller || !controller->tapInputController) {
    error = "drop: no play area with column strips";
    return false;
  }
  // Columns count from 0, as the children of the object that owns the tap controller.
  platform::GameObject* strip = controller->tapInputController->Owner().Child(column);
  if (!strip) {
    error = "drop: no column " + std::to_string(column);
    return false;
  }
  // Local (0, 0) is the strip's pivot, taken to world space for the tap.
  platform::Vec2 centre = strip->Rect().LocalToWorld().Apply({0, 0});
  return Tap(centre.x, centre.y);
}

// The centre of the cell as drawn (a selector board may be shown smaller), pressed and
// released there within one frame.
bool ScriptDriver::TapCell(int x, int y, std::string& error) {
  // Stays empty whether there is no play area, no empty cell at that place, or a cell off the
  // board, so one message below covers all three. A path-move board is asked first, and when there
  // is one the other controller is not tried.
  std::optional<platform::Vec2> centre;
  if (GameController* pathMove = StateDump::PathMove(*ctx_)) {
    if (platform::GameObject* cell = pathMove->EmptyCell({x, y}))
      centre = cell->Rect().VisualToWorld().Apply({0, 0});
  } else if (GameController_Tumblor* controller = StateDump::Controller(*ctx_);
             controller && controller->fieldTransform && controller->Contains({x, y})) {
    // Brick positions are measured from the board's lower-left corner; local space from its pivot.
    const platform::RectTransform& board = controller->fieldTransform->Rect();
    // On a 500 by 700 board with its pivot in the middle, Min() is (-250, -350); a brick position
    // of (50, 50) then gives (-200, -300) in local space, which is carried over to world space.
    centre = board.LocalToWorld().Apply(board.LocalRect().Min() + controller->GetBrickPosition(Coords{x, y}));
  }
  if (!centre) {
    error = "tapcell: no play area or cell outside the board";
    return false;
  }
  return Tap(centre->x, centre->y);
}

// Tells the play-services stand-in how to answer; nothing is written to the settings.
bool ScriptDriver::PlayGames(const std::string& what, const std::string& answer, std::string& error) {
  PlayGamesStandIn* standIn = PlayGamesPlatform::StandIn(*ctx_);
  if (!standIn) {
    error = "playgames: the run has a play-services client of its own";
    return false;
  }
  // PlayGamesProblem has limited the words already, so "not ok" means fail for submit, and what is
  // neither ok nor fail means pending for signin.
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
  // The Ref lets the job notice a button destroyed before its turn in the frame. The command then
  // still succeeds: it reports that the button was found, not what the press did.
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
  // The release is only queued, with no frame of its own, so the game sees it in the frame that a
  // later command runs.
  ctx_->GetInput().QueueKeyUp(key);
  return true;
}

bool ScriptDriver::Place(int x, int y, int number, std::string& error) {
  std::string cell = "(" + std::to_string(x) + ", " + std::to_string(y) + ")";
  if (GameController* pathMove = StateDump::PathMove(*ctx_)) {
    // This board checks the cell itself and answers with false; for the other controller the
    // checks are made below, before the brick is placed. In both cases the brick is set directly,
    // without running a frame.
    if (pathMove->PlaceBrick({x, y}, number)) return true;
    error = "place: cell " + cell + " is outside the board, or the board has not started";
    return false;
  }
  // Each test needs the one before it: the controller must exist to be asked for its bounds, and
  // the cell must be on the board before its brick is looked up. A script usually runs "frames 1"
  // first, as loading the scene alone does not start the play area.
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
    // endl also flushes, so a program reading the output through a pipe gets the state while the
    // run goes on.
    out << text << std::endl;
    return true;
  }
  std::ofstream file(target);
  file << text << '\n';
  // One test covers a file that did not open as well, since writing to it leaves the stream
  // failed.
  if (!file) error = "dump: could not write " + target;
  return error.empty();
}

// "+90" moves the clock 90 seconds on from where it stands; any other value replaces the time.
// ClockProblem has parsed the same text already, so the result can be dereferenced.
bool ScriptDriver::Clock(const std::string& value) {
  if (value.starts_with("+"))
    ctx_->Clock().Advance(std::stod(value.substr(1)));
  else
    ctx_->Clock().Set(*platform::LocalDateTime::Parse(value));
  return true;
}

bool ScriptDriver::Screenshot(const std::string& file, std::string& error) {
  if (!platform::HeadlessScreenshot::Save(*ctx_, file)) error = "screenshot: could not write " + file;
  return error.empty();
}

bool ScriptDriver::AdSim(const Words& w, std::string& error) {
  auto format = ads::FormatNamed(w[2]);
  error = ads::AdNetworks::Of(*ctx_).Simulator(*ctx_).Set(*ads::NetworkNamed(w[1]), format, w[3], w[4]);
  return error.empty();
}

// Called inside a frame, as a button press would call it.
void ScriptDriver::AdCall(const std::string& operation) {
  platform::Context* run = ctx_.get();
  // An ad may answer after this frame, so a script has to run more frames before it can expect the
  // callback's line in the log.
  ctx_->MainThread().Post([run, operation] { AdOperations().at(operation)(run->GetLog()); });
  Frames(1);
}

bool ScriptDriver::Set(const Words& w) {
  auto& prefs = ctx_->Prefs();
  if (w[2] == "int") {
    prefs.SetInt(w[1], std::stoi(w[3]));
  } else {
    std::string value = w[3];
    // Words are joined by single spaces, so "a   b" in the script is stored as "a b".
    for (size_t i = 4; i < w.size(); ++i) value += " " + w[i];
    prefs.SetString(w[1], value);
  }
  // Written at once, not only at the end of the run. The result is not looked at here; the exit
  // status comes from the closing save in Run.
  prefs.Save();
  return true;
}

}  // namespace tumblor
