#pragma once
// The power-ups' part of the play area: the hammer and swap buttons in the row under the board,
// the power overlay over the top of the screen, and the hammer and swap tool themselves.
#include "platform/GameObject.h"
#include "platform/Sprite.h"

namespace tumblor {

class GameController_Tumblor;
class PowerScreen;
class UiFactory;

class PowerScreens {
 public:
  static void Build(UiFactory& ui, platform::GameObject& playArea, GameController_Tumblor& controller);

  // The pictures of the two tools, also shown by the collect pop-up.
  static platform::SpritePtr HammerIcon();
  static platform::SpritePtr SpannerIcon();

 private:
  static PowerScreen& Overlay(UiFactory& ui, platform::GameObject& playArea);
  // A tool button: its picture, the stock ("Count") or the price ("Diamond", "Price").
  static platform::GameObject& ToolButton(UiFactory& ui, platform::GameObject& playArea, const char* name,
                                          platform::Vec2 centre, platform::SpritePtr icon, int price);
  static platform::GameObject& SunRay(UiFactory& ui, platform::GameObject& parent, platform::Vec2 centre);
};

}  // namespace tumblor
