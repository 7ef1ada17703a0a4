#pragma once
// Small authoring helpers for the scene content: every element is placed by its centre and size
// in reference-canvas units (origin bottom-left of its parent), or stretched over its parent.
#include <functional>
#include <memory>
#include <string>

#include "platform/Audio.h"
#include "platform/Context.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Sprite.h"
#include "platform/Text.h"
#include "scene/Layout.h"
#include "themes/SetThemeColor.h"

namespace tumblor {

class MonetizeButton;
class PlaySfx;
class PriceLabel;

// A click handler that calls `handler` on `component` while it lives.
template <class T>
std::function<void()> Call(T& component, void (T::*handler)()) {
  platform::Ref<T> target(component);
  return [target, handler] {
    if (target) (target.Get()->*handler)();
  };
}

class UiFactory {
 public:
  explicit UiFactory(platform::Context& ctx) : ctx_(ctx) {}

  platform::GameObject& Node(platform::GameObject& parent, std::string name, platform::Vec2 centre,
                             platform::Vec2 size);
  platform::GameObject& Stretch(platform::GameObject& parent, std::string name);
  // A node placed like Node that keeps its top edge where the canvas puts it and shrinks,
  // never grows, to keep the room under it that the canvas leaves: when a banner lifts the
  // parent's bottom edge, the node gets smaller instead of pushing into what is above it.
  platform::GameObject& Fitted(platform::GameObject& parent, std::string name, platform::Vec2 centre,
                               platform::Vec2 size);
  // Re-anchors a node placed in canvas units (or in units of a parent `parentHeight` tall) to
  // its parent's top, so that room taken at the bottom (a banner) or a parent that grows
  // does not move it from that edge.
  static platform::GameObject& FromTop(platform::GameObject& node, float parentHeight = Layout::kCanvasHeight);
  platform::Image& Fill(platform::GameObject& object, platform::Color color, platform::SpritePtr sprite = {},
                        bool hitTest = false);
  // A dimming layer over everything under the top bar, out to the window's other edges: the
  // bar (and the letterbox bar above it) keeps its own lit colours, so the coins and scores on
  // it stay readable while a dialog or cover is open.
  platform::GameObject& Veil(platform::GameObject& parent, platform::Color color);
  platform::Text& Write(platform::GameObject& object, std::string text, float fontSize, platform::Color color);
  // A text element of its own.
  platform::Text& Label(platform::GameObject& parent, std::string name, std::string text, platform::Vec2 centre,
                        platform::Vec2 size, float fontSize, platform::Color color);
  // A rounded button with a caption; the object is named after the handler it calls.
  platform::GameObject& Button(platform::GameObject& parent, std::string name, std::string caption,
                               platform::Vec2 centre, platform::Vec2 size, std::function<void()> onClick);
  // The button on `object` answers Return and Space while no focus ring shows (a screen's one
  // obvious answer) or Escape (a screen's close); returns the object.
  static platform::GameObject& KeyboardDefault(platform::GameObject& object);
  static platform::GameObject& EscapeKey(platform::GameObject& object);
  // The unlock group of a locked item, named `prefix` + "UnlockGroup": the buy button
  // (`prefix` + "Unlock"), the watch button for a price in videos (`prefix` + "WatchVideo",
  // with the videos watched so far) and the locked sign (`prefix` + "Locked"), which says the
  // coins are short and takes taps so that a coin price it cannot pay is answered. With
  // `priceOnLockedSign` the sign also shows the price (the group's priceLabel), for an offer
  // that shows it nowhere else.
  MonetizeButton& UnlockGroup(platform::GameObject& parent, const std::string& prefix, platform::Vec2 centre,
                              platform::Vec2 size, bool priceOnLockedSign = false);
  // A price with its coin or video icon on `parent`: the icon of `iconSide` centred at
  // `iconCentre`, the amount written in its own box.
  PriceLabel& PriceRow(platform::GameObject& parent, platform::Vec2 iconCentre, float iconSide,
                       platform::Vec2 amountCentre, platform::Vec2 amountSize, float fontSize);
  // Follows a colour of the current theme.
  void Themed(platform::GameObject& object, SetThemeColor::ColorType type, int index = 0, bool setAlpha = true);
  // A caption over the live game's score, or over its top score when `top`.
  void Counter(platform::GameObject& parent, const std::string& caption, platform::Vec2 centre, float width, bool top);
  // A sound effect on an object of its own, played on demand at a slightly varied pitch.
  platform::Ref<PlaySfx> SoundPlayer(platform::GameObject& parent, std::string name,
                                     std::shared_ptr<const platform::SoundClip> (*clip)());

  static platform::SpritePtr Rounded(float radius = 0.22f);
  static platform::SpritePtr Circle();
  static platform::SpritePtr Diamond();

 private:
  platform::Context& ctx_;
};

}  // namespace tumblor
