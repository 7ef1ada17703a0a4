#pragma once
// Routines: step sequences that run over several frames (C++20 coroutines).
//
//   platform::Routine Blink(Thing& thing) {
//     co_await platform::WaitSeconds{0.5f};   // game time; stops while the time scale is 0
//     co_await platform::NextFrame{};
//     co_await platform::WaitUntil{[&] { return thing.Ready(); }};
//   }
//   component.StartRoutine(Blink(thing));
//
// A routine runs its first step at once, when started; every later step runs in the frame
// loop's routine phase of a later frame than the one it suspended in, so "wait one frame"
// always means the next frame, wherever in a frame the routine was started. It ends with its owner: once the owner is destroyed it is never
// resumed again. Write routines as member or free functions, not as capturing lambdas: the
// coroutine frame keeps the parameters, but a lambda's captures die with the lambda.
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "platform/Coroutine.h"
#include "platform/Ref.h"
#include "platform/Time.h"

namespace platform {

class Routine {
 public:
  struct promise_type {
    enum class Wait { Frame, Seconds, Until };
    Wait wait = Wait::Frame;
    double secondsLeft = 0;
    std::function<bool()> until;

    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { std::terminate(); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Routine& operator=(Routine&& other) noexcept {
    if (this != &other) {
      if (handle_) handle_.destroy();
      handle_ = std::exchange(other.handle_, {});
    }
    return *this;
  }
  ~Routine() {
    if (handle_) handle_.destroy();
  }
  Handle Release() { return std::exchange(handle_, {}); }

 private:
  explicit Routine(Handle handle) : handle_(handle) {}
  Handle handle_;
};

struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept { h.promise().wait = Routine::promise_type::Wait::Frame; }
  void await_resume() const noexcept {}
};

struct WaitSeconds {
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept {
    h.promise().wait = Routine::promise_type::Wait::Seconds;
    h.promise().secondsLeft = seconds;
  }
  void await_resume() const noexcept {}
};

struct WaitUntil {
  std::function<bool()> condition;
  bool await_ready() const { return condition(); }
  void await_suspend(Routine::Handle h) {
    h.promise().wait = Routine::promise_type::Wait::Until;
    h.promise().until = std::move(condition);
  }
  void await_resume() const noexcept {}
};

using RoutineId = std::uint64_t;

class RoutineScheduler {
 public:
  explicit RoutineScheduler(const Time& time) : time_(time) {}
  RoutineScheduler(const RoutineScheduler&) = delete;
  RoutineScheduler& operator=(const RoutineScheduler&) = delete;
  ~RoutineScheduler();

  // Runs the routine's first step now; returns 0 if it already finished.
  RoutineId Start(const Object& owner, Routine routine);
  void Stop(RoutineId id);
  // The routine phase of a frame: `deltaTime` is scaled game time.
  void Tick(float deltaTime);
  int Running() const;
  // Game seconds until a routine runs its next step: 0 when one waits for a frame or a
  // condition (polled every frame), infinite when none is running.
  double SecondsToNextStep() const;

 private:
  struct Entry {
    RoutineId id;
    Routine::Handle handle;
    std::shared_ptr<const LifeToken> owner;
    long suspendedInFrame;
    bool stopped = false;
  };
  bool OwnerAlive(const Entry& entry) const;
  bool ReadyToResume(Entry& entry, float deltaTime);
  void Compact();

  const Time& time_;
  std::vector<std::unique_ptr<Entry>> entries_;
  RoutineId lastId_ = 0;
};

}  // namespace platform
