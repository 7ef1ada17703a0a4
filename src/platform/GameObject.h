#pragma once
// A scene object: a name, a tag, an active flag, a place in the hierarchy, a rectangle and
// components. The scene owns objects outright (parents own their children); everyone else
// holds a Ref. Create, instantiate and destroy objects through the Context.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/RectTransform.h"
#include "platform/Ref.h"

namespace platform {

class Component;
class Context;

class GameObject final : public Object {
 public:
  GameObject(Context& context, std::string name);
  ~GameObject() override;

  Context& Ctx() const { return context_; }
  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const std::string& Tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  bool CompareTag(std::string_view tag) const { return tag_ == tag; }

  bool ActiveSelf() const { return activeSelf_; }
  // Active itself, every ancestor active, and part of the scene.
  bool ActiveInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);

  GameObject* Parent() const { return parent_; }
  // Moves this object under `parent` (nullptr detaches it from the scene). With
  // `keepWorldPosition` the world position is kept, otherwise the local values are.
  void SetParent(GameObject* parent, bool keepWorldPosition = false);
  int ChildCount() const { return static_cast<int>(children_.size()); }
  GameObject* Child(int index) const;
  int SiblingIndex() const;
  void SetSiblingIndex(int index);
  // A descendant by name ("A") or by path of names ("A/B/C"), active or not.
  GameObject* FindChild(std::string_view path) const;
  // This object or the first descendant (depth first) with that name.
  GameObject* FindInChildren(std::string_view name);
  bool IsChildOf(const GameObject& ancestor) const;

  RectTransform& Rect() { return rect_; }
  const RectTransform& Rect() const { return rect_; }

  template <class T, class... Args>
  T& AddComponent(Args&&... args);
  template <class T>
  T* GetComponent() const;
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

 private:
  friend class Context;
  friend class Component;

  Component& Attach(std::unique_ptr<Component> component, bool hasUpdate);
  void RefreshActiveState();
  bool ParentActive() const;
  std::unique_ptr<GameObject> Release(GameObject& child);

  Context& context_;
  std::string name_;
  std::string tag_ = "Untagged";
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;
  bool isSceneRoot_ = false;
  GameObject* parent_ = nullptr;
  std::vector<std::unique_ptr<GameObject>> children_;
  std::vector<std::unique_ptr<Component>> components_;
  RectTransform rect_;
};

}  // namespace platform

#include "platform/Component.h"

namespace platform {

template <class T, class... Args>
T& GameObject::AddComponent(Args&&... args) {
  auto component = std::make_unique<T>(std::forward<Args>(args)...);
  T& ref = *component;
  Attach(std::move(component), OverridesUpdate<T>());
  return ref;
}

template <class T>
T* GameObject::GetComponent() const {
  for (auto& component : components_)
    if (component->IsAlive())
      if (auto* typed = dynamic_cast<T*>(component.get())) return typed;
  return nullptr;
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
  if (!includeInactive && !activeInHierarchy_) return nullptr;
  if (auto* own = GetComponent<T>()) return own;
  for (auto& child : children_)
    if (child->IsAlive())
      if (auto* found = child->GetComponentInChildren<T>(includeInactive)) return found;
  return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
  std::vector<T*> result;
  if (!includeInactive && !activeInHierarchy_) return result;
  for (auto& component : components_)
    if (component->IsAlive())
      if (auto* typed = dynamic_cast<T*>(component.get())) result.push_back(typed);
  for (auto& child : children_)
    if (child->IsAlive()) {
      auto more = child->GetComponentsInChildren<T>(includeInactive);
      result.insert(result.end(), more.begin(), more.end());
    }
  return result;
}

}  // namespace platform

namespace platform {
template <class T>
T* Component::GetComponent() const {
  return owner_->GetComponent<T>();
}
}  // namespace platform
