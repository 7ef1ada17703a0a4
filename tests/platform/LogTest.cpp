#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "platform/Log.h"

// Network threads write to the log while the main thread writes and reads it: no line is lost,
// and each thread's lines keep their order.
TEST(Log, LinesFromOtherThreadsJoinTheMainThreadsInTheirOrder) {
  platform::Log log;
  constexpr int kThreads = 4;
  constexpr int kLines = 200;
  std::vector<std::thread> writers;
  for (int t = 0; t < kThreads; ++t)
    writers.emplace_back([&log, t] {
      for (int i = 0; i < kLines; ++i) log.Info(std::to_string(t) + ":" + std::to_string(i));
    });
  for (int i = 0; i < kLines; ++i) {
    log.Error("main:" + std::to_string(i));
    EXPECT_FALSE(log.Lines().empty());
  }
  for (auto& writer : writers) writer.join();

  const auto& lines = log.Lines();
  ASSERT_EQ(lines.size(), static_cast<size_t>((kThreads + 1) * kLines));
  std::vector<int> next(kThreads, 0);
  int mainNext = 0;
  for (const auto& line : lines) {
    const auto colon = line.text.find(':');
    const std::string who = line.text.substr(0, colon);
    const int number = std::stoi(line.text.substr(colon + 1));
    if (who == "main") {
      EXPECT_EQ(line.level, platform::Log::Level::Error);
      EXPECT_EQ(number, mainNext++);
    } else {
      EXPECT_EQ(number, next[std::stoi(who)]++) << line.text;
    }
  }
}
