/*
 * Each frame, gathers the active children and writes only their horizontal anchored position.
 */
#include "platform/HorizontalLayout.h"

#include <vector>

#include "platform/GameObject.h"

namespace platform {

void HorizontalLayout::Update() {
  std::vector<GameObject*> shown;
  for (int i = 0; i < Owner().ChildCount(); ++i)
    if (GameObject* child = Owner().Child(i); child->ActiveSelf()) shown.push_back(child);
  const float centre = Owner().Rect().Size().x / 2;
  // In an element 1000 wide, three children 200 apart get 300, 500 and 700.
  const float first = centre - spacing * (static_cast<float>(shown.size()) - 1) / 2;
  for (size_t i = 0; i < shown.size(); ++i) {
    RectTransform& rect = shown[i]->Rect();
    rect.anchoredPosition.x = first + spacing * static_cast<float>(i);
  }
}

}  // namespace platform
