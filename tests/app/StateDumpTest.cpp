/*
 * Checks the clock section of the state dump on a game run in process: idle when no time server is
 * set, and finished after one attempt when a local responder answers.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "GameHarness.h"
#include "StateDump.h"
#include "meta/clock/SntpResponder.h"

using tumblor::StateDump;
using tumblor::testing::GameHarness;
using tumblor::testing::SntpResponder;
using namespace std::chrono_literals;

TEST(StateDump, TheClockAsksNoServerUnlessTheSettingsNameOne) {
  GameHarness game;
  game.Frames(10);
  auto clock = StateDump::Build(*game.ctx)["clock"];
  EXPECT_EQ(clock["updating"], false);
  EXPECT_EQ(clock["attempts"], 0);
  EXPECT_EQ(clock["lastNetworkTime"], 0);
}

TEST(StateDump, TheScenesClockReportsTheAnswerOfTheServerSet) {
  SntpResponder responder([](int, const SntpResponder::Bytes& request) {
    return SntpResponder::Answer{SntpResponder::Reply(request, 0xE93C7F00u, 0), 0ms};
  });
  // The server is set in the harness's set-up callback, before this test runs any frame.
  GameHarness game([&](platform::Context& ctx) { ctx.Prefs().SetString("NtpServer", responder.Server()); });
  // The answer comes in real time; short frames keep the attempt's deadline far off.
  for (int i = 0; i < 1000 && StateDump::Build(*game.ctx)["clock"]["updating"] == true; ++i) {
    // A thousand rounds give the answer at least two real seconds, while game time moves on by one
    // second at most.
    std::this_thread::sleep_for(2ms);
    game.ctx->RunFrame(0.001f);
  }
  auto clock = StateDump::Build(*game.ctx)["clock"];
  EXPECT_EQ(clock["updating"], false);
  EXPECT_EQ(clock["failed"], false);
  EXPECT_EQ(clock["attempts"], 1);
  // The server's 0xE93C7F00 is 3913056000 seconds, reported in milliseconds.
  EXPECT_EQ(clock["lastNetworkTime"], 3913056000ull * 1000);
}
