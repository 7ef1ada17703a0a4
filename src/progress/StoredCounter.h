#pragma once
// One of the Director's persisted counters: read with no argument, write with one. It keeps
// no copy, so every read sees the last write, across Directors and restarts; every write is
// flushed at once (or, kept, with the store's next save) and then raises the counter's
// channel, if it has one.
#include "progress/StoredKeys.h"

namespace platform {
class Component;
}

namespace tumblor {

class StoredCounter {
 public:
  using Channel = void (*)();
  StoredCounter(const platform::Component& owner, const StoredKey& key, Channel changed = nullptr)
      : owner_(owner), key_(key), changed_(changed) {}
  StoredCounter(const StoredCounter&) = delete;
  StoredCounter& operator=(const StoredCounter&) = delete;

  int operator()() const;
  void operator()(int value) const;
  void Keep(int value) const;
  const StoredKey& Key() const { return key_; }

 private:
  const platform::Component& owner_;
  const StoredKey& key_;
  Channel changed_;
};

}  // namespace tumblor
