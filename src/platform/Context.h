#pragma once
// The run context: owns everything one run of the game has — the scene, its objects and
// templates, time, settings, log, randomness, clock, services, input, routines, tweens,
// animators and every class-wide state (Global<T>). Destroying the context ends the run;
// a test or the driver starts a clean run by making a new one.
//
// It is the composition root of the platform layer: it includes the headers of the systems it
// owns by value, so that every component reaches them through Ctx() with nothing to look up.
//
// One frame, in this order (RunFrame):
//   1. time advances (scaled by timeScale)
//   2. input: queued key presses become this frame's key state; pointer events are dispatched,
//      then the keys that move the keyboard's focus (KeyboardFocus)
//   3. work handed over from other threads runs (MainThreadQueue)
//   4. Start for components that have not started yet
//   5. Update of every active component that has one, in creation order
//   6. routines resume
//   7. tweens advance
//   8. animation state machines advance
//   9. delayed destroys that are due happen
//  10. a requested scene load happens
//  11. destroyed objects are released (in frames where something was destroyed)
// Drawing is the frame loop's business, after RunFrame. Between frames, IdleSeconds tells
// the frame loop how long it may sleep.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "platform/Audio.h"
#include "platform/Input.h"
#include "platform/LayoutDirection.h"
#include "platform/LocalClock.h"
#include "platform/Log.h"
#include "platform/MainThreadQueue.h"
#include "platform/Random.h"
#include "platform/Routine.h"
#include "platform/Services.h"
#include "platform/Settings.h"
#include "platform/Time.h"
#include "platform/Viewport.h"

namespace platform {

class AnimatorSystem;
class Component;
class EventSystem;
class KeyboardFocus;
class GameObject;
class TweenScheduler;

inline constexpr float kCanvasWidth = 1080;
inline constexpr float kCanvasHeight = 1920;
// The wide canvas of a landscape layout: the portrait one turned, so that a button keeps its
// thumb's size on a page as high as a portrait page is wide.
inline constexpr float kLandscapeCanvasWidth = 1920;
inline constexpr float kLandscapeCanvasHeight = 1080;

class Context {
 public:
  struct Options {
    std::filesystem::path dataDir;   // empty: settings only in memory, no log file
    std::filesystem::path logDir;    // the log file's folder; empty: the data folder
    std::filesystem::path assetDir;  // authored data files and the font
    std::uint32_t seed = 5489u;
    bool echoLog = false;
    Log::Level echoFrom = Log::Level::Info;  // the least level echoed
    std::unique_ptr<Services> services;  // default: RecordingServices
    std::unique_ptr<Audio> audio;        // default: a silent Audio that records plays
  };

  Context();
  explicit Context(Options options);
  ~Context();
  Context(const Context&) = delete;
  Context& operator=(const Context&) = delete;

  // The context of the run in progress: the one whose frame, teardown or component life-cycle
  // call is running, else the most recently created one still alive. Contexts may be destroyed in any order; Current()
  // never names a destroyed one. Only for the entry points that have no run at hand (static
  // facades, class-wide state, callbacks from outside a frame): a component uses Ctx(). With
  // no run alive it stops the process with a message.
  static Context& Current();
  static bool HasCurrent();

  Time& GetTime() { return time_; }
  Settings& Prefs() { return *settings_; }
  Log& GetLog() { return log_; }
  Random& Rng() { return random_; }
  LocalClock& Clock() { return clock_; }
  Services& GetServices() { return *services_; }
  Audio& GetAudio() { return *audio_; }
  Input& GetInput() { return input_; }
  RoutineScheduler& Routines() { return routines_; }
  TweenScheduler& Tweens() { return *tweens_; }
  AnimatorSystem& Animators() { return *animators_; }
  EventSystem& Events() { return *events_; }
  KeyboardFocus& Keyboard() { return *keyboard_; }
  MainThreadQueue& MainThread() { return mainThread_; }
  const std::filesystem::path& AssetDir() const { return options_.assetDir; }
  const std::filesystem::path& DataDir() const { return options_.dataDir; }
  std::filesystem::path AssetPath(std::string_view name) const { return options_.assetDir / std::string(name); }

  // The window the canvas is shown in, fitted as Viewport::Fit fits it: what lies beyond the
  // canvas (a banner docked at the window's foot, a veil over the bars) follows it. The
  // canvas's own size until the shell (or a test) sets the window's.
  const Viewport& Window() const { return window_; }
  // The run's layout direction, left to right until set (the language chosen sets it).
  LayoutDirection Direction() const { return direction_; }
  void SetLayoutDirection(LayoutDirection direction) { direction_ = direction; }
  // Lays the scene's root out on the canvas the new window's shape takes.
  void SetWindowSize(int width, int height);
  // A window of that size fitted as this run fits its own (input and painting map through it).
  Viewport FitWindow(int width, int height) const { return Viewport::Fit(width, height, layouts_); }
  // Whether a wide window takes the landscape canvas: only a scene with a layout for it asks.
  void SetLayouts(Viewport::Layouts layouts);

  // ---- Scene -----------------------------------------------------------------------------
  // The canvas: the root of the scene, 1080 x 1920 reference units, origin bottom-left.
  GameObject& SceneRoot() { return *root_; }
  const std::string& SceneName() const { return sceneName_; }
  using SceneBuilder = std::function<void(Context&, GameObject& root)>;
  void RegisterScene(std::string name, SceneBuilder build);
  // Replaces the scene's content. During a frame the load waits until the frame's end.
  void LoadScene(const std::string& name);

