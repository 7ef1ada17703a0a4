/*
 * Builds interface elements as objects of one Context, with their components attached. Node and
 * Stretch create an object under a parent and set its rectangle; buttons, labels, veils, price
 * rows, unlock groups and counters are put together from them, mostly with Fill and Write. Parents
 * have to exist first. Where parts are to be updated later, pointers to them are handed to a
 * component such as MonetizeButton or PriceLabel, so those parts have to live as long as the
 * component uses them.
 */
#include "scene/UiFactory.h"

#include "ads/AdsManager.h"
#include "game/PlaySfx.h"
#include "platform/Button.h"
#include "platform/ShrinkToFit.h"
#include "scene/Layout.h"
#include "scene/Palette.h"
#include "themes/MonetizeButton.h"
#include "themes/PriceLabel.h"
#include "themes/ScoreCounter.h"
#include "themes/TopScoreCounter.h"

namespace tumblor {

namespace {
// What the locked sign answers: only a coin price the balance does not cover leaves it up.
constexpr const char* kShortOfCoins = N_("NOT ENOUGH COINS");
}  // namespace

// Both anchors sit on the parent's bottom-left corner and the pivot in the node's middle, so
// anchoredPosition is the centre measured from that corner and sizeDelta is the size itself. A
// node 200 wide centred at x 300 spans 200 to 400, however wide the parent becomes.
platform::GameObject& UiFactory::Node(platform::GameObject& parent, std::string name, platform::Vec2 centre,
                                      platform::Vec2 size) {
  auto& object = ctx_.CreateObject(std::move(name), &parent);
  auto& rect = object.Rect();
  rect.SetAnchors({0, 0}, {0, 0});
  rect.pivot = {0.5f, 0.5f};
  rect.anchoredPosition = centre;
  rect.sizeDelta = size;
  return object;
}

platform::GameObject& UiFactory::Stretch(platform::GameObject& parent, std::string name) {
  auto& object = ctx_.CreateObject(std::move(name), &parent);
  auto& rect = object.Rect();
  // With the anchors on opposite corners sizeDelta is added to the parent's size, so zero means
  // exactly as large as the parent, also after it is resized.
  rect.SetAnchors({0, 0}, {1, 1});
  rect.anchoredPosition = {0, 0};
  rect.sizeDelta = {0, 0};
  return object;
}

platform::GameObject& UiFactory::Fitted(platform::GameObject& parent, std::string name, platform::Vec2 centre,
                                        platform::Vec2 size) {
  auto& node = Node(parent, std::move(name), centre, size);
  auto& fit = node.AddComponent<platform::ShrinkToFit>();
  // The margins are the room above and below the node on a full canvas: 200 high and centred at y
  // 500, it gets 400 below and the canvas height less 600 above. The parent is therefore expected
  // to span the canvas height.
  fit.topMargin = Layout::kCanvasHeight - (centre.y + size.y / 2);
  fit.bottomMargin = centre.y - size.y / 2;
  return node;
}

platform::GameObject& UiFactory::FromTop(platform::GameObject& node, float parentHeight) {
  auto& rect = node.Rect();
  rect.SetAnchors({0, 1}, {0, 1});
  // The same point is now counted from the top edge: y 1800 in a parent 2000 high becomes -200.
  // This expects the bottom-left anchors Node sets; a second call would take the height off again.
  rect.anchoredPosition.y -= parentHeight;
  return node;
}

platform::Image& UiFactory::Fill(platform::GameObject& object, platform::Color color, platform::SpritePtr sprite,
                                 bool hitTest) {
  auto& image = object.AddComponent<platform::Image>();
  image.color = color;
  image.sprite = std::move(sprite);
  image.raycastTarget = hitTest;
  return image;
}

platform::GameObject& UiFactory::Veil(platform::GameObject& parent, platform::Color color) {
  auto& veil = Stretch(parent, "Veil");
  // Cutting the height takes half the bar's height off each end, and moving down by that half
  // brings the bottom edge back. With a bar of 200 the top ends up 200 lower and the bottom stays.
  veil.Rect().sizeDelta = {0, -Layout::kTopBarHeight};
  veil.Rect().anchoredPosition = {0, -Layout::kTopBarHeight / 2};
  // On to the window's other edges, over the bars of a window of another shape.
  Fill(veil, color).reachesWindowEdges = true;
  return veil;
}

platform::Text& UiFactory::Write(platform::GameObject& object, std::string text, float fontSize,
                                 platform::Color color) {
  auto& label = object.AddComponent<platform::Text>();
  label.text = std::move(text);
  label.fontSize = fontSize;
  label.color = color;
  return label;
}

platform::Text& UiFactory::Label(platform::GameObject& parent, std::string name, std::string text,
                                 platform::Vec2 centre, platform::Vec2 size, float fontSize, platform::Color color) {
  return Write(Node(parent, std::move(name), centre, size), std::move(text), fontSize, color);
}

// The caption is a child stretched over the button, its font 0.42 of the height, so 42 on a button
// 100 high. An empty caption makes no child and an empty onClick adds no handler; UnlockGroup
// relies on both.
platform::GameObject& UiFactory::Button(platform::GameObject& parent, std::string name, std::string caption,
                                        platform::Vec2 centre, platform::Vec2 size, std::function<void()> onClick) {
  auto& object = Node(parent, std::move(name), centre, size);
  Fill(object, Palette::kButton, Rounded(0.3f), true);
  auto& button = object.AddComponent<platform::Button>();
  if (onClick) button.onClick.Add(std::move(onClick));
  if (!caption.empty()) {
    auto& text = Stretch(object, "Caption");
    Write(text, std::move(caption), size.y * 0.42f, Palette::kButtonText);
  }
  return object;
}

platform::GameObject& UiFactory::KeyboardDefault(platform::GameObject& object) {
  // The component is used without a check, so the object has to carry a Button already.
  object.GetComponent<platform::Button>()->keyboardDefault = true;
  return object;
}

platform::GameObject& UiFactory::EscapeKey(platform::GameObject& object) {
  object.GetComponent<platform::Button>()->escapes = true;
  return object;
}

// The buy button, the watch button and the locked sign cover the same rectangle, and
// MonetizeButton receives a pointer to each. Buy and watch get no click handler here. priceLabel
// is set only with priceOnLockedSign.
MonetizeButton& UiFactory::UnlockGroup(platform::GameObject& parent, const std::string& prefix,
                                       platform::Vec2 centre, platform::Vec2 size, bool priceOnLockedSign) {
  auto& group = Node(parent, prefix + "UnlockGroup", centre, size);
  auto& monetize = group.AddComponent<MonetizeButton>();
  const platform::Vec2 middle{size.x / 2, size.y / 2};
  monetize.buy = Button(group, prefix + "Unlock", N_("UNLOCK"), middle, size, {}).GetComponent<platform::Button>();

  auto& watch = Button(group, prefix + "WatchVideo", "", middle, size, {});
  watch.GetComponent<platform::Image>()->color = Palette::kVideo;
  Label(watch, "Caption", N_("\u25B6 WATCH"), {size.x * 0.4f, middle.y}, {size.x * 0.6f, size.y * 0.8f}, size.y * 0.36f,
        Palette::kWhite);
  monetize.watchAdsProgress = &Label(watch, "Progress", "", {size.x * 0.83f, middle.y}, {size.x * 0.3f, size.y * 0.8f},
                                     size.y * 0.32f, Palette::kWhite);
  monetize.watchAds = watch.GetComponent<platform::Button>();
  // The answer comes back within the run that asked: the ad networks' state is the run's own.
  monetize.playVideo = [&run = ctx_](std::function<void(bool)> done) {
    // The callback keeps a reference to the context, which therefore has to outlive a video in
    // progress. done is told of an unpaid video as well as a paid one.
    ads::AdsManager::Rewarded_Google([&run, done = std::move(done)](bool paid) {
      run.GetLog().Info(std::string("Rewarded_Google : ") + (paid ? "True" : "False"));
      done(paid);
    });
  };

  auto& locked = Node(group, prefix + "Locked", middle, size);
  Fill(locked, Palette::kSecondaryButton, Rounded(0.3f), true);
  locked.AddComponent<platform::Button>();
  monetize.loading = &locked;
  if (!priceOnLockedSign) {
    Label(locked, "Caption", kShortOfCoins, middle, {size.x - 40, size.y * 0.74f}, size.y * 0.24f, Palette::kMuted);
    return monetize;
  }
  // The price still out of reach, and why.
  const float line = size.y * 0.36f;
  // On a sign 100 high a line is 36: the icon, 27 wide, is centred 37.8 left of the middle and the
  // amount box, 93.6 wide, 16.2 right of it, so the pair runs from about 51 left to 63 right.
  monetize.priceLabel = &PriceRow(locked, {middle.x - line * 1.05f, size.y * 0.64f}, line * 0.75f,
                                  {middle.x + line * 0.45f, size.y * 0.64f}, {line * 2.6f, line}, line * 0.95f);
  Label(locked, "Caption", kShortOfCoins, {middle.x, size.y * 0.27f}, {size.x - 40, size.y * 0.3f}, size.y * 0.2f,
        Palette::kMuted);
  return monetize;
}

PriceLabel& UiFactory::PriceRow(platform::GameObject& parent, platform::Vec2 iconCentre, float iconSide,
                                platform::Vec2 amountCentre, platform::Vec2 amountSize, float fontSize) {
  auto& label = parent.AddComponent<PriceLabel>();
  auto& coin = Node(parent, "CoinIcon", iconCentre, {iconSide, iconSide});
  Fill(coin, Palette::kDiamond, Diamond());
  const float adsSide = iconSide * 1.05f;
  // Both icons share one centre, so a price shows its icon in the same place whichever of the two
  // is used.
  auto& ad = Node(parent, "AdsIcon", iconCentre, {adsSide, adsSide});
  // The disc carries its own green, so the play mark on it stays white (a tinted image would
  // tint its glyph the same green).
  Fill(ad, Palette::kWhite,
       platform::MakeSprite("ads", platform::SpriteShape::Circle, 0, "\u25B6", Palette::kVideo, Palette::kWhite));
  label.coinIcon = &coin;
  label.adsIcon = &ad;
  label.priceText = &Label(parent, "Amount", "", amountCentre, amountSize, fontSize, Palette::kDialogText);
  return label;
}

void UiFactory::Themed(platform::GameObject& object, SetThemeColor::ColorType type, int index, bool setAlpha) {
  auto& binder = object.AddComponent<SetThemeColor>();
  binder.colorType = type;
  binder.index = index;
  binder.setAlpha = setAlpha;
}

platform::SpritePtr UiFactory::Rounded(float radius) {
  return platform::MakeSprite("rounded", platform::SpriteShape::RoundedRect, radius);
}
platform::SpritePtr UiFactory::Circle() { return platform::MakeSprite("circle", platform::SpriteShape::Circle); }
platform::SpritePtr UiFactory::Diamond() { return platform::MakeSprite("diamond", platform::SpriteShape::Diamond); }

void UiFactory::Counter(platform::GameObject& parent, const std::string& caption, platform::Vec2 centre, float width,
                        bool top) {
  auto& title = Label(parent, caption + "Caption", caption, {centre.x, centre.y + 38}, {width, 44}, 34,
                      Palette::kCaption);
  Themed(title.Owner(), SetThemeColor::ColorType::Text, 0, false);
  auto& value = Label(parent, caption + "Value", "0", {centre.x, centre.y - 18}, {width, 72}, 60, Palette::kWhite);
  Themed(value.Owner(), SetThemeColor::ColorType::Text);
  if (top)
    value.Owner().AddComponent<TopScoreCounter>();
  else
    value.Owner().AddComponent<ScoreCounter>();
}

platform::Ref<PlaySfx> UiFactory::SoundPlayer(platform::GameObject& parent, std::string name,
                                              std::shared_ptr<const platform::SoundClip> (*clip)()) {
  auto& sfx = ctx_.CreateObject(std::move(name), &parent).AddComponent<PlaySfx>();
  // The function itself is stored, not called, so building the scene does not fetch the clip.
  sfx.source = clip;
  sfx.minPitch = 0.92f;
  sfx.maxPitch = 1.08f;
  sfx.playOnAwake = false;
  return &sfx;
}

}  // namespace tumblor
