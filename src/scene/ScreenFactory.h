#pragma once
// Builds the screens and dialogs of the game scene. Every screen is a full-canvas object that
// blocks the board behind it, named after the Director field that holds it, and starts hidden.
// Buttons are named after the handlers they call.
#include <functional>
#include <string>

#include "platform/Context.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Text.h"
#include "scene/UiFactory.h"

namespace tumblor {

class GameOverRecord;
class NewBestCelebration;
class StartFormScreen;

class ScreenFactory {
 public:
  ScreenFactory(platform::Context& ctx, UiFactory& ui) : ctx_(ctx), ui_(ui) {}

  // A dimmed full-canvas screen with a dialog card and its title; returns the screen, the card
  // is its child "Card".
  platform::GameObject& Dialog(platform::GameObject& root, const std::string& name, const std::string& title,
                               platform::Vec2 cardSize);
  platform::GameObject& Menu(platform::GameObject& root);
  // Carries the ThemePanel and the toggle that shows it.
  platform::GameObject& ThemePanel(platform::GameObject& root);
  platform::GameObject& RateUs(platform::GameObject& root);
  // The list of languages the menu's language entry opens.
  platform::GameObject& Languages(platform::GameObject& root);
  platform::GameObject& Restart(platform::GameObject& root);
  // Its card shows what `newBest` says of the game just over.
  platform::GameObject& GameOverScreen(platform::GameObject& root, NewBestCelebration& newBest);
  platform::GameObject& Records(platform::GameObject& root);
  platform::GameObject& StartForm(platform::GameObject& root);
  platform::GameObject& TapToPlay(platform::GameObject& root, std::function<void()> onTap);
  platform::GameObject& Collect(platform::GameObject& root);
  // The menu's TRANSFER: transfer codes that move progress between devices (TransferScreens.cpp).
  platform::GameObject& Transfer(platform::GameObject& root);

  static platform::GameObject& Card(platform::GameObject& screen) { return *screen.FindChild("Card"); }

 private:
  // A quiet button for the choice that changes nothing.
  platform::GameObject& SecondaryButton(platform::GameObject& parent, std::string name, std::string caption,
                                        platform::Vec2 centre, platform::Vec2 size, std::function<void()> onClick);
  // A menu tile: an icon over a caption. Returns the icon, whose picture may change later.
  platform::Image& MenuTile(platform::GameObject& card, std::string name, std::string caption,
                            platform::SpritePtr icon, platform::Vec2 centre, std::function<void()> onClick);
  // The menu's sound switch, beside the wheel's button. Returns its icon, as MenuTile does.
  platform::Image& SoundCorner(platform::GameObject& card, platform::SpritePtr icon, std::function<void()> onClick);
  // A brick-coloured square with its number, coloured by the current theme.
  platform::GameObject& NumberBadge(platform::GameObject& parent, std::string name, int number, platform::Vec2 centre,
                                    float side);
  // A captioned statistic; returns the text that shows the value.
  platform::Text& StatBox(platform::GameObject& card, const std::string& name, const std::string& caption,
                          platform::Vec2 centre);
  // One line of the records list: the brick, a caption and the count.
  platform::Text& RecordRow(platform::GameObject& card, int number, const std::string& caption, float y);
  // What a new best adds to the game-over card: NEW BEST and the biggest brick.
  GameOverRecord& NewBestRecord(platform::GameObject& card, NewBestCelebration& newBest);
  void StartOption(platform::GameObject& card, StartFormScreen& form, int number, platform::Vec2 centre);
  struct PriceParts {
    platform::GameObject* diamond;
    platform::GameObject* amount;  // carries the text
  };
  // A diamond followed by an amount of up to `digits` digits, together centred on `centre`.
  PriceParts PriceTag(platform::GameObject& parent, const std::string& name, const std::string& amount,
                      platform::Vec2 centre, float height, int digits);

  platform::Context& ctx_;
  UiFactory& ui_;
};

}  // namespace tumblor
