/*
 * Keeps the object tree and carries activity changes down it. An object's effective state combines
 * its own flag with its parent's effective state and is stored in activeInHierarchy_; SetActive
 * and SetParent both end in RefreshActiveState, which tells the components first and then the
 * children. Ownership moves with the hierarchy: the unique_ptr of a child sits in its parent's
 * list, and that of a detached object in the context's.
 */
#include "platform/GameObject.h"

#include <algorithm>

#include "platform/Context.h"

namespace platform {

GameObject::GameObject(Context& context, std::string name)
    : context_(context), name_(std::move(name)), rect_(*this) {}

GameObject::~GameObject() = default;

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active || !IsAlive()) return;
  activeSelf_ = active;
  RefreshActiveState();
}

// An object without a parent counts as inactive unless it is the scene root, so a detached subtree
// goes inactive as a whole.
bool GameObject::ParentActive() const { return isSceneRoot_ || (parent_ && parent_->activeInHierarchy_); }

void GameObject::RefreshActiveState() {
  if (!IsAlive()) return;
  bool now = activeSelf_ && ParentActive();
  // An unchanged state stops the descent: under an inactive parent, switching a child's own flag
  // reaches no component.
  if (now == activeInHierarchy_) return;
  activeInHierarchy_ = now;
  // Callbacks may add, remove or destroy objects and components: walk snapshots.
  std::vector<Ref<Component>> components;
  for (auto& component : components_) components.emplace_back(component.get());
  for (auto& component : components)
    if (auto* live = component.Get()) live->Refresh();
  std::vector<Ref<GameObject>> children;
  for (auto& child : children_) children.emplace_back(child.get());
  for (auto& child : children)
    if (auto* live = child.Get(); live && live->parent_ == this) live->RefreshActiveState();
}

Component& GameObject::Attach(std::unique_ptr<Component> component, bool hasUpdate) {
  Component& ref = *component;
  // Owner and registration come before Refresh, so the component is fully attached when it first
  // learns its state.
  ref.owner_ = this;
  components_.push_back(std::move(component));
  context_.Register(ref, hasUpdate);
  ref.Refresh();
  return ref;
}

GameObject* GameObject::Child(int index) const {
  if (index < 0 || index >= ChildCount()) return nullptr;
  return children_[index].get();
}

int GameObject::SiblingIndex() const {
  if (!parent_) return 0;
  auto& siblings = parent_->children_;
  for (size_t i = 0; i < siblings.size(); ++i)
    if (siblings[i].get() == this) return static_cast<int>(i);
  return 0;
}

void GameObject::SetSiblingIndex(int index) {
  if (!parent_) return;
  auto& siblings = parent_->children_;
  int from = SiblingIndex();
  index = std::clamp(index, 0, static_cast<int>(siblings.size()) - 1);
  // The index counts places after the removal: moving A in A, B, C, D to 2 gives B, C, A, D.
  auto self = std::move(siblings[from]);
  siblings.erase(siblings.begin() + from);
  siblings.insert(siblings.begin() + index, std::move(self));
}

std::unique_ptr<GameObject> GameObject::Release(GameObject& child) {
  for (auto it = children_.begin(); it != children_.end(); ++it)
    if (it->get() == &child) {
      auto owned = std::move(*it);
      children_.erase(it);
      owned->parent_ = nullptr;
      return owned;
    }
  return nullptr;
}

void GameObject::SetParent(GameObject* parent, bool keepWorldPosition) {
  if (!IsAlive() || parent == parent_ || isSceneRoot_) return;
  // Putting an object under itself or a descendant would make a cycle in which the objects own
  // each other.
  if (parent && (parent == this || parent->IsChildOf(*this))) return;
  Vec2 world = rect_.WorldPosition();
  std::unique_ptr<GameObject> self = parent_ ? parent_->Release(*this) : context_.TakeDetached(*this);
  if (!self) return;
  if (parent) {
    parent->children_.push_back(std::move(self));
    parent_ = parent;
  } else {
    context_.detached_.push_back(std::move(self));
  }
  // The position is restored before the activity change is announced, so callbacks see the object
  // in its final place.
  if (keepWorldPosition) rect_.SetWorldPosition(world);
  RefreshActiveState();
}

GameObject* GameObject::FindChild(std::string_view path) const {
  auto slash = path.find('/');
  std::string_view head = path.substr(0, slash);
  for (auto& child : children_) {
    if (!child->IsAlive() || child->name_ != head) continue;
    if (slash == std::string_view::npos) return child.get();
    // A failed branch does not end the search: with two children named A, the path A/B goes on to
    // the second if the first has no B.
    if (auto* found = child->FindChild(path.substr(slash + 1))) return found;
  }
  return nullptr;
}

GameObject* GameObject::FindInChildren(std::string_view name) {
  if (name_ == name) return this;
  for (auto& child : children_)
    if (child->IsAlive())
      if (auto* found = child->FindInChildren(name)) return found;
  return nullptr;
}

bool GameObject::IsChildOf(const GameObject& ancestor) const {
  for (const GameObject* p = parent_; p; p = p->parent_)
    if (p == &ancestor) return true;
  return false;
}

}  // namespace platform
