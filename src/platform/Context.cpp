/*
 * Owns one run of the game: its scene tree, its services and the systems that RunFrame drives in a
 * fixed order. Destruction has two steps: NotifyDestroyed runs the callbacks and marks objects
 * dead at once, while their memory waits in graveyard_ until CollectGarbage, so code still on the
 * call stack can return through them. Lists that callbacks may change are copied, swapped out or
 * walked by index, and weak Refs skip whatever died meanwhile. Scene changes asked for during a
 * frame wait until its phases are over. Between frames, IdleSeconds tells how long nothing will
 * need a new one.
 */
#include "platform/Context.h"

#include <algorithm>
#include <limits>

#include "platform/Animator.h"
#include "platform/EventSystem.h"
#include "platform/GameObject.h"
#include "platform/KeyboardFocus.h"
#include "platform/Tween.h"

namespace platform {

namespace {

// Every live context in creation order, and the contexts whose engine calls are running,
// innermost last. The current one is the innermost running, else the newest live one.
std::vector<Context*> live;
std::vector<Context*> running;
Context* current = nullptr;

// `current` is a stored answer, so this has to run after each change to either list.
void ChooseCurrent() {
  current = !running.empty() ? running.back() : !live.empty() ? live.back() : nullptr;
}

}  // namespace

// Activations nest like a stack: the destructor pops the last entry, so they must end in the
// reverse order of their creation.
Context::Activation::Activation(Context& run) {
  running.push_back(&run);
  ChooseCurrent();
}

Context::Activation::~Activation() {
  running.pop_back();
  ChooseCurrent();
}

Context::Context() : Context(Options{}) {}

Context::Context(Options options)
    : options_(std::move(options)),
      random_(options_.seed),
      clock_(time_),
      services_(std::move(options_.services)),
      audio_(std::move(options_.audio)),
      routines_(time_),
      tweens_(std::make_unique<TweenScheduler>()),
      animators_(std::make_unique<AnimatorSystem>()),
      events_(std::make_unique<EventSystem>()),
      keyboard_(std::make_unique<KeyboardFocus>()) {
  live.push_back(this);
  ChooseCurrent();
  // The log is set up before the settings are made, because Settings is given the log.
  log_.SetEcho(options_.echoLog, options_.echoFrom);
  if (options_.dataDir.empty()) {
    settings_ = std::make_unique<Settings>();
  } else {
    std::error_code error;
    // With an error code, a failed creation does not throw; the code is not looked at and
    // construction goes on.
    std::filesystem::create_directories(options_.dataDir, error);
    const std::filesystem::path logDir = options_.logDir.empty() ? options_.dataDir : options_.logDir;
    std::filesystem::create_directories(logDir, error);
    log_.SetFile(logDir / "tumblor.log");
    settings_ = std::make_unique<Settings>(options_.dataDir / "settings.db", log_);
  }
  if (!services_) services_ = std::make_unique<RecordingServices>();
  if (!audio_) audio_ = std::make_unique<Audio>();
  root_ = std::make_unique<GameObject>(*this, "Canvas");
  // Makes Destroy ignore the root, which has to last as long as the context.
  root_->isSceneRoot_ = true;
  root_->Rect().pivot = {0, 0};
  root_->Rect().anchoredPosition = {0, 0};
  root_->Rect().sizeDelta = {kCanvasWidth, kCanvasHeight};
  root_->RefreshActiveState();
}

Context::~Context() {
  // Current while it tears down, even if a newer run is live: the OnDestroy callbacks of its
  // scene reach class-wide state, and it must be this run's. Once it has left the live list,
  // the role goes back to a live context (the members below are released after that).
  Activation self(*this);
  // The scene goes first, then the class-wide state it may still reach.
  if (root_) {
    while (root_->ChildCount() > 0) DestroyNow(*root_->Child(root_->ChildCount() - 1));
  }
  // Detached objects are outside the tree, so the loop above missed them. DestroyNow would take
  // each one out of detached_ while this loop walks it, so they are only notified here and
  // released by the clear below.
  for (auto& object : detached_) NotifyDestroyed(*object);
  CollectGarbage();
  detached_.clear();
  root_.reset();
  tweens_.reset();
  animators_.reset();
  globals_.clear();
  while (!globalOrder_.empty()) globalOrder_.pop_back();
  // `self` ends after this line, and its ChooseCurrent then no longer finds this context.
  std::erase(live, this);
}

void Context::SetWindowSize(int width, int height) {
  window_ = FitWindow(width, height);
  root_->Rect().sizeDelta = window_.CanvasSize();
}

void Context::SetLayouts(Viewport::Layouts layouts) {
  layouts_ = layouts;
  // Applies the current window size again, so that the canvas follows the new layouts at once.
  SetWindowSize(window_.WindowWidth(), window_.WindowHeight());
}

Context& Context::Current() {
  // Reaching for a run when there is none is a fault to fix, never a state to go on from.
  if (!current) Log::Abort("Context::Current() called with no run alive: make a Context first, or pass the run in");
  return *current;
}
bool Context::HasCurrent() { return current != nullptr; }

// ---- Scene ---------------------------------------------------------------------------------

void Context::RegisterScene(std::string name, SceneBuilder build) { scenes_[std::move(name)] = std::move(build); }

// During a frame only the name is kept, since loading would destroy the scene whose code may be
// calling. A second request in the same frame replaces the first.
void Context::LoadScene(const std::string& name) {
  if (inFrame_)
    pendingScene_ = name;
  else
    LoadSceneNow(name);
}

void Context::LoadSceneNow(const std::string& name) {
  auto found = scenes_.find(name);
  // Checked before anything is destroyed, so an unknown name leaves the present scene as it was.
  if (found == scenes_.end()) {
    log_.Error("LoadScene : no scene named " + name);
    return;
  }
  while (root_->ChildCount() > 0) DestroyNow(*root_->Child(root_->ChildCount() - 1));
  sceneName_ = name;
  // Build with the root switched off so that every object is wired before its first Awake.
  root_->SetActive(false);
  found->second(*this, *root_);
  root_->SetActive(true);
}

// With a parent, the parent owns the object and its active state is settled at once. Without one,
// the context holds it in detached_, where Find and ActiveObjects do not see it.
GameObject& Context::CreateObject(std::string name, GameObject* parent) {
  auto object = std::make_unique<GameObject>(*this, std::move(name));
  GameObject& ref = *object;
  if (parent) {
    ref.parent_ = parent;
    parent->children_.push_back(std::move(object));
    ref.RefreshActiveState();
  } else {
    detached_.push_back(std::move(object));
  }
  return ref;
}

std::unique_ptr<GameObject> Context::TakeDetached(GameObject& object) {
  for (auto it = detached_.begin(); it != detached_.end(); ++it)
    if (it->get() == &object) {
      auto owned = std::move(*it);
      detached_.erase(it);
      return owned;
    }
  return nullptr;
}

void Context::RegisterTemplate(std::string name, TemplateBuilder build) { templates_[std::move(name)] = std::move(build); }

bool Context::HasTemplate(std::string_view name) const { return templates_.find(name) != templates_.end(); }

GameObject* Context::Instantiate(std::string_view templateName, GameObject* parent) {
  auto found = templates_.find(templateName);
  if (found == templates_.end()) {
    log_.Error("Instantiate : no template named " + std::string(templateName));
    return nullptr;
  }
  // Built while detached and given its parent only afterwards, so the builder finishes before the
  // object joins the tree. A template "Coin" yields an object named "Coin(Clone)"; with no parent
  // it stays detached.
  GameObject& object = CreateObject(std::string(templateName) + "(Clone)", nullptr);
  found->second(object);
  if (parent) object.SetParent(parent, false);
  return &object;
}

// Null, dead objects and the scene root are ignored. A delay counts scaled game time, and the
// entry holds a weak Ref, so an object destroyed earlier simply drops out.
void Context::Destroy(GameObject* object, float delaySeconds) {
  if (!object || !object->IsAlive() || object->isSceneRoot_) return;
  if (delaySeconds > 0) {
    delayedDestroys_.push_back({Ref<GameObject>(object), delaySeconds});
    return;
  }
  DestroyNow(*object);
}

void Context::Destroy(Component* component) {
  if (!component || !component->IsAlive()) return;
  destroyedSinceCollect_ = true;
  component->Kill();
  // Searched only after Kill, whose callbacks may have changed the list. The component moves to
  // the graveyard rather than being freed, so it can destroy itself from its own method.
  auto& list = component->owner_->components_;
  for (auto it = list.begin(); it != list.end(); ++it)
    if (it->get() == component) {
      graveyard_.push_back(std::move(*it));
      list.erase(it);
      break;
    }
}

// Goes from the top down: the object's components first, then each child's subtree. The object
// itself is marked destroyed last, so it still counts as alive during these callbacks.
void Context::NotifyDestroyed(GameObject& object) {
  destroyedSinceCollect_ = true;
  std::vector<Ref<Component>> components;
  for (auto& component : object.components_) components.emplace_back(component.get());
  for (auto& component : components)
    if (auto* live = component.Get()) live->Kill();
  std::vector<Ref<GameObject>> children;
  for (auto& child : object.children_) children.emplace_back(child.get());
  for (auto& child : children)
    if (auto* live = child.Get()) NotifyDestroyed(*live);
  object.activeInHierarchy_ = false;
  object.MarkDestroyed();
}

void Context::DestroyNow(GameObject& object) {
  if (!object.IsAlive()) return;
  NotifyDestroyed(object);
  // The parent, or detached_, gives up ownership of the whole subtree in one pointer.
  std::unique_ptr<GameObject> owned = object.parent_ ? object.parent_->Release(object) : TakeDetached(object);
  if (owned) graveyard_.push_back(std::move(owned));
}

// Searches active objects only. "Panel/Title" looks for an object named "Panel" and asks it for
// the child "Title"; if that child is absent or inactive, the search goes on to the next "Panel".
GameObject* Context::Find(std::string_view nameOrPath) {
  auto slash = nameOrPath.find('/');
  std::string_view head = nameOrPath.substr(0, slash);
  for (GameObject* object : ActiveObjects()) {
    if (object->Name() != head) continue;
    if (slash == std::string_view::npos) return object;
    GameObject* found = object->FindChild(nameOrPath.substr(slash + 1));
    if (found && found->ActiveInHierarchy()) return found;
  }
  return nullptr;
}

// Lists parents before their children and leaves out the root. An inactive object hides its whole
// subtree. The pointers are plain ones, good only until the next CollectGarbage.
std::vector<GameObject*> Context::ActiveObjects() {
  std::vector<GameObject*> result;
  std::function<void(GameObject&)> walk = [&](GameObject& object) {
    for (auto& child : object.children_)
      if (child->IsAlive() && child->ActiveInHierarchy()) {
        result.push_back(child.get());
        walk(*child);
      }
  };
  walk(*root_);
  return result;
}

// ---- Frames --------------------------------------------------------------------------------

void Context::Register(Component& component, bool hasUpdate) {
  components_.emplace_back(&component);
  if (hasUpdate) updaters_.emplace_back(&component);
}

void Context::QueueStart(Component& component) { pendingStarts_.emplace_back(&component); }

void Context::RunStarts() {
  std::vector<Ref<Component>> batch;
  // Swapping the queue out leaves components queued by a Start for the next frame. An entry
  // skipped below is not put back: it needs another QueueStart.
  batch.swap(pendingStarts_);
  for (auto& ref : batch) {
    Component* component = ref.Get();
    if (!component || component->started_ || !component->active_) continue;
    component->started_ = true;
    component->Start();
  }
}

void Context::RunUpdates() {
  // Components added during the phase wait for the next frame.
  const size_t count = updaters_.size();
  // Walked by index because an Update may add components and make the vector reallocate. Dead
  // entries are erased only in CollectGarbage, so the positions hold during the phase.
  for (size_t i = 0; i < count; ++i) {
    Component* component = updaters_[i].Get();
    if (component && component->active_ && component->started_) component->Update();
  }
}

// Runs late in the frame, so the frame that asked for the delay already counts. With frames of
// 0.02 s, a delay of 0.05 set in an Update leaves 0.03, then 0.01, then -0.01, and the object goes
// in the third frame.
void Context::RunDelayedDestroys(float deltaTime) {
  std::vector<DelayedDestroy> due;
  for (auto& entry : delayedDestroys_) {
    entry.secondsLeft -= deltaTime;
    // The small tolerance keeps a rounding remainder from costing one more frame. The erase below
    // must use the same limit, or an entry could be lost or handled twice.
    if (entry.secondsLeft <= 1e-6f) due.push_back(entry);
  }
  // Erased before the destroying starts, because an OnDestroy may add new delayed entries.
  std::erase_if(delayedDestroys_, [](const DelayedDestroy& e) { return e.secondsLeft <= 1e-6f || !e.object; });
  for (auto& entry : due)
    if (auto* object = entry.object.Get()) DestroyNow(*object);
}

void Context::RunFrame(float unscaledSeconds) {
  Activation self(*this);
  inFrame_ = true;
  // Time moves first, so all the phases below work with the same frame's delta.
  time_.Advance(unscaledSeconds);
  const std::vector<RawPointer> pointers = input_.BeginFrame();
  events_->Process(*this, pointers);
  keyboard_->Process(*this, !pointers.empty());
  // Before RunStarts, so that components queued by this work can start and update in the same
  // frame.
  mainThread_.Drain();
  RunStarts();
  RunUpdates();
  routines_.Tick(time_.deltaTime);
  tweens_->Tick(time_.deltaTime);
  animators_->Tick(time_.deltaTime, time_.unscaledDeltaTime);
  RunDelayedDestroys(time_.deltaTime);
  inFrame_ = false;
  if (!pendingScene_.empty()) {
    std::string name;
    // Empties the request before loading, or the next frame would load the scene again.
    name.swap(pendingScene_);
    LoadSceneNow(name);
  }
  CollectGarbage();
}

void Context::SetFocus(bool focused) {
  Activation self(*this);
  // A copy, since a handler may register components. Inactive and disabled components are told
  // too.
  std::vector<Ref<Component>> all(components_.begin(), components_.end());
  for (auto& ref : all)
    if (auto* component = ref.Get()) component->OnApplicationFocus(focused);
}

void Context::CollectGarbage() {
  // Spares the scan of both lists in frames where nothing was destroyed.
  if (!destroyedSinceCollect_) return;
  destroyedSinceCollect_ = false;
  auto dead = [](const Ref<Component>& c) { return !c; };
  std::erase_if(components_, dead);
  std::erase_if(updaters_, dead);
  graveyard_.clear();
}

// Returns the real seconds until a frame has work to do: 0 means now, infinity means not before
// new input or queued work.
double Context::IdleSeconds() const {
  if (!pendingStarts_.empty() || !pendingScene_.empty() || input_.HasPending() || !mainThread_.Empty()) return 0;
  const bool timeRuns = time_.timeScale > 0;
  // Tweens stop with the time scale, but animators are asked even then: transitions and unscaled
  // clips go on.
  if ((timeRuns && tweens_->Running() > 0) || animators_->InMotion(timeRuns)) return 0;
  double realSeconds = std::numeric_limits<double>::infinity();
  for (const Ref<Component>& ref : updaters_) {
    const Component* component = ref.Get();
    if (!component || !component->active_) continue;
    if (component->NeedsUpdate()) return 0;
    realSeconds = std::min(realSeconds, component->SecondsToWork());
  }
  // Timed waits count game time, which stands still while the time scale is 0.
  double gameSeconds = routines_.SecondsToNextStep();
  for (const DelayedDestroy& entry : delayedDestroys_)
    if (entry.object) gameSeconds = std::min(gameSeconds, static_cast<double>(entry.secondsLeft));
  // A step that is already due gives 0 even while game time stands still.
  if (gameSeconds <= 0 || realSeconds <= 0) return 0;
  // Turns game time into real time: 2 game seconds at a time scale of 0.5 are 4 real ones, and a
  // component with work in 3 real seconds shortens that to 3.
  return std::min(realSeconds, timeRuns ? gameSeconds / time_.timeScale : std::numeric_limits<double>::infinity());
}

}  // namespace platform
