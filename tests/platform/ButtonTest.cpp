/*
 * Plays pointer input on one button in a small scene and checks its clicks and the colour it is
 * drawn in. The fixture counts clicks through a listener of its own.
 */
#include "platform/Button.h"

#include <gtest/gtest.h>

#include <functional>

#include "PointerScene.h"
#include "platform/DrawListBuilder.h"

using namespace platform;

namespace {

class ButtonTest : public ::testing::Test, protected uitest::PointerScene {
 protected:
  ButtonTest() : object(Box("Play", {100, 100, 200, 100})), button(object.AddComponent<Button>()) {
    button.onClick.Add([this] { ++clicks; });
  }

  // Reads the first draw command; at() throws if nothing was drawn.
  float DrawnRed() { return BuildDrawList(ctx).commands.at(0).color.r; }

  // Declared before `button`, whose initialiser adds the component to this object.
  GameObject& object;
  Button& button;
  int clicks = 0;
};

}  // namespace

TEST_F(ButtonTest, TapsAndPressesClickOnlyWhenInteractableAndActive) {
  struct Case {
    const char* what;
    std::function<void()> change;
    int clicksPerTapAndPress;
  };
  const Case cases[] = {
      {"ready", [] {}, 1},
      {"not interactable", [this] { button.interactable = false; }, 0},
      {"button disabled", [this] { button.SetEnabled(false); }, 0},
      {"object hidden", [this] { object.SetActive(false); }, 0},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.what);
    test.change();
    clicks = 0;
    Tap({150, 150});
    EXPECT_EQ(clicks, test.clicksPerTapAndPress);
    // Press() has to obey the same conditions as a tap, so each step adds the same number of
    // clicks.
    button.Press();
    EXPECT_EQ(clicks, 2 * test.clicksPerTapAndPress);
    // Undoes every change, so that each case starts from a ready button.
    button.interactable = true;
    button.SetEnabled(true);
    object.SetActive(true);
  }
}

TEST_F(ButtonTest, HeldButtonIsDrawnDarkerUntilReleasedOrHidden) {
  Pointer({Down({150, 150})});
  EXPECT_LT(DrawnRed(), 1);
  Pointer({MoveTo({900, 900}), Up({900, 900})});  // released away: no click, but no longer held
  EXPECT_EQ(DrawnRed(), 1);
  EXPECT_EQ(clicks, 0);

  Pointer({Down({150, 150})});
  // Hiding ends the hold although the pointer is still down.
  object.SetActive(false);
  object.SetActive(true);
  EXPECT_EQ(DrawnRed(), 1);

  button.interactable = false;
  // Lets go of the earlier press first; the new one must not darken a button that is not
  // interactable.
  Pointer({Up({150, 150}), Down({150, 150})});
  EXPECT_EQ(DrawnRed(), 1);
}

TEST_F(ButtonTest, AClickListenerMayDestroyTheButton) {
  button.onClick.Add([this] { ctx.Destroy(&object); });
  // The fixture's listener was added first and counts this tap before the button is destroyed; the
  // second tap finds nothing to click.
  Tap({150, 150});
  Tap({150, 150});
  EXPECT_EQ(clicks, 1);
}
