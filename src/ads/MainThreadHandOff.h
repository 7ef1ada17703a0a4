#pragma once
// Turns an adapter's handlers into network event handlers: the network calls them on its own
// thread, and each call is posted to the main thread, where it runs only if the adapter still
// lives (and, for an ad object the adapter may replace, only if that object is still its own).
#include <functional>
#include <type_traits>

#include "platform/MainThreadQueue.h"
#include "platform/Ref.h"

namespace ads {

template <class Adapter>
class MainThreadHandOff {
 public:
  using StillCurrent = std::function<bool(const Adapter&)>;

  MainThreadHandOff(platform::MainThreadQueue& queue, Adapter& adapter, StillCurrent current = {})
      : queue_(&queue), adapter_(adapter), current_(std::move(current)) {}

  template <class... Args>
  std::function<void(Args...)> operator()(void (Adapter::*handler)(Args...)) const {
    return [queue = queue_, adapter = adapter_, current = current_, handler](Args... args) {
      queue->Post([adapter, current, handler, ... copies = std::decay_t<Args>(args)] {
        Adapter* target = adapter.Get();
        if (target && (!current || current(*target))) (target->*handler)(copies...);
      });
    };
  }

 private:
  platform::MainThreadQueue* queue_;
  platform::Ref<Adapter> adapter_;
  StillCurrent current_;
};

}  // namespace ads
