/*
 * Checks how the mixer resamples, sums and clips voices, and how the audio device opens, rests and
 * wakes around them. The mixer tests need no device: they start clips of known samples and compare
 * the mixed frames with values worked out by hand. The device tests follow one SdlAudio through
 * Open, Play and RestIfQuiet, using its record of played sounds and the log to see what it did.
 * Some of them depend on real time passing.
 */
#include "platform/sdl/SoundMixer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <thread>
#include <vector>

#include "CaseName.h"
#include "platform/Log.h"
#include "platform/sdl/SdlAudio.h"

using namespace platform;

namespace {
// A rising ramp: sample i holds i / 1000, so a position in the clip reads back as its value.
std::shared_ptr<const SoundClip> Ramp(int length, int rate = 44100) {
  auto clip = std::make_shared<SoundClip>();
  clip->name = "ramp";
  clip->sampleRate = rate;
  for (int i = 0; i < length; ++i) clip->samples.push_back(i / 1000.0f);
  return clip;
}

std::shared_ptr<const SoundClip> Constant(float value, int length) {
  return std::make_shared<const SoundClip>(SoundClip{"constant", 44100, std::vector<float>(length, value)});
}

// Output frames until the mixer has nothing left, mixing one frame at a time.
int FramesUntilSilent(SoundMixer& mixer, std::vector<float>* out = nullptr) {
  int frames = 0;
  float frame = 0;
  // The cap ends the loop if a voice never finishes, so a broken mixer fails the count instead of
  // hanging the test.
  while (mixer.Playing() > 0 && frames < 100000) {
    mixer.Mix(std::span(&frame, 1));
    if (out) out->push_back(frame);
    ++frames;
  }
  return frames;
}
}  // namespace

struct PitchCase {
  float pitch;
  int clipRate;
  // Each output frame advances pitch * clipRate / 44100 samples, and a part frame at the end
  // counts as a whole one: at pitch 1.5, 400 / 1.5 = 266.7 gives 267. Pitch 2 at 88200 Hz advances
  // 4 samples, so frame 10 reads sample 40, which holds 0.040.
  int expectedFrames;  // for a 400-sample clip played into 44100 Hz
  float valueAtFrame10;
  friend void PrintTo(const PitchCase& c, std::ostream* out) { *out << "pitch " << c.pitch << " of " << c.clipRate << " Hz"; }
};

class MixerPitchTest : public ::testing::TestWithParam<PitchCase> {};

