#include "ui/Flourish.h"

#include "platform/RectTransform.h"

namespace tumblor {

void Flourish::Play() {
  // Hidden and shown, so that every animator in it starts from its first frame.
  Owner().SetActive(false);
  Owner().SetActive(true);
}

void Flourish::PlayOver(const platform::GameObject& item) {
  platform::RectTransform& rect = Rect();
  const platform::RectF world = item.Rect().WorldRect();
  rect.SetSize({world.width, world.height});
  rect.SetWorldPosition({world.x + world.width * rect.pivot.x, world.y + world.height * rect.pivot.y});
  Play();
}

}  // namespace tumblor
