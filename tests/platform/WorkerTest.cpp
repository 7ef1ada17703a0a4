/*
 * Posts jobs to a Worker and checks that they run one after another, in posting order, on another
 * thread. Both ways of waiting are used: the destructor finishes what is queued, and Run returns
 * once its own job, queued last, is done.
 */
#include "platform/Worker.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>
#include <vector>

using namespace platform;

TEST(Worker, RunsPostedWorkInOrderOffTheCallingThread) {
  ASSERT_TRUE(Worker::Threaded());
  std::mutex mutex;
  std::vector<int> order;
  std::thread::id ranOn;
  {
    Worker worker;
    for (int i = 0; i < 20; ++i) {
      // The index is captured by value because the loop moves on before the job runs; the rest by
      // reference, which holds as those locals outlive the worker's block.
      worker.Post([&, i] {
        std::lock_guard lock(mutex);
        order.push_back(i);
        ranOn = std::this_thread::get_id();
      });
    }
  }  // the destructor waits for all of it
  ASSERT_EQ(order.size(), 20u);
  for (int i = 0; i < 20; ++i) EXPECT_EQ(order[i], i);
  EXPECT_NE(ranOn, std::this_thread::get_id());
}

TEST(Worker, BusyUntilThePostedWorkEndsAndRunWaitsForIt) {
  Worker worker;
  EXPECT_FALSE(worker.Busy());
  std::atomic<bool> release = false;
  worker.Post([&] {
    while (!release) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  });
  EXPECT_TRUE(worker.Busy());
  release = true;
  bool ran = false;
  worker.Run([&] { ran = true; });  // queued behind the first, so both are done on return
  EXPECT_TRUE(ran);
  EXPECT_FALSE(worker.Busy());
}
