/*
 * Each sound test runs against an in-memory platform Context and then inspects what was recorded,
 * so nothing has to be heard. For PlaySfx, the fixture supplies a scene with a Director, AddSfx
 * puts a configured component into it, and Played() reads back the clip and pitch of the sounds
 * that got through. The button tests read and write the stored preference of a Context, which has
 * to exist before the static IsOn is asked. The clip tests measure the raw samples directly and
 * need no Context.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <set>
#include <vector>

#include "game/PlaySfx.h"
#include "platform/Context.h"
#include "progress/DirectorScene.h"
#include "ui/SfxButton.h"
#include "ui/SoundEffects.h"

using namespace tumblor;
using tumblor::testing::DirectorScene;

namespace {

class PlaySfxTest : public ::testing::Test {
 protected:
  // The object starts without a parent and joins the scene root only once its fields are set. With
  // playOnAwake true, joining the scene already plays a sound, so a later assignment would miss
  // that first activation.
  PlaySfx& AddSfx(float minPitch, float maxPitch, bool playOnAwake = false) {
    auto& object = scene.ctx->CreateObject("Sfx", nullptr);
    auto& sfx = object.AddComponent<PlaySfx>();
    // This stores the function itself, not a clip; the clip is obtained by calling it.
    sfx.source = SoundEffects::Merge;
    sfx.minPitch = minPitch;
    sfx.maxPitch = maxPitch;
    sfx.playOnAwake = playOnAwake;
    object.SetParent(&scene.ctx->SceneRoot());
    return sfx;
  }
  const std::deque<platform::Audio::Played>& Played() { return scene.ctx->GetAudio().PlayedSounds(); }

  // Members are initialised in declaration order, and director calls into scene, so scene must
  // stay first.
  DirectorScene scene;
  Director& director = scene.AddDirector();
};

}  // namespace

// ---- PlaySfx -------------------------------------------------------------------------------

TEST_F(PlaySfxTest, SoundOffPlaysNothingAndKeepsTheLastPitch) {
  PlaySfx& sfx = AddSfx(0.9f, 1.1f);
  sfx.Play();
  ASSERT_EQ(Played().size(), 1u);
  EXPECT_EQ(Played()[0].clip, "merge");
  EXPECT_EQ(Played()[0].pitch, sfx.pitch);
  const float last = sfx.pitch;

  director.isSound = false;
  // Twenty muted calls would almost surely move the pitch within 0.9..1.1 if Play drew one before
  // checking the switch.
  for (int i = 0; i < 20; ++i) sfx.Play();
  EXPECT_EQ(Played().size(), 1u);
  EXPECT_EQ(sfx.pitch, last);

  director.isSound = true;
  sfx.Play();
  EXPECT_EQ(Played().size(), 2u);
}

TEST_F(PlaySfxTest, EveryPlayDrawsItsPitchInsideTheRangeEndsIncluded) {
  struct Range {
    float min, max;
    float spreadAtLeast;  // how far apart the lowest and highest drawn pitch must be
  };
  // The required spread sits slightly below the full width, 0.19 of 0.2 and 1.45 of 1.5, because
  // random draws seldom hit both ends exactly. The 1..1 range must give exactly 1.
  for (Range range : {Range{0.9f, 1.1f, 0.19f}, Range{1, 1, 0}, Range{0.5f, 2, 1.45f}}) {
    SCOPED_TRACE(::testing::Message() << range.min << ".." << range.max);
    PlaySfx& sfx = AddSfx(range.min, range.max);
    // The scene is shared by all three ranges, so the count is taken as a difference.
    const std::int64_t before = scene.ctx->GetAudio().PlayCount();
    for (int i = 0; i < 2000; ++i) sfx.Play();
    ASSERT_EQ(scene.ctx->GetAudio().PlayCount() - before, 2000);
    std::set<float> pitches;
    for (auto played = Played().end() - 2000; played != Played().end(); ++played) pitches.insert(played->pitch);
    EXPECT_GE(*pitches.begin(), range.min);
    EXPECT_LE(*pitches.rbegin(), range.max);
    EXPECT_GE(*pitches.rbegin() - *pitches.begin(), range.spreadAtLeast);
    if (range.spreadAtLeast > 0) {
      EXPECT_GT(pitches.size(), 1000u);  // a new pitch each time
    }
  }
}

TEST_F(PlaySfxTest, PlaysOnEveryActivationWhenAskedTo) {
  PlaySfx& onAwake = AddSfx(1, 1, true);
  AddSfx(1, 1, false);
  // AddSfx itself caused this one sound; the second component, with playOnAwake false, added none.
  EXPECT_EQ(Played().size(), 1u);
  onAwake.Owner().SetActive(false);
  onAwake.Owner().SetActive(true);
  EXPECT_EQ(Played().size(), 2u);

  director.isSound = false;
  onAwake.Owner().SetActive(false);
  onAwake.Owner().SetActive(true);
  EXPECT_EQ(Played().size(), 2u);
}

TEST(PlaySfx, WithoutASourceOrWithoutADirectorNothingPlays) {
  {
    // A Director is present here, so the unset source alone keeps it silent. Below it is the
    // reverse: a source but no Director.
    DirectorScene scene;
    scene.AddDirector();
    auto& sfx = scene.ctx->CreateObject("Sfx", &scene.ctx->SceneRoot()).AddComponent<PlaySfx>();
    sfx.Play();
    EXPECT_TRUE(scene.ctx->GetAudio().PlayedSounds().empty());
  }
  platform::Context noHub;
  auto& sfx = noHub.CreateObject("Sfx", &noHub.SceneRoot()).AddComponent<PlaySfx>();
  sfx.source = SoundEffects::Click;
  sfx.Play();
  EXPECT_TRUE(noHub.GetAudio().PlayedSounds().empty());
}

// ---- SfxButton -----------------------------------------------------------------------------

TEST(SfxButton, FreshInstallIsOnAndEachChangeStateFlipsTheStoredValue) {
  platform::Context ctx;
  SfxButton button;
  EXPECT_TRUE(SfxButton::IsOn());
  EXPECT_FALSE(ctx.Prefs().HasKey("Sfx"));
  button.ChangeState();
  // The fallback of -1 tells a stored 0 from a missing key.
  EXPECT_EQ(ctx.Prefs().GetInt("Sfx", -1), 0);
  EXPECT_FALSE(SfxButton::IsOn());
  button.ChangeState();
  EXPECT_EQ(ctx.Prefs().GetInt("Sfx", -1), 1);
  EXPECT_TRUE(SfxButton::IsOn());
}

TEST(SfxButton, OnlyAStoredOneReadsAsOn) {
  // The 2 and -1 cases show that the value is compared with 1, not merely tested for being
  // non-zero.
  for (auto [stored, on] : {std::pair{1, true}, {0, false}, {2, false}, {-1, false}}) {
    platform::Context ctx;
    ctx.Prefs().SetInt("Sfx", stored);
    EXPECT_EQ(SfxButton::IsOn(), on) << "stored " << stored;
  }
}

// ---- SoundEffects --------------------------------------------------------------------------

TEST(SoundEffects, ClipsAreShortAudibleAndStartAndEndWithoutAClick) {
  for (auto clip : {SoundEffects::Click(), SoundEffects::Landing(), SoundEffects::Merge()}) {
    SCOPED_TRACE(clip->name);
    ASSERT_FALSE(clip->samples.empty());
    const auto& s = clip->samples;
    const float seconds = static_cast<float>(s.size()) / clip->sampleRate;
    EXPECT_LT(seconds, 0.5f);
    float peak = 0, biggestStep = 0;
    for (size_t i = 0; i < s.size(); ++i) {
      peak = std::max(peak, std::fabs(s[i]));
      // The first sample has no predecessor, and i - 1 would wrap around at zero.
      if (i > 0) biggestStep = std::max(biggestStep, std::fabs(s[i] - s[i - 1]));
    }
    EXPECT_GT(peak, 0.1f);
    EXPECT_LE(peak, 1.0f);
    EXPECT_LT(std::fabs(s.front()), 0.01f);
    EXPECT_LT(std::fabs(s.back()), 0.05f);
    // A clean tone moves at most a tenth of full scale per sample at these pitches and volumes;
    // a bigger step is a click.
    EXPECT_LT(biggestStep, 0.1f);
  }
  EXPECT_EQ(SoundEffects::Merge(), SoundEffects::Merge());  // synthesised once, then shared
}
