/*
 * Builds small scenes in a fresh Context and checks the draw list that BuildDrawList makes of
 * them: order, visibility, transforms, colours, fades and images that run past the canvas. Object,
 * AddImage and AddText create elements whose names become their labels, and Drawn turns the
 * resulting commands back into those labels, so order and visibility can be compared as plain
 * strings. Tests about geometry or colour read the commands directly. Where a fade is involved,
 * RunFrame moves time on between two lists.
 */
#include "platform/DrawListBuilder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "platform/Camera.h"
#include "platform/Context.h"
#include "platform/EventSystem.h"
#include "platform/FadeOut.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Text.h"

using namespace platform;

namespace {

class DrawListBuilderTest : public ::testing::Test {
 protected:
  // Without a parent the object goes directly under the scene root, after the siblings created
  // before it.
  GameObject& Object(const std::string& name, GameObject* parent = nullptr) {
    return ctx.CreateObject(name, parent ? parent : &ctx.SceneRoot());
  }
  Image& AddImage(GameObject& object) {
    Image& image = object.AddComponent<Image>();
    // The sprite takes the object's name because Drawn reports shape commands by sprite name; an
    // image added without this helper has no such label.
    image.sprite = MakeSprite(object.Name(), SpriteShape::Circle);
    return image;
  }
  Text& AddText(GameObject& object) {
    Text& text = object.AddComponent<Text>();
    text.text = object.Name() + " text";
    return text;
  }
  // What each command shows, in drawing order.
  std::vector<std::string> Drawn() {
    std::vector<std::string> labels;
    for (const DrawCommand& command : BuildDrawList(ctx).commands)
      labels.push_back(command.kind == DrawCommand::Kind::Shape ? command.sprite.name : command.text);
    return labels;
  }

