/*
 * Checks which run Context::Current() returns while several are alive, and that state reached
 * through Global<T>() belongs to the run it is asked of. RunTag keeps the address of the run its
 * constructor received, and CurrentProbe reads that address through the current run from inside
 * its callbacks. The tests compare those addresses with the runs they created, first in plain
 * code, then during life cycle calls, a frame and teardown.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "platform/Context.h"
#include "platform/GameObject.h"

using namespace platform;

namespace {

// Class-wide state that knows the run it was built for.
struct RunTag {
  explicit RunTag(Context& run) : run(&run) {}
  Context* run;
};

// Notes whose class-wide state the current run reaches when the engine calls it.
struct CurrentProbe : Component {
  Context* seenInAwake = nullptr;
  Context* seenInUpdate = nullptr;
  // Points at a variable of the test, because the probe itself goes away with its object and could
  // not be asked afterwards.
  Context** seenInDestroy = nullptr;
  static Context* Seen() { return Context::Current().Global<RunTag>().run; }
  void Awake() override { seenInAwake = Seen(); }
  void Update() override { seenInUpdate = Seen(); }
  void OnDestroy() override {
    if (seenInDestroy) *seenInDestroy = Seen();
  }
};

std::string OrderName(const std::array<int, 3>& order) {
  return std::to_string(order[0]) + std::to_string(order[1]) + std::to_string(order[2]);
}

}  // namespace

TEST(RunContext, AfterEveryDestroyTheCurrentRunIsTheNewestStillAlive) {
  std::array<int, 3> order = {0, 1, 2};
  do {
    SCOPED_TRACE("destroyed in the order " + OrderName(order));
    std::array<std::unique_ptr<Context>, 3> runs;
    for (auto& run : runs) run = std::make_unique<Context>();
    for (int index : order) {
      runs[index].reset();
      // The array is filled in creation order, so the first non-null entry from the back is the
      // newest survivor. Destroying in the order 2, 0, 1 expects run 1, then run 1 again, then
      // none.
      auto newest = std::find_if(runs.rbegin(), runs.rend(), [](const auto& run) { return run != nullptr; });
      ASSERT_EQ(Context::HasCurrent(), newest != runs.rend());
      if (!Context::HasCurrent()) continue;
      EXPECT_EQ(&Context::Current(), newest->get());
      // Reaching class-wide state through the current run touches live memory only (the
      // sanitizer build reports any use of a freed run).
      EXPECT_EQ(Context::Current().Global<RunTag>().run, newest->get());
    }
  } while (std::next_permutation(order.begin(), order.end()));
}

TEST(RunContext, ClassWideStateIsBuiltForItsOwnRunEvenWhenAnotherIsCurrent) {
  Context older;
  Context newer;
  ASSERT_EQ(&Context::Current(), &newer);
  EXPECT_EQ(older.Global<RunTag>().run, &older);
  EXPECT_EQ(newer.Global<RunTag>().run, &newer);
  struct Plain {
    int value = 3;
  };
  EXPECT_EQ(older.Global<Plain>().value, 3);  // types without a run constructor still work
}

TEST(RunContext, AnOlderRunIsCurrentDuringItsLifeCycleCallsItsFrameAndItsTeardown) {
  Context* seenInDestroy = nullptr;
  auto older = std::make_unique<Context>();
  Context newer;
  auto& probe = older->CreateObject("Probe", &older->SceneRoot()).AddComponent<CurrentProbe>();
  // Set after AddComponent returns, which is soon enough because only OnDestroy reads it.
  probe.seenInDestroy = &seenInDestroy;
  EXPECT_EQ(probe.seenInAwake, older.get());
  EXPECT_EQ(&Context::Current(), &newer);

  older->RunFrame(0.016f);
  EXPECT_EQ(probe.seenInUpdate, older.get());
  EXPECT_EQ(&Context::Current(), &newer);

  auto& destroyedEarly = older->CreateObject("Early", &older->SceneRoot()).AddComponent<CurrentProbe>();
  Context* seenInEarlyDestroy = nullptr;
  destroyedEarly.seenInDestroy = &seenInEarlyDestroy;
  older->Destroy(&destroyedEarly.Owner());
  EXPECT_EQ(seenInEarlyDestroy, older.get());

  // Kept for comparison only: reset() empties the pointer, and the address is not dereferenced
  // afterwards.
  Context* olderAddress = older.get();
  older.reset();
  EXPECT_EQ(seenInDestroy, olderAddress);
  EXPECT_EQ(&Context::Current(), &newer);
}

TEST(RunContextDeathTest, CurrentWithNoRunAliveStopsWithAMessage) {
  ASSERT_FALSE(Context::HasCurrent());
  EXPECT_DEATH(Context::Current(), "Context::Current\\(\\) called with no run alive");
}
