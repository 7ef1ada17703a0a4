// The hammer and swap buttons show the stock, or the price once it is empty, and follow every
// change of the stock at once.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "game/Play.h"
#include "platform/Text.h"
#include "progress/Director.h"
#include "progress/Reward.h"

using namespace tumblor;
using tumblor::testing::Play;

namespace {

struct Face {
  const char* button;
  std::function<void(std::int32_t)> setStock;
  std::function<void(std::int32_t)> collect;
};

// "Count=N" while the stock shows, "Price" while the price and the diamond show.
std::string Shown(Play& play, const char* button) {
  platform::GameObject& face = *play.game.ctx->Find(button);
  bool price = face.FindChild("Price")->ActiveSelf() && face.FindChild("Diamond")->ActiveSelf();
  platform::GameObject& count = *face.FindChild("Count");
  if (count.ActiveSelf() == price) return "inconsistent";
  return price ? "Price" : "Count=" + count.GetComponent<platform::Text>()->text;
}

}  // namespace

TEST(PowerStockButton, ShowsTheStockOrThePriceAndFollowsEveryChange) {
  Play play;
  Director& director = *Director::Instance();
  const Face faces[] = {
      {"HammerButton", [&](std::int32_t v) { director.gs_HammerPower(v); },
       [&](std::int32_t n) { Reward{.hammers = n}.PayInto(*play.game.ctx); }},
      {"SwapButton", [&](std::int32_t v) { director.gs_SettingPower(v); },
       [&](std::int32_t n) { Reward{.swaps = n}.PayInto(*play.game.ctx); }},
  };
  for (const Face& face : faces) {
    SCOPED_TRACE(face.button);
    EXPECT_EQ(Shown(play, face.button), "Count=2") << "a fresh install holds 2";
    face.setStock(0);
    EXPECT_EQ(Shown(play, face.button), "Price");
    face.collect(5);
    EXPECT_EQ(Shown(play, face.button), "Count=5");
  }
}
