/*
 * Presses buttons that carry a behaviour and checks the effect on the platform: a restart that
 * empties the stored board and reloads the scene, a quit request, and a link that opens a web
 * address. The quit and link tests use a bare context, where a helper builds the button and runs a
 * frame to start it. The restart test needs a whole game, because it checks that the scene's
 * objects are replaced.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/GameStateTumblor.h"
#include "platform/Button.h"
#include "platform/Context.h"
#include "progress/Director.h"
#include "progress/UserProgress.h"
#include "ui/MenuGame.h"
#include "ui/OpenUrlButton.h"
#include "ui/QuitButton.h"
#include "ui/RestartButton.h"

using tumblor::testing::MenuGame;

namespace {

// Serves both as the key of the stored game state and as the name of the play area object.
constexpr const char* kGameId = "Tumblor_Tap(Clone)";

// A button object carrying behaviour T, in the scene and started.
template <class T>
T& BehaviourButton(platform::Context& ctx, const char* name) {
  // The button goes on before the behaviour, so the behaviour can find it as soon as it starts.
  // The returned reference belongs to the scene and dies with it.
  auto& object = ctx.CreateObject(name, &ctx.SceneRoot());
  object.AddComponent<platform::Button>();
  auto& behaviour = object.AddComponent<T>();
  ctx.RunFrame(1.0f / 60);
  return behaviour;
}

// Presses the button directly, without a pointer or a hit test. The behaviour must share its
// object with a button.
void Click(platform::Component& behaviour) { behaviour.GetComponent<platform::Button>()->Press(); }

}  // namespace

TEST(RestartButton, EmptiesTheStoredBoardAndReloadsTheScene) {
  MenuGame game([](platform::Context& ctx) {
    tumblor::GameStateTumblor saved;
    // 35 cells, with 2, 4 and 8 in the first three and 0 in the rest, so there is something to
    // empty.
    std::vector<std::int32_t> board(5 * 7, 0);
    board[0] = 2, board[1] = 4, board[2] = 8;
    saved.SetField(board);
    saved.SetNextBrick(2);
    ctx.Prefs().SetString(kGameId, saved.ToText());
  });
  // The reference turns false when its object is destroyed. Comparing plain pointers would not do,
  // since a new director could get the old address.
  platform::Ref<tumblor::Director> before(tumblor::Director::Instance());
  // Fetched before the restart, so the test can see that the state object already in use is
  // emptied as well as the stored text.
  auto kept = tumblor::UserProgress::Current().GetGameState<tumblor::GameState>(kGameId);
  ASSERT_TRUE(kept);
  ASSERT_FALSE(kept->GetField().empty());
  auto& restart = BehaviourButton<tumblor::RestartButton>(game.Ctx(), "Restart");
  platform::Ref<platform::Button> button(restart.GetComponent<platform::Button>());
  // Posted so that the press runs inside a frame, as a real one would. The reload destroys the
  // button, which is why the lambda holds a reference that can notice this.
  game.Ctx().MainThread().Post([button] { button->Press(); });
  game.game.Frames(2);

  auto stored = nlohmann::json::parse(game.Ctx().Prefs().GetString(kGameId));
  // The entry must still be there and parse; only its field is emptied.
  EXPECT_TRUE(stored.at("field").empty());
  EXPECT_TRUE(kept->GetField().empty());
  EXPECT_EQ(game.Ctx().SceneName(), "Game");
  EXPECT_FALSE(before);
  ASSERT_NE(tumblor::Director::Instance(), nullptr);
  EXPECT_EQ(game.CountShown(kGameId), 1);
  // The rebuilt scene starts as a run does: today's reward, still unclaimed, stands in place
  // of the tap-to-play cover.
  EXPECT_TRUE(game.Shown("RewardScreen"));
  EXPECT_FALSE(game.Shown("TapToPlayScreen"));
  EXPECT_FALSE(game.Shown("Restart"));
}

TEST(QuitButton, QuitsTheApplication) {
  platform::Context ctx;
  auto& quit = BehaviourButton<tumblor::QuitButton>(ctx, "Quit");
  // Checked before the press too, so the request is known to come from the click.
  EXPECT_FALSE(ctx.GetServices().QuitRequested());
  Click(quit);
  EXPECT_TRUE(ctx.GetServices().QuitRequested());
}

TEST(OpenUrlButton, OpensItsAddressOrTheOneItsSettingHolds) {
  // The list holds every address expected to open, in order; an empty list means the click opens
  // nothing.
  struct Case {
    const char* name;
    std::string url, urlKey, stored;
    std::vector<std::string> opened;
  };
  // A stored web address wins over the shipped one. A stored value that is not a web address opens
  // nothing at all, with no return to the shipped one, while a key that is absent or not in the
  // table leaves the shipped address in force.
  const std::vector<Case> cases{
      {"shipped address", "https://example.org/privacy", "", "", {"https://example.org/privacy"}},
      {"setting replaces it", "https://example.org/privacy", "StoreUrl", "https://example.net/p",
       {"https://example.net/p"}},
      {"setting absent", "https://example.org/privacy", "StoreUrl", "", {"https://example.org/privacy"}},
      {"not a web address", "https://example.org/privacy", "StoreUrl", "/usr/bin/xterm", {}},
      {"a key the table lacks is not read", "https://example.org/privacy", "PrivacyUrl", "https://example.net/p",
       {"https://example.org/privacy"}},
      {"nothing shipped", "", "", "", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    platform::Context ctx;
    // Written only when there is a value, so the absent case really lacks the key.
    if (!c.stored.empty()) ctx.Prefs().SetString(c.urlKey, c.stored);
    auto& link = BehaviourButton<tumblor::OpenUrlButton>(ctx, "Link");
    // Set after the starting frame has run, so the behaviour has to read both fields at the press.
    link.url = c.url;
    link.urlKey = c.urlKey;
    Click(link);
    EXPECT_EQ(ctx.GetServices().OpenedUrls(), c.opened);
  }
}
