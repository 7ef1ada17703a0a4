#pragma once
// Weak handles that read as empty once their target is destroyed.
//
// Every Object shares a LifeToken with the Refs to it, alongside which a Ref keeps the raw
// pointer. Destroying an Object flips the token at once (so refs read empty from that moment),
// while the memory itself is released later, at a safe point of the frame. The token outlives
// the object for as long as a Ref holds it, so reading a Ref is one load, with no locking.
#include <memory>
#include <type_traits>

namespace platform {

struct LifeToken {
  bool alive = true;
};

class Object {
 public:
  Object() = default;
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  // An object freed without being destroyed first (one on the stack, say) reads as gone too.
  virtual ~Object() { token_->alive = false; }

  bool IsAlive() const { return token_->alive; }
  std::shared_ptr<const LifeToken> Token() const { return token_; }

 protected:
  void MarkDestroyed() { token_->alive = false; }

 private:
  std::shared_ptr<LifeToken> token_ = std::make_shared<LifeToken>();
};

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) : ptr_(target) {
    if (target) token_ = static_cast<const Object*>(target)->Token();
  }
  Ref(T& target) : Ref(&target) {}
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& other) : Ref(other.Get()) {}

  // The target, or nullptr once it has been destroyed.
  T* Get() const { return ptr_ && token_->alive ? ptr_ : nullptr; }
  explicit operator bool() const { return Get() != nullptr; }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  bool operator==(const Ref& other) const { return Get() == other.Get(); }
  bool operator==(const T* other) const { return Get() == other; }
  void Reset() { *this = Ref(); }

 private:
  std::shared_ptr<const LifeToken> token_;  // set whenever ptr_ is
  T* ptr_ = nullptr;
};

}  // namespace platform
