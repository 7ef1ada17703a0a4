#pragma once
// An ordered list of callbacks: adding appends, raising calls each once in order.
//
// Safe to change from inside its own callbacks: a raise walks a snapshot, so callbacks
// added during a raise wait for the next one and callbacks removed during a raise are
// skipped if they have not run yet. A callback may be bound to an owner; once the owner
// is destroyed the callback is dropped and never called.
#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/Ref.h"

namespace platform {

using Subscription = std::uint64_t;

template <class... Args>
class CallbackList {
 public:
  using Callback = std::function<void(Args...)>;

  Subscription Add(Callback callback) { return Insert(std::move(callback), {}, false); }

  // The callback lives only as long as `owner`.
  Subscription Add(const Object& owner, Callback callback) {
    return Insert(std::move(callback), owner.Token(), true);
  }

  void Remove(Subscription id) {
    for (auto& entry : *entries_)
      if (entry->id == id) entry->removed = true;
    Compact();
  }

  void Clear() {
    for (auto& entry : *entries_) entry->removed = true;
    entries_ = std::make_shared<Entries>();
  }

  template <class... CallArgs>
  void Invoke(CallArgs&&... args) {
    auto snapshot = entries_;  // keeps the walked list alive even if Clear() swaps it
    auto copy = *snapshot;
    for (auto& entry : copy)
      if (Live(*entry)) entry->callback(args...);
    Compact();
  }

  // Number of callbacks that would be called now.
  int Count() const {
    int n = 0;
    for (auto& entry : *entries_)
      if (Live(*entry)) ++n;
    return n;
  }
  bool Empty() const { return Count() == 0; }

 private:
  struct Entry {
    Subscription id;
    Callback callback;
    std::shared_ptr<const LifeToken> owner;
    bool bound;
    bool removed = false;
  };
  using Entries = std::vector<std::shared_ptr<Entry>>;

  // Not removed, and its owner (if it has one) not destroyed.
  static bool Live(const Entry& entry) {
    if (entry.removed) return false;
    return !entry.bound || entry.owner->alive;
  }

  Subscription Insert(Callback callback, std::shared_ptr<const LifeToken> owner, bool bound) {
    Compact();  // callbacks of owners that died since the last raise go now, so the list stays short
    auto id = ++lastId_;
    entries_->push_back(std::make_shared<Entry>(Entry{id, std::move(callback), std::move(owner), bound}));
    return id;
  }

  void Compact() {
    auto& list = *entries_;
    list.erase(std::remove_if(list.begin(), list.end(), [](const std::shared_ptr<Entry>& e) { return !Live(*e); }),
               list.end());
  }

  std::shared_ptr<Entries> entries_ = std::make_shared<Entries>();
  Subscription lastId_ = 0;
};

}  // namespace platform