  Context ctx;
};

using Strings = std::vector<std::string>;

// Where an upright command lands on the canvas.
RectF CanvasRect(const DrawCommand& command) {
  // Maps two opposite corners and orders them with min and abs, so an axis flipped by the
  // transform still gives a positive size. Two corners are enough only while the command is not
  // rotated.
  Vec2 a = command.transform.Apply(command.rect.Min());
  Vec2 b = command.transform.Apply(command.rect.Min() + command.rect.Size());
  return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

}  // namespace

TEST_F(DrawListBuilderTest, DrawsDepthFirstInSiblingAndComponentOrder) {
  GameObject& a = Object("A");
  AddImage(a);
  GameObject& a1 = Object("A1", &a);
  AddText(a1);
  AddImage(Object("A1a", &a1));
  AddImage(Object("A2", &a));
  GameObject& b = Object("B");
  AddImage(b);
  AddText(b);
  EXPECT_EQ(Drawn(), (Strings{"A", "A1 text", "A1a", "A2", "B", "B text"}));
  // Moves A1 behind A2, then B in front of A. Children travel with their parent, so A1a still
  // follows A1's text in the expected order.
  a1.SetSiblingIndex(1);
  b.SetSiblingIndex(0);
  EXPECT_EQ(Drawn(), (Strings{"B", "B text", "A", "A2", "A1 text", "A1a"}));
}

TEST_F(DrawListBuilderTest, SkipsWhatCannotBeSeen) {
  GameObject& hidden = Object("Hidden");
  AddImage(hidden);
  AddImage(Object("HiddenChild", &hidden));
  hidden.SetActive(false);
  AddImage(Object("Disabled")).SetEnabled(false);
  AddImage(Object("Transparent")).color = Color::Clear();
  GameObject& faded = Object("Faded");
  AddImage(faded);
  AddImage(Object("FadedChild", &faded));
  // Only the parent's overlay is set to zero; FadedChild must vanish too, because alpha multiplies
  // down the tree.
  faded.Rect().animation.alpha = 0;
  AddText(Object("Empty")).text.clear();
  AddImage(Object("Shown"));
  EXPECT_EQ(Drawn(), (Strings{"Shown"}));
}

TEST_F(DrawListBuilderTest, CommandsCarryTheAnimationOverlay) {
  GameObject& parent = Object("Parent");
  parent.Rect().animation.alpha = 0.5f;
  parent.Rect().animation.offset = {10, 0};
  GameObject& child = Object("Child", &parent);
  child.Rect().sizeDelta = {40, 20};
  child.Rect().animation.alpha = 0.5f;
  child.Rect().animation.scale = {2, 2};
  AddImage(child).color = {0.2f, 0.4f, 0.6f, 0.8f};

  DrawList list = BuildDrawList(ctx);
  ASSERT_EQ(list.commands.size(), 1u);
  const DrawCommand& command = list.commands[0];
  // The rect is in the element's own space around its centred pivot, so a 40 by 20 size runs from
  // (-20, -10) and shows neither scale nor offset. Those are in the transform.
  EXPECT_EQ(command.rect, (RectF{-20, -10, 40, 20}));
  // The child's pivot sits at the parent's centre (540, 960), moved by the parent's overlay.
  Vec2 corner = command.transform.Apply({20, 10});
  // The local corner (20, 10) doubles to (40, 20) by the child's scale, and the parent's offset
  // adds 10 to x alone, which gives (590, 980).
  EXPECT_NEAR(corner.x, 540 + 10 + 40, 1e-3);
  EXPECT_NEAR(corner.y, 960 + 20, 1e-3);
  EXPECT_FLOAT_EQ(command.color.r, 0.2f);
  EXPECT_FLOAT_EQ(command.color.b, 0.6f);
  // The colour's own alpha times both overlays: 0.8 * 0.5 * 0.5 = 0.2. The other channels stay as
  // they were set.
  EXPECT_FLOAT_EQ(command.color.a, 0.8f * 0.5f * 0.5f);
}

// A dialog closed with a fade: inactive (and so out of reach of the pointer) at once, still
// drawn, fading and its card shrinking, until the fade's time is up; shown again, it is simply
// shown; one that was never on screen leaves no picture.
TEST_F(DrawListBuilderTest, AFadingOutElementIsDrawnOnButTakesNoPointer) {
  GameObject& dialog = Object("Dialog");
  AddImage(dialog);
  FadeOut& fade = dialog.AddComponent<FadeOut>();
  fade.seconds = 0.1f;
  GameObject& card = Object("Card", &dialog);
  card.Rect().sizeDelta = {40, 20};
  AddImage(card);
  FadeOut& shrink = card.AddComponent<FadeOut>();
  shrink.seconds = 0.1f;
  // The card does not fade by itself, so any transparency it shows comes from the dialog above it.
  // That is why both commands are expected at the same alpha below.
  shrink.toAlpha = 1;
  shrink.toScale = 0.5f;
  GameObject& hiddenPart = Object("HiddenPart", &card);
  AddImage(hiddenPart);
  // Already inactive before the dialog closes, like the disabled image below: a fade must keep
  // drawing what was visible and not bring back what was not.
  hiddenPart.SetActive(false);
  AddImage(Object("DisabledPart", &card)).SetEnabled(false);
  // The dialog needs a frame on screen before it is closed, or there would be nothing to fade;
  // Fresh, at the end, is closed without one.
  ctx.RunFrame(0.02f);
  ASSERT_EQ(EventSystem::ObjectAt(ctx, {540, 960}), &card);

  dialog.SetActive(false);
  EXPECT_EQ(Drawn(), (Strings{"Dialog", "Card"}));
  EXPECT_EQ(EventSystem::ObjectAt(ctx, {540, 960}), nullptr);
  ctx.RunFrame(0.05f);
  DrawList half = BuildDrawList(ctx);
  ASSERT_EQ(half.commands.size(), 2u);
  EXPECT_FLOAT_EQ(half.commands[0].color.a, 0.75f);  // eased in: a quarter of the way at half time
  EXPECT_FLOAT_EQ(half.commands[1].color.a, 0.75f);
  // Half the time is a quarter of the way after easing (0.5 squared), so the scale has gone from 1
  // towards 0.5 by 0.125, to 0.875, and the corner sits at 540 + 17.5.
  EXPECT_NEAR(half.commands[1].transform.Apply({20, 10}).x, 540 + 20 * 0.875f, 1e-3);
  EXPECT_TRUE(half.commands[1].resizing);
  EXPECT_GT(ctx.Routines().Running(), 0) << "the window must keep drawing while it fades";
  ctx.RunFrame(0.05f);
  EXPECT_EQ(Drawn(), Strings{});

  ctx.RunFrame(0.02f);
  dialog.SetActive(true);
  dialog.SetActive(false);
  // Leaves the second fade unfinished, 0.02 of its 0.1 seconds in, so that showing the dialog
  // again has to drop a fade still under way. Full alpha and the corner back at 540 + 20 prove
  // that nothing of it remains.
  ctx.RunFrame(0.02f);
  dialog.SetActive(true);
  DrawList shown = BuildDrawList(ctx);
  ASSERT_EQ(shown.commands.size(), 2u);
  EXPECT_FLOAT_EQ(shown.commands[1].color.a, 1);
  EXPECT_NEAR(shown.commands[1].transform.Apply({20, 10}).x, 560, 1e-3);

  GameObject& fresh = Object("Fresh");
  AddImage(fresh);
  fresh.AddComponent<FadeOut>();
  fresh.SetActive(false);
  EXPECT_EQ(Drawn(), (Strings{"Dialog", "Card"}));
}

TEST_F(DrawListBuilderTest, FillsImageAndTextCommandsAndTheClearColour) {
  ctx.Global<Camera>().background = {0.1f, 0.2f, 0.3f, 1};
  GameObject& plain = Object("Plain");
  // Gets no sprite on purpose: the command must then fall back to the plain rectangle shape.
  plain.AddComponent<Image>();
  Text& label = AddText(Object("Label"));
  label.text = "Score\n128";
  label.fontSize = 64;
  label.alignment = TextAlign::Right;
  label.bold = false;

  DrawList list = BuildDrawList(ctx);
  EXPECT_EQ(list.clearColor, (Color{0.1f, 0.2f, 0.3f, 1}));
  ASSERT_EQ(list.commands.size(), 2u);
  EXPECT_EQ(list.commands[0].kind, DrawCommand::Kind::Shape);
  EXPECT_EQ(list.commands[0].sprite.shape, SpriteShape::Rect);
  const DrawCommand& text = list.commands[1];
  EXPECT_EQ(text.kind, DrawCommand::Kind::Text);
  EXPECT_EQ(text.text, "Score\n128");
  EXPECT_EQ(text.fontSize, 64);
  EXPECT_EQ(text.align, TextAlign::Right);
  EXPECT_FALSE(text.bold);
}

TEST_F(DrawListBuilderTest, AnUnchangedSceneBuildsAnEqualList) {
  GameObject& box = Object("Box");
  AddImage(box);
  AddText(box);
  DrawList first = BuildDrawList(ctx);
  EXPECT_EQ(BuildDrawList(ctx), first);
  // A change in the overlay alone has to make the lists differ, even though no component was
  // touched.
  box.Rect().animation.rotation = 5;
  EXPECT_NE(BuildDrawList(ctx), first);
}

// A veil, a strip along the canvas's foot and a card inside it, in a window 680 units taller
// than the canvas, below it: each edge that lies on the canvas's runs on to the window's.
TEST_F(DrawListBuilderTest, AnImageThatReachesTheWindowsEdgesRunsOnOverTheBarsItMeets) {
  ctx.SetWindowSize(1080, 2600);
  struct Case {
    const char* what;
    Vec2 anchorMin, anchorMax;
    RectF drawn;
  };
  // The expected rects follow from the 1080 by 1920 canvas. The strip is a tenth of its height,
  // 192, plus the 680 units below it; the card starts at a quarter of each side, (270, 480), and
  // is half as large as the canvas.
  const Case cases[] = {
      {"veil over the whole canvas", {0, 0}, {1, 1}, {0, -680, 1080, 2600}},
      {"strip along the foot", {0, 0}, {1, 0.1f}, {0, -680, 1080, 192 + 680}},
      {"card inside", {0.25f, 0.25f}, {0.75f, 0.75f}, {270, 480, 540, 960}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GameObject& object = Object(c.what);
    object.Rect().SetAnchors(c.anchorMin, c.anchorMax);
    object.Rect().sizeDelta = {0, 0};
    object.AddComponent<Image>().reachesWindowEdges = true;
    DrawList list = BuildDrawList(ctx);
    ASSERT_EQ(list.commands.size(), 1u);
    const DrawCommand& command = list.commands[0];
    // Holds for the card as well: the flag follows reachesWindowEdges, while only edges that lie
    // on the canvas's own are extended.
    EXPECT_TRUE(command.overBars);
    RectF drawn = CanvasRect(command);
    EXPECT_NEAR(drawn.x, c.drawn.x, 0.01);
    EXPECT_NEAR(drawn.y, c.drawn.y, 0.01);
    EXPECT_NEAR(drawn.width, c.drawn.width, 0.01);
    EXPECT_NEAR(drawn.height, c.drawn.height, 0.01);
    // Each case expects exactly one command, so its object has to be gone before the next one
    // builds a list.
    ctx.Destroy(&object);
    ctx.CollectGarbage();
  }
}
