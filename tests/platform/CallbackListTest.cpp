/*
 * Checks that a callback list stays consistent when it is changed during a raise or when the owner
 * of a callback is destroyed.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/CallbackList.h"
#include "platform/Context.h"
#include "platform/GameObject.h"

using platform::CallbackList;

TEST(CallbackList, RaisesInOrderAndToleratesChangesFromItsOwnCallbacks) {
  CallbackList<int> list;
  std::string calls;
  // Captured by reference, because the first callback is added before the id of the second is
  // known.
  platform::Subscription second = 0;
  list.Add([&](int v) {
    calls += "a" + std::to_string(v);
    list.Remove(second);                                    // not yet run: skipped this time
    list.Add([&](int w) { calls += "n" + std::to_string(w); });  // waits for the next raise
  });
  second = list.Add([&](int v) { calls += "b" + std::to_string(v); });
  list.Invoke(1);
  EXPECT_EQ(calls, "a1");
  calls.clear();
  list.Invoke(2);
  // "b" is gone for good. The callback added during the first raise now runs once; the one added
  // during this raise has to wait.
  EXPECT_EQ(calls, "a2n2");
}

TEST(CallbackList, ClearDuringARaiseStopsTheRest) {
  CallbackList<> list;
  int later = 0;
  list.Add([&] { list.Clear(); });
  list.Add([&] { ++later; });
  list.Invoke();
  EXPECT_EQ(later, 0);
  EXPECT_EQ(list.Count(), 0);
}

TEST(CallbackList, CallbacksBoundToADestroyedOwnerAreNeverCalled) {
  platform::Context ctx;
  auto& owner = ctx.CreateObject("Owner", &ctx.SceneRoot());
  CallbackList<> list;
  int called = 0;
  list.Add(owner, [&] { ++called; });
  list.Add([&] { ++called; });
  EXPECT_EQ(list.Count(), 2);
  ctx.Destroy(&owner);
  // The destroyed owner's callback stops counting at once, before its memory is collected.
  EXPECT_EQ(list.Count(), 1);
  list.Invoke();
  EXPECT_EQ(called, 1);
  ctx.CollectGarbage();  // the owner's memory is gone too; still never called
  list.Invoke();
  EXPECT_EQ(called, 2);
}
