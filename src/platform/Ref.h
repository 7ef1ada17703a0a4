#pragma once
// Weak handles that read as empty once their target is destroyed.
//
// Every Object owns a shared LifeToken; a Ref keeps only a weak pointer to it plus the raw
// pointer. Destroying an Object flips the token at once (so refs read empty from that moment),
// while the memory itself is released later, at a safe point of the frame.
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
  virtual ~Object() = default;

  bool IsAlive() const { return token_->alive; }
  const std::shared_ptr<LifeToken>& Token() const { return token_; }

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
  T* Get() const {
    if (!ptr_) return nullptr;
    auto token = token_.lock();
    return token && token->alive ? ptr_ : nullptr;
  }
  explicit operator bool() const { return Get() != nullptr; }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  bool operator==(const Ref& other) const { return Get() == other.Get(); }
  bool operator==(const T* other) const { return Get() == other; }
  void Reset() { *this = Ref(); }

 private:
  std::weak_ptr<LifeToken> token_;
  T* ptr_ = nullptr;
};

}  // namespace platform
