/*
 * Runs the network clock against a real UDP responder on the loopback address and checks what it
 * reports, how often it asks and when it gives up. The responder answers on its own thread, while
 * the test thread drives the clock by running frames and collects its notifications in `received`.
 * Two time limits are in play, the socket's requestTimeout and the frame loop's abortTime, and
 * several tests set them apart to see which one ends an attempt. Wrong or late answers carry a
 * different second from the right one, so accepting one would show in the reported time.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "meta/clock/SntpResponder.h"
#include "meta/clock/Veritime.h"
#include "platform/Context.h"
#include "platform/GameObject.h"

using tumblor::testing::SntpResponder;
using tumblor::VeritimeManager::Veritime;
using Bytes = SntpResponder::Bytes;
using namespace std::chrono_literals;

namespace {

// 2024-01-01 00:00:00 UTC in seconds since 1900, and half a second as a fraction.
constexpr std::uint32_t kNewYear2024 = 0xE93C7F00u, kHalf = 0x80000000u;
constexpr std::uint64_t kNewYear2024Ms = 3913056000ull * 1000;

// The fraction is half a second, so an accepted reply reads as `seconds` * 1000 + 500 ms; a lost
// fraction would show.
std::optional<SntpResponder::Answer> Valid(const Bytes& request, std::uint32_t seconds,
                                           std::chrono::milliseconds delay = 0ms) {
  return SntpResponder::Answer{SntpResponder::Reply(request, seconds, kHalf), delay};
}

// What a subscriber of the clock heard.
using Heard = std::pair<bool, std::uint64_t>;

std::optional<SntpResponder::Answer> Silent() { return std::nullopt; }

class VeritimeTest : public ::testing::Test {
 protected:
  // A clock asking `responder`, with socket waits short enough for a test; `tune` may change
  // its settings before it wakes and starts its first request.
  Veritime& StartClock(const SntpResponder& responder, const std::function<void(Veritime&)>& tune = {}) {
    // The server setting has to be in place before the clock wakes, because waking is what starts
    // the first request.
    ctx.Prefs().SetString("NtpServer", responder.Server());
    platform::GameObject& object = ctx.CreateObject("VeritimeManager", &ctx.SceneRoot());
    // While the object is inactive the new component does not wake, which leaves room to change
    // settings and subscribe; SetActive(true) below then starts the clock.
    object.SetActive(false);
    Veritime& clock = object.AddComponent<Veritime>();
    clock.requestTimeout = 0.2f;
    // Subscribed before the first request, so that no result can be missed.
    clock.onTimeReceive.Add([this](bool success, std::uint64_t time) { received.emplace_back(success, time); });
    if (tune) tune(clock);
    object.SetActive(true);
    return clock;
  }

  // Frames that follow the real time, so that the frame loop's deadline and the socket's
  // time-out measure the same seconds; stops once `done` holds or after `limit`.
  bool RunUntil(const std::function<bool()>& done, std::chrono::milliseconds limit = 5000ms) {
    // `limit` is real time, so a condition that never holds ends in false instead of a hang. Some
    // tests pass such a condition on purpose, to let the clock run for a fixed while.
    const auto start = std::chrono::steady_clock::now();
    auto last = start;
    while (!done()) {
      if (std::chrono::steady_clock::now() - start > limit) return false;
      std::this_thread::sleep_for(2ms);
      const auto now = std::chrono::steady_clock::now();
      // The frame is given the time that really passed, including the sleep, so game time keeps up
      // with the socket's waiting.
      ctx.RunFrame(std::chrono::duration<float>(now - last).count());
      last = now;
    }
    return true;
  }
  // A cycle is over when a result was heard and the clock is either idle or has failed. A failed
  // clock may still have isUpdating set, so that flag alone is not enough.
  bool CycleOver(const Veritime& clock) {
    return !received.empty() && (!clock.isUpdating || clock.failed);
  }
  int LogCount(const std::string& line) {
    int count = 0;
    for (const auto& entry : ctx.GetLog().Lines()) count += entry.text == line;
    return count;
  }

  platform::Context ctx;
  std::vector<Heard> received;
};

}  // namespace

TEST_F(VeritimeTest, AValidReplyGivesTheServerTimeAndTheClockRunsOnWithoutTraffic) {
  SntpResponder responder([](int, const Bytes& request) { return Valid(request, kNewYear2024); });
  Veritime& clock = StartClock(responder);
  ASSERT_TRUE(RunUntil([&] { return CycleOver(clock); }));

  ASSERT_EQ(received.size(), 1u);
  EXPECT_TRUE(received[0].first);
  EXPECT_EQ(received[0].second, kNewYear2024Ms + 500);
  EXPECT_EQ(clock.lastNetworkTime, kNewYear2024Ms + 500);
  EXPECT_FALSE(clock.failed);
  // No frame has run since the reply was taken, so the clock still shows exactly the server's
  // time.
  EXPECT_EQ(clock.dateTime(), std::chrono::sys_days{std::chrono::year{2024} / 1 / 1} + 500ms);

  // Ten seconds of frame time must add exactly 10000 ms without a second request.
  ctx.RunFrame(10);
  EXPECT_EQ(clock.time(), kNewYear2024Ms + 500 + 10000);
  EXPECT_EQ(responder.Requests(), 1);
  EXPECT_EQ(received.size(), 1u);
}

TEST_F(VeritimeTest, AnAttemptWaitsOnTheWallClockHoweverFastGameTimeRuns) {
  // Headless frames cover seconds of game time in microseconds: a deadline counted in game
  // time would end the attempt long before this answer arrives.
  SntpResponder responder([](int, const Bytes& request) { return Valid(request, kNewYear2024, 150ms); });
  // The 150 ms delay fits inside the 0.2 s socket wait from StartClock. The long refreshInterval
  // leaves room for the many one-second frames that pass before the answer.
  Veritime& clock = StartClock(responder, [](Veritime& c) {
    c.abortTime = 1;
    c.refreshInterval = 100000;
  });
  // RunUntil would tie frames to real time, so the loop is written out here: each frame claims a
  // whole second, and the 3 s limit is measured on the real clock.
  const auto start = std::chrono::steady_clock::now();
  while (!CycleOver(clock) && std::chrono::steady_clock::now() - start < 3s) ctx.RunFrame(1);

  EXPECT_EQ(clock.trycount, 1);
  ASSERT_EQ(received.size(), 1u);
  EXPECT_EQ(received[0], Heard(true, kNewYear2024Ms + 500));
}

// One way to damage a reply that is valid in every other respect, so a rejection can only come
// from that one change.
struct BadReply {
  const char* name;
  std::function<void(Bytes&)> spoil;
};

// GoogleTest finds this by overload and prints the name for a parameter instead of its raw bytes.
void PrintTo(const BadReply& bad, std::ostream* out) { *out << bad.name; }

class VeritimeBadReplyTest : public VeritimeTest, public ::testing::WithParamInterface<BadReply> {};

TEST_P(VeritimeBadReplyTest, IsAFailedAttempt) {
  // The function runs on the responder's thread; GetParam is static, so it can be called there
  // without capturing the test.
  SntpResponder responder([](int, const Bytes& request) {
    auto answer = Valid(request, kNewYear2024);
    GetParam().spoil(answer->reply);
    return answer;
  });
  // With a single attempt allowed, the first bad reply decides the cycle, and one request and one
  // failure are all there is to hear.
  Veritime& clock = StartClock(responder, [](Veritime& c) { c.maxRetry = 1; });
  ASSERT_TRUE(RunUntil([&] { return CycleOver(clock); }));

  EXPECT_TRUE(clock.failed);
  EXPECT_EQ(clock.lastNetworkTime, 0u);
  ASSERT_EQ(received.size(), 1u);
  EXPECT_EQ(received[0], Heard(false, 0));
  EXPECT_EQ(responder.Requests(), 1);
}

// The header cases edit byte 0, which starts as 0x24 (leap 0, version 4, mode 4). Mode is the low
// three bits, so ClientMode gives 0x23; version is the next three, so Version2 gives 0x14 and
// Version5 0x2C; leap is the top two, so Unsynchronised gives 0xE4. ForeignOrigin flips one bit in
// the last byte of the echoed timestamp (bytes 24 to 31), so the reply no longer matches its
// request.
INSTANTIATE_TEST_SUITE_P(
    Kinds, VeritimeBadReplyTest,
    ::testing::Values(BadReply{"Short", [](Bytes& r) { r.pop_back(); }},
                      BadReply{"Long", [](Bytes& r) { r.push_back(0); }},
                      BadReply{"ClientMode", [](Bytes& r) { r[0] = (r[0] & ~7) | 3; }},
                      BadReply{"BroadcastMode", [](Bytes& r) { r[0] = (r[0] & ~7) | 5; }},
                      BadReply{"Version2", [](Bytes& r) { r[0] = (r[0] & ~0x38) | (2 << 3); }},
                      BadReply{"Version5", [](Bytes& r) { r[0] = (r[0] & ~0x38) | (5 << 3); }},
                      BadReply{"Unsynchronised", [](Bytes& r) { r[0] |= 0xC0; }},
                      BadReply{"Stratum0", [](Bytes& r) { r[1] = 0; }},
                      BadReply{"Stratum16", [](Bytes& r) { r[1] = 16; }},
                      BadReply{"NoTransmitTime", [](Bytes& r) { std::fill(r.begin() + 40, r.end(), 0); }},
                      BadReply{"ForeignOrigin", [](Bytes& r) { r[31] ^= 1; }}),
    [](const ::testing::TestParamInfo<BadReply>& info) { return std::string(info.param.name); });

TEST_F(VeritimeTest, ASilentServerGivesThreeAttemptsAndOneFailureForTheWholeRun) {
  SntpResponder responder([](int, const Bytes&) { return Silent(); });
  Veritime& clock = StartClock(responder);
  ASSERT_TRUE(RunUntil([&] { return CycleOver(clock); }));

  EXPECT_EQ(clock.trycount, 3);
  EXPECT_EQ(responder.Requests(), 3);
  // Three attempts mean two retries between them, and only the last one reports failure.
  EXPECT_EQ(LogCount("Retrying to get server time"), 2);
  EXPECT_EQ(LogCount("Failed to get server time"), 1);
  ASSERT_EQ(received.size(), 1u);
  EXPECT_EQ(received[0], Heard(false, 0));

  // Neither regaining focus nor 400 ms more of frames may start another request once the clock has
  // failed.
  ctx.SetFocus(false);
  ctx.SetFocus(true);
  RunUntil([] { return false; }, 400ms);
  EXPECT_EQ(responder.Requests(), 3);
  EXPECT_EQ(received.size(), 1u);

  // Goes past the refresh time in one frame: after a failure no new cycle may fall due.
  ctx.RunFrame(static_cast<float>(clock.refreshInterval) + 1);
  EXPECT_TRUE(std::isinf(clock.SecondsToWork())) << "a failed clock gives the window loop nothing to wake for";
  EXPECT_TRUE(std::isinf(ctx.IdleSeconds()));
}

TEST_F(VeritimeTest, AnAnswerThatMissedItsTimeOutIsIgnoredAndTheRetryCounts) {
  // The first answer comes after the socket gave up, while the retry waits for its own.
  SntpResponder responder([](int number, const Bytes& request) {
    // The first answer comes at 600 ms, when its 0.5 s wait is over and the retry is about 100 ms
    // old. The retry's own answer needs 250 ms, so the late one arrives first and has to be passed
    // over; its extra second would give it away.
    return number == 1 ? Valid(request, kNewYear2024 + 1, 600ms) : Valid(request, kNewYear2024, 250ms);
  });
  Veritime& clock = StartClock(responder, [](Veritime& c) { c.requestTimeout = 0.5f; });
  ASSERT_TRUE(RunUntil([&] { return CycleOver(clock); }));
  // Keeps running a little longer, so that a second notification would be noticed.
  RunUntil([] { return false; }, 200ms);

  EXPECT_EQ(clock.trycount, 2);
  ASSERT_EQ(received.size(), 1u);
  EXPECT_EQ(received[0], Heard(true, kNewYear2024Ms + 500));
  EXPECT_EQ(clock.lastNetworkTime, kNewYear2024Ms + 500);
}

TEST_F(VeritimeTest, AWorkerPastTheFrameLoopsDeadlineHasItsAnswerDiscarded) {
  // The socket would wait two seconds, the frame loop only a quarter: the first answer arrives
  // in between and must not count; the retry starts once that worker is done.
  SntpResponder responder([](int number, const Bytes& request) {
    return number == 1 ? Valid(request, kNewYear2024 + 1, 600ms) : Valid(request, kNewYear2024);
  });
  Veritime& clock = StartClock(responder, [](Veritime& c) {
    c.requestTimeout = 2;
    c.abortTime = 0.25f;
  });
  ASSERT_TRUE(RunUntil([&] { return CycleOver(clock); }));

  EXPECT_EQ(clock.trycount, 2);
  // Exactly two: passing the deadline at 0.25 s must not send a request while the first worker is
  // still waiting.
  EXPECT_EQ(responder.Requests(), 2);
  ASSERT_EQ(received.size(), 1u);
  EXPECT_EQ(received[0], Heard(true, kNewYear2024Ms + 500));
}

TEST_F(VeritimeTest, EachRefreshCycleHasAllItsAttempts) {
  // One answer, then two lost packets in the next cycle: its third attempt still gets through.
  SntpResponder responder([](int number, const Bytes& request) {
    // Request 1 fills the first cycle; requests 2 to 4 are the three attempts of the second. If
    // the attempt count carried over between cycles, request 4 would not be sent. The request
    // number is added to the seconds, so the time heard tells which request was answered.
    return number == 2 || number == 3 ? Silent() : Valid(request, kNewYear2024 + number);
  });
  Veritime& clock = StartClock(responder, [](Veritime& c) { c.refreshInterval = 1; });
  ASSERT_TRUE(RunUntil([&] { return received.size() == 2; }));

  EXPECT_EQ(responder.Requests(), 4);
  EXPECT_FALSE(clock.failed);
  EXPECT_EQ(received[1], Heard(true, (kNewYear2024 + 4ull) * 1000 + 500));
}

TEST_F(VeritimeTest, DestroyingTheClockDuringAnAttemptEndsItsWorker) {
  SntpResponder responder([](int, const Bytes&) { return Silent(); });
  // With a 30 s socket wait the attempt is certainly still open when the clock is destroyed.
  Veritime& clock = StartClock(responder, [](Veritime& c) { c.requestTimeout = 30; });
  ASSERT_TRUE(RunUntil([&] { return responder.Requests() == 1; }));

  ctx.Destroy(&clock.Owner());
  ctx.CollectGarbage();
  // An attempt cut off by destruction reports nothing, not even a failure.
  EXPECT_TRUE(received.empty());
  EXPECT_FALSE(ctx.Find("VeritimeManager"));
}

TEST_F(VeritimeTest, WithoutAServerNothingIsAsked) {
  // No NtpServer preference is written here. The object stays active, so the clock wakes at once,
  // and neither a long frame nor regained focus may make it start a cycle.
  platform::GameObject& object = ctx.CreateObject("VeritimeManager", &ctx.SceneRoot());
  Veritime& clock = object.AddComponent<Veritime>();
  ctx.RunFrame(100);
  ctx.SetFocus(true);
  EXPECT_FALSE(clock.isUpdating);
  EXPECT_EQ(clock.trycount, 0);
  EXPECT_EQ(LogCount("Getting Time From Server"), 0);
}