TEST_P(MixerPitchTest, PitchResamplesTheClip) {
  const PitchCase& c = GetParam();
  SoundMixer mixer(44100);
  mixer.Start(Ramp(400, c.clipRate), c.pitch);
  std::vector<float> out;
  EXPECT_EQ(FramesUntilSilent(mixer, &out), c.expectedFrames);
  EXPECT_NEAR(out[10], c.valueAtFrame10, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(Pitches, MixerPitchTest,
                         ::testing::Values(PitchCase{1, 44100, 400, 0.010f},
                                           PitchCase{2, 44100, 200, 0.020f},       // twice as fast: half as long
                                           PitchCase{0.5f, 44100, 800, 0.005f},    // read between samples
                                           PitchCase{1.5f, 44100, 267, 0.015f},
                                           PitchCase{1, 22050, 800, 0.005f},       // a clip at half the rate
                                           PitchCase{2, 88200, 100, 0.040f}),
                         tumblor::testing::CaseName());

TEST(SoundMixer, VoicesSumAndTheSumIsClipped) {
  SoundMixer mixer(44100);
  mixer.Start(Constant(0.25f, 8), 1);
  mixer.Start(Constant(0.5f, 4), 1);
  std::vector<float> out(10, 9.0f);  // stale data must be overwritten
  mixer.Mix(out);
  // Both voices sound for four frames, the longer one alone for four more, and the last two are
  // silence. These values are exact in binary, so no tolerance is needed.
  EXPECT_EQ(out, (std::vector<float>{0.75f, 0.75f, 0.75f, 0.75f, 0.25f, 0.25f, 0.25f, 0.25f, 0, 0}));
  EXPECT_EQ(mixer.Playing(), 0u);

  // Three voices of -0.6 sum to -1.8, which must be held at -1.
  for (int i = 0; i < 3; ++i) mixer.Start(Constant(-0.6f, 4), 1);
  mixer.Mix(std::span(out).first(4));
  EXPECT_FLOAT_EQ(out[0], -1.0f);
}

TEST(SoundMixer, NothingToPlayMakesNoVoice) {
  SoundMixer mixer(44100);
  mixer.Start(nullptr, 1);
  mixer.Start(std::make_shared<const SoundClip>(), 1);
  mixer.Start(Ramp(10), 0);
  mixer.Start(Ramp(10), -1);
  // NaN fails every ordered comparison, so a check written as pitch <= 0 would let it through.
  mixer.Start(Ramp(10), std::nanf(""));
  EXPECT_EQ(mixer.Playing(), 0u);
}

TEST(SdlAudio, RecordsPlaysWithOrWithoutADevice) {
  Log log;
  SdlAudio audio;
  audio.Play(Ramp(10), 1.5f);  // before the device opens
  EXPECT_TRUE(audio.Open(log));  // the tests run on SDL's dummy driver
  EXPECT_TRUE(audio.HasDevice());
  audio.Play(Ramp(10), 2);
  ASSERT_EQ(audio.PlayedSounds().size(), 2u);
  EXPECT_EQ(audio.PlayedSounds()[1].clip, "ramp");
  EXPECT_EQ(audio.PlayedSounds()[1].pitch, 2);
}

TEST(SdlAudio, RestsAfterAQuietSpellAndWakesForTheNextSound) {
  Log log;
  // The argument is the quiet spell in seconds, kept short so that the sleep below can outlast it.
  SdlAudio audio(0.2);
  ASSERT_TRUE(audio.Open(log));
  EXPECT_GT(audio.SecondsToRest(), 0.0);
  // Within a rounding step: opened in the same millisecond, start + 0.2 - start may come out
  // a hair above 0.2.
  EXPECT_LE(audio.SecondsToRest(), 0.2 + 1e-9);
  audio.RestIfQuiet();
  EXPECT_TRUE(audio.HasDevice()) << "not quiet for long enough yet";

  std::this_thread::sleep_for(std::chrono::milliseconds(250));
  EXPECT_EQ(audio.SecondsToRest(), 0.0);
  audio.RestIfQuiet();
  EXPECT_FALSE(audio.HasDevice());
  EXPECT_TRUE(std::isinf(audio.SecondsToRest())) << "a rested device has nothing to wait for";

  // 44100 samples at 44100 Hz last one second, and half pitch doubles that. With the quiet spell
  // added, the rest is about 2.2 seconds away, which leaves some 0.2 seconds for the check below
  // to run.
  audio.Play(Ramp(44100), 0.5f);  // two seconds of sound
  EXPECT_TRUE(audio.HasDevice());
  EXPECT_GT(audio.SecondsToRest(), 2.0) << "the rest waits for the sound to end";
  EXPECT_EQ(audio.PlayedSounds().size(), 1u);
  ASSERT_EQ(log.Lines().size(), 1u) << "one line for the first opening, none for waking";
}

TEST(SdlAudio, NoDriverMeansSilenceAndALogLine) {
  // Override priority is needed because an SDL_AUDIODRIVER environment variable would win over a
  // hint of normal priority.
  SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "no-such-driver", SDL_HINT_OVERRIDE);
  Log log;
  {
    // The inner scope destroys the audio object before the driver hint is put back.
    SdlAudio audio;
    EXPECT_FALSE(audio.Open(log));
    EXPECT_FALSE(audio.HasDevice());
    audio.Play(Ramp(10), 1);
    // The sound is recorded even though nothing can be heard, so callers can check plays without a
    // device.
    EXPECT_EQ(audio.PlayedSounds().size(), 1u);
    EXPECT_FALSE(audio.HasDevice()) << "a play does not retry a device that never opened";
  }
  // Later tests in this process need the usual driver again. The reset comes before the ASSERT
  // below, which would return early on failure and skip it.
  SDL_ResetHint(SDL_HINT_AUDIODRIVER);
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_TRUE(log.Lines()[0].text.starts_with("Audio : ")) << log.Lines()[0].text;
}
