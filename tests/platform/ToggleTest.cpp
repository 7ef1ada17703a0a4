/*
 * Clicks a toggle through queued pointer events and also switches it from code, checking the
 * value, the checkmark object and the notifications together. MakeToggle attaches a listener that
 * appends each notified value to the fixture's list, which the tests compare as a record of
 * changes.
 */
#include "platform/Toggle.h"

#include <gtest/gtest.h>

#include <vector>

#include "PointerScene.h"

using namespace platform;

namespace {

class ToggleTest : public ::testing::Test, protected uitest::PointerScene {
 protected:
  // The mark covers 110 to 190 and the box 100 to 200, so a tap at 150 falls on both; with the
  // mark out of raycasts, the box gets it.
  ToggleTest() : object(Box("Sound", {100, 100, 100, 100})), mark(Box("Mark", {10, 10, 80, 80}, &object)) {
    mark.GetComponent<Image>()->raycastTarget = false;
  }

  Toggle& MakeToggle(bool on) {
    Toggle& toggle = object.AddComponent<Toggle>();
    toggle.isOn = on;
    toggle.checkmark = mark;
    toggle.onValueChanged.Add([this](bool value) { values.push_back(value); });
    return toggle;
  }

  GameObject& object;
  GameObject& mark;
  std::vector<bool> values;
};

}  // namespace

TEST_F(ToggleTest, ClickFlipsTheValueAndTheCheckmark) {
  Toggle& toggle = MakeToggle(false);
  Tap({150, 150});
  EXPECT_TRUE(toggle.isOn);
  EXPECT_TRUE(mark.ActiveSelf());
  Tap({150, 150});
  EXPECT_FALSE(toggle.isOn);
  EXPECT_FALSE(mark.ActiveSelf());
  EXPECT_EQ(values, (std::vector<bool>{true, false}));
}

TEST_F(ToggleTest, AToggleThatIsNotInteractableTakesTheClickButKeepsItsValue) {
  Toggle& toggle = MakeToggle(true);
  toggle.interactable = false;
  Tap({150, 150});
  EXPECT_TRUE(toggle.isOn);
  EXPECT_TRUE(values.empty());
  toggle.SetIsOn(false);
  EXPECT_EQ(values, (std::vector<bool>{false})) << "code still switches it";
}

TEST_F(ToggleTest, CheckmarkMatchesTheBuiltValueFromTheFirstFrame) {
  for (bool on : {true, false}) {
    SCOPED_TRACE(on);
    // Starts the mark in the wrong state, so that a first frame that did nothing would fail.
    mark.SetActive(!on);
    Toggle& toggle = MakeToggle(on);
    ctx.RunFrame(1 / 60.f);
    EXPECT_EQ(mark.ActiveSelf(), on);
    EXPECT_TRUE(values.empty());
    ctx.Destroy(&toggle);
  }
}

TEST_F(ToggleTest, SetIsOnNotifiesOnlyOnChange) {
  Toggle& toggle = MakeToggle(true);
  toggle.SetIsOn(true);
  toggle.SetIsOn(false);
  toggle.SetIsOn(false);
  EXPECT_EQ(values, (std::vector<bool>{false}));
  EXPECT_FALSE(mark.ActiveSelf());
}
