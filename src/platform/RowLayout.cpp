/*
 * The first pass sums the widths and gaps of the active children, the second places them
 * rightwards from half that total left of the centre.
 */
#include "platform/RowLayout.h"

#include <vector>

#include "platform/GameObject.h"

namespace platform {

void RowLayout::Arrange() {
  GameObject& owner = Owner();
  std::vector<GameObject*> row;
  float width = 0;
  for (int i = 0; i < owner.ChildCount(); ++i) {
    GameObject* child = owner.Child(i);
    if (!child->ActiveSelf()) continue;
    width += child->Rect().Size().x + (row.empty() ? 0 : spacing);
    row.push_back(child);
  }
  // Widths 100 and 50 with spacing 10 total 160, so the children start at -80 and 30.
  float x = -width / 2;
  for (GameObject* child : row) {
    auto& rect = child->Rect();
    float childWidth = rect.Size().x;
    rect.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rect.anchoredPosition = {x + childWidth * rect.pivot.x, 0};
    x += childWidth + spacing;
  }
}

}  // namespace platform
