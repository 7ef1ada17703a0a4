#pragma once
// Builds the screens and dialogs of the game scene. Every screen is a full-canvas object that
// blocks the board behind it, named after the Director field that holds it, and starts hidden.
#include <functional>
#include <string>

#include "platform/Context.h"
#include "platform/GameObject.h"
#include "scene/UiFactory.h"

namespace tumblor {

class ScreenFactory {
 public:
  ScreenFactory(platform::Context& ctx, UiFactory& ui) : ctx_(ctx), ui_(ui) {}

  // A dimmed full-canvas screen with a dialog card and its title; returns the screen, the card
  // is its child "Card".
  platform::GameObject& Dialog(platform::GameObject& root, const std::string& name, const std::string& title,
                               platform::Vec2 cardSize);
  platform::GameObject& Placeholder(platform::GameObject& root, const std::string& name, const std::string& title,
                                    const std::string& body);
  platform::GameObject& Menu(platform::GameObject& root);
  platform::GameObject& TapToPlay(platform::GameObject& root, std::function<void()> onTap);
  platform::GameObject& Collect(platform::GameObject& root);

  static platform::GameObject& Card(platform::GameObject& screen) { return *screen.FindChild("Card"); }

 private:
  platform::Context& ctx_;
  UiFactory& ui_;
};

}  // namespace tumblor
