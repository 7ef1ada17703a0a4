#include "scene/ScreenFactory.h"

#include "platform/Animator.h"
#include "platform/Button.h"
#include "powers/CollectScreen.h"
#include "scene/Animations.h"
#include "scene/Layout.h"
#include "scene/Palette.h"

namespace tumblor {

using platform::GameObject;
using platform::Vec2;

GameObject& ScreenFactory::Dialog(GameObject& root, const std::string& name, const std::string& title,
                                  Vec2 cardSize) {
  auto& screen = ui_.Stretch(root, name);
  ui_.Fill(screen, Palette::kOverlay, {}, true);
  auto& card = ui_.Node(screen, "Card", Layout::kScreenCentre, cardSize);
  ui_.Fill(card, Palette::kDialog, UiFactory::Rounded(0.08f), true);
  ui_.Label(card, "Title", title, {cardSize.x / 2, cardSize.y - 90}, {cardSize.x - 60, 110}, 78, Palette::kDialogText);
  screen.SetActive(false);
  return screen;
}

GameObject& ScreenFactory::Placeholder(GameObject& root, const std::string& name, const std::string& title,
                                       const std::string& body) {
  auto& screen = Dialog(root, name, title, Layout::kDialogSize);
  auto& card = Card(screen);
  ui_.Label(card, "Body", body, {Layout::kDialogSize.x / 2, Layout::kDialogSize.y / 2 - 20},
            {Layout::kDialogSize.x - 80, 300}, 46, Palette::kDialogText);
  return screen;
}

GameObject& ScreenFactory::Menu(GameObject& root) {
  return Placeholder(root, "MenuScreen", "MENU", "Quests, rewards and records\nare coming soon.");
}

GameObject& ScreenFactory::TapToPlay(GameObject& root, std::function<void()> onTap) {
  auto& screen = ui_.Stretch(root, "TapToPlayScreen");
  ui_.Fill(screen, {0.04f, 0.05f, 0.1f, 0.55f});
  auto& call = ui_.Node(screen, "Call", {540, 760}, {760, 170});
  ui_.Fill(call, Palette::kButton, UiFactory::Rounded(0.5f));
  ui_.Label(call, "Text", "TAP TO PLAY", {380, 85}, {700, 150}, 84, Palette::kButtonText);
  call.AddComponent<platform::Animator>(Animations::Pulse());
  // The whole cover is the button: a tap anywhere starts the game.
  auto& tap = ui_.Stretch(screen, "TapToPlay");
  ui_.Fill(tap, Palette::kHighlight, {}, true);
  tap.AddComponent<platform::Button>().onClick.Add(std::move(onTap));
  screen.SetActive(false);
  return screen;
}

GameObject& ScreenFactory::Collect(GameObject& root) {
  auto& screen = ui_.Node(root, "collectScreen", Layout::kScreenCentre, {520, 420});
  ui_.Fill(screen, Palette::kDialog, UiFactory::Rounded(0.12f));
  auto& collect = screen.AddComponent<CollectScreen>();
  auto picture = [&](const char* name, platform::SpritePtr shape, platform::Color color) {
    auto& object = ui_.Node(screen, name, {260, 250}, {150, 150});
    ui_.Fill(object, color, std::move(shape));
    object.SetActive(false);
    return &object;
  };
  collect.diamondCollect = picture("diamondCollect", UiFactory::Diamond(), Palette::kDiamond);
  collect.hammerCollect = picture("hammerCollect", UiFactory::Rounded(0.15f), {0.95f, 0.55f, 0.25f, 1});
  collect.settingCollect = picture("settingCollect", UiFactory::Circle(), {0.55f, 0.6f, 0.95f, 1});
  collect.collectValue = &ui_.Label(screen, "collectValue", "0", {260, 95}, {460, 110}, 80, Palette::kDialogText);
  screen.AddComponent<platform::Animator>(Animations::Collect());
  screen.SetActive(false);
  return screen;
}

}  // namespace tumblor