  // A new object under `parent` (nullptr: detached, not part of the scene until parented).
  GameObject& CreateObject(std::string name, GameObject* parent = nullptr);
  using TemplateBuilder = std::function<void(GameObject& root)>;
  void RegisterTemplate(std::string name, TemplateBuilder build);
  bool HasTemplate(std::string_view name) const;
  // Builds the template's tree, names its root "<name>(Clone)" and puts it under `parent`
  // keeping its local values. Life cycle calls run once the whole tree is in place. Null, with
  // one line in the log, for a name no template has.
  GameObject* Instantiate(std::string_view templateName, GameObject* parent);
  // The same, giving the root's T (a brick's NumberedBrick, a board's controller): null, with
  // one line in the log, for an unknown name or a root without a T (the copy is destroyed).
  template <class T>
  T* Instantiate(std::string_view templateName, GameObject* parent);
  void Destroy(GameObject* object, float delaySeconds = 0);
  void Destroy(Component* component);
  // The first active object with that name (depth first), or by path "A/B/C" where A is
  // found that way and B/C are its descendants.
  GameObject* Find(std::string_view nameOrPath);
  // Every object active in the hierarchy, depth first.
  std::vector<GameObject*> ActiveObjects();

  // ---- Class-wide state ------------------------------------------------------------------
  // One T per run, made on first use and destroyed with the context (after the scene). A T
  // with a constructor taking a context is built from this one, so it never has to guess
  // which run it belongs to; any other T (plain structs included) is value-initialised.
  template <class T>
  T& Global() {
    auto key = std::type_index(typeid(T));
    auto found = globals_.find(key);
    if (found != globals_.end()) return *static_cast<T*>(found->second.get());
    T* built;
    if constexpr (!std::is_aggregate_v<T> && requires { new T(*this); })
      built = new T(*this);
    else
      built = new T();
    auto made = std::shared_ptr<void>(built, [](void* p) { delete static_cast<T*>(p); });
    T& ref = *static_cast<T*>(made.get());
    globals_.emplace(key, made);
    globalOrder_.push_back(std::move(made));
    return ref;
  }

  // The class-wide T of the run in progress (Current()): what a class's static Class() gives
  // the static entry points that have no run at hand.
  template <class T>
  static T& CurrentGlobal() {
    return Current().Global<T>();
  }

  // ---- Frames ----------------------------------------------------------------------------
  void RunFrame(float unscaledSeconds);
  void SetFocus(bool focused);
  // Releases destroyed objects now (the frame does this at its end).
  void CollectGarbage();
  // How long the game can go without a frame, in real seconds: 0 while anything moves or
  // waits to run (a tween, a routine waiting for a frame or a condition, an animation in
  // motion, an Update that needs frames, queued input or work, starts, a scene load);
  // otherwise the time until the soonest timed wait or delayed destroy is due, infinite
  // when there is none.
  double IdleSeconds() const;

 private:
  friend class GameObject;
  friend class Component;

  // Makes a run the current one for a scope: its frame, its teardown and the life-cycle calls
  // of its components, so that code reached from them finds its own run even while a newer
  // one is live.
  class Activation {
   public:
    explicit Activation(Context& run);
    ~Activation();
    Activation(const Activation&) = delete;
    Activation& operator=(const Activation&) = delete;
  };

  void Register(Component& component, bool hasUpdate);
  void QueueStart(Component& component);
  void DestroyNow(GameObject& object);
  void NotifyDestroyed(GameObject& object);
  void RunStarts();
  void RunUpdates();
  void RunDelayedDestroys(float deltaTime);
  void LoadSceneNow(const std::string& name);
  std::unique_ptr<GameObject> TakeDetached(GameObject& object);

  Options options_;
  Time time_;
  Log log_;
  Random random_;
  LocalClock clock_;
  std::unique_ptr<Settings> settings_;
  std::unique_ptr<Services> services_;
  std::unique_ptr<Audio> audio_;
  Input input_;
  LayoutDirection direction_ = LayoutDirection::LeftToRight;
  Viewport window_ = Viewport::Fit(static_cast<int>(kCanvasWidth), static_cast<int>(kCanvasHeight));
  Viewport::Layouts layouts_ = Viewport::Layouts::PortraitOnly;
  MainThreadQueue mainThread_;
  RoutineScheduler routines_;
  std::unique_ptr<TweenScheduler> tweens_;
  std::unique_ptr<AnimatorSystem> animators_;
  std::unique_ptr<EventSystem> events_;
  std::unique_ptr<KeyboardFocus> keyboard_;

  std::unique_ptr<GameObject> root_;
  std::vector<std::unique_ptr<GameObject>> detached_;
  std::vector<std::unique_ptr<Object>> graveyard_;
  std::vector<Ref<Component>> components_;
  std::vector<Ref<Component>> updaters_;  // the components that have an Update
  std::vector<Ref<Component>> pendingStarts_;
  struct DelayedDestroy {
    Ref<GameObject> object;
    float secondsLeft;
  };
  std::vector<DelayedDestroy> delayedDestroys_;
  std::map<std::string, SceneBuilder, std::less<>> scenes_;
  std::map<std::string, TemplateBuilder, std::less<>> templates_;
  std::string sceneName_;
  std::string pendingScene_;
  bool inFrame_ = false;
  bool destroyedSinceCollect_ = false;

  std::map<std::type_index, std::shared_ptr<void>> globals_;
  std::vector<std::shared_ptr<void>> globalOrder_;
};

}  // namespace platform

// The typed Instantiate reads the copy's components.
#include "platform/GameObject.h"

namespace platform {

template <class T>
T* Context::Instantiate(std::string_view templateName, GameObject* parent) {
  GameObject* object = Instantiate(templateName, parent);
  if (!object) return nullptr;
  if (T* root = object->GetComponent<T>()) return root;
  log_.Error("Instantiate : template " + std::string(templateName) + " has no such component at its root");
  Destroy(object);
  return nullptr;
}

}  // namespace platform
