/*
 * Checks the limits of the log: how many lines stay in memory, how long a line may be, how large
 * its file may grow, what is said when that file fails, and what holds when several threads write
 * at once. The tests size their input from the log's own constants, so they follow a change of
 * those limits. A last test checks the same kind of bound on the record of played sounds.
 */
#include "platform/Log.h"

#include <gtest/gtest.h>

#include <regex>

#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "TempDir.h"
#include "platform/Audio.h"

using platform::Log;
using tumblor::testing::TempDir;

namespace {

std::string ReadFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

TEST(Log, MemoryKeepsOnlyTheLatestLines) {
  Log log;
  for (std::size_t i = 0; i < Log::kKeptLines + 500; ++i) log.Info("line " + std::to_string(i));
  ASSERT_EQ(log.Lines().size(), Log::kKeptLines);
  EXPECT_EQ(log.Lines().front().text, "line 500");
  EXPECT_EQ(log.Lines().back().text, "line " + std::to_string(Log::kKeptLines + 499));
}

TEST(Log, LongLinesAreCutAtACharacterBoundaryAndSayHowLongTheyWere) {
  struct Case {
    const char* name;
    std::string text;
    std::string expected;
  };
  const std::string head = "UserProgress : ";
  // Exactly kMaxLineBytes long with its head, the longest text that is kept uncut.
  const std::string fits = head + std::string(Log::kMaxLineBytes - head.size(), 'x');
  // A two-byte character across the limit is left out whole.
  const std::string straddles = std::string(Log::kMaxLineBytes - 1, 'a') + "\xc3\xa9" + "tail";
  // The number in the suffix is the size of the whole text in bytes, not of what was cut off. In
  // the last case the limit falls between the two bytes of the character, so the text stops one
  // byte short of it.
  const Case cases[] = {
      {"AtTheLimit", fits, fits},
      {"PastTheLimit", fits + "yz", fits + "... (" + std::to_string(fits.size() + 2) + " bytes)"},
      {"CharacterAcrossTheLimit", straddles,
       std::string(Log::kMaxLineBytes - 1, 'a') + "... (" + std::to_string(straddles.size()) + " bytes)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Log log;
    log.Error(c.text);
    EXPECT_EQ(log.Lines().back().text, c.expected);
  }
}

TEST(Log, TheFileStartsAfreshPastItsCapKeepingOneOldFile) {
  TempDir dir("log");
  auto file = dir.Path() / "tumblor.log";
  // The unnamed stream is closed at the end of the statement, so the bytes are in the file before
  // the log looks at its size.
  std::ofstream(file) << std::string(Log::kMaxFileBytes + 10, 'o');  // a full file from an earlier run
  std::ofstream(file.string() + ".1") << "older still";
  {
    Log log;
    log.SetFile(file);
    log.Info("first");
  }
  // Each line of the file with its time.
  EXPECT_TRUE(std::regex_match(ReadFile(file), std::regex(R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}Z \[info\] first\n)")))
      << ReadFile(file);
  // The full file has taken the place of the older one, whose text is gone.
  EXPECT_EQ(ReadFile(file.string() + ".1").size(), Log::kMaxFileBytes + 10);

  // Within one run too: the file never grows far past the cap.
  Log log;
  log.SetFile(file);
  std::string line(900, 'l');
  // Three times the cap in text alone, before times and levels are added, so the file has to start
  // afresh more than once within this run.
  for (std::uintmax_t written = 0; written < 3 * Log::kMaxFileBytes; written += line.size()) log.Info(line);
  // The slack leaves room for one line written across the cap: 900 bytes of text take 933 with the
  // time, the level and the line end.
  EXPECT_LE(std::filesystem::file_size(file), Log::kMaxFileBytes + 1000);
  EXPECT_GE(std::filesystem::file_size(file.string() + ".1"), Log::kMaxFileBytes);
  EXPECT_FALSE(std::filesystem::exists(file.string() + ".2"));
}

// Network threads write to the log while the main thread writes and reads it: no line is lost,
// and each thread's lines keep their order.
// A full disk (/dev/full fails every write) or a file that cannot be made: one line on standard
// error, however many lines follow, and the lines are still kept in memory.
TEST(Log, AFileThatCannotBeWrittenIsSaidOnceOnStandardError) {
  struct Case {
    const char* file;
    const char* said;
  };
  // The first path opens but refuses every write, the second cannot be opened, and each has its
  // own message.
  const Case cases[] = {{"/dev/full", "[error] Log : cannot write /dev/full, the log goes on in memory only\n"},
                        {"/no-such-folder/tumblor.log", "[error] Log : cannot open /no-such-folder/tumblor.log\n"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    platform::Log log;
    ::testing::internal::CaptureStderr();
    // Capture is already on here, so a message is caught whether it comes at opening or at the
    // first write. The whole output is compared, so a repeated message would fail the test.
    log.SetFile(c.file);
    for (int i = 0; i < 5; ++i) log.Info("line " + std::to_string(i));
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), c.said);
    EXPECT_TRUE(log.Contains("line 4"));
  }
}

TEST(Log, LinesFromOtherThreadsJoinTheMainThreadsInTheirOrder) {
  Log log;
  constexpr int kThreads = 4;
  constexpr int kLines = 200;
  std::vector<std::thread> writers;
  for (int t = 0; t < kThreads; ++t)
    writers.emplace_back([&log, t] {
      for (int i = 0; i < kLines; ++i) log.Info(std::to_string(t) + ":" + std::to_string(i));
    });
  for (int i = 0; i < kLines; ++i) {
    log.Error("main:" + std::to_string(i));
    // Reads the lines while the other threads may still be adding to them.
    EXPECT_FALSE(log.Lines().empty());
  }
  // The count below is complete only once every writer has ended.
  for (auto& writer : writers) writer.join();

  const auto& lines = log.Lines();
  // 5 writers of 200 lines make 1000, so Log::kKeptLines must not be below that, or the oldest
  // lines would be missing.
  ASSERT_EQ(lines.size(), static_cast<size_t>((kThreads + 1) * kLines));
  // The number expected next from each thread. A line "2:17" must come when next[2] is 17; nothing
  // is assumed about how the threads interleave.
  std::vector<int> next(kThreads, 0);
  int mainNext = 0;
  for (const auto& line : lines) {
    const auto colon = line.text.find(':');
    const std::string who = line.text.substr(0, colon);
    const int number = std::stoi(line.text.substr(colon + 1));
    if (who == "main") {
      EXPECT_EQ(line.level, Log::Level::Error);
      EXPECT_EQ(number, mainNext++);
    } else {
      EXPECT_EQ(number, next[std::stoi(who)]++) << line.text;
    }
  }
}

TEST(Audio, KeepsTheLatestPlaysAndCountsThemAll) {
  platform::Audio audio;
  auto clip = std::make_shared<platform::SoundClip>();
  for (std::size_t i = 0; i < platform::Audio::kKeptPlays + 10; ++i) {
    // One clip is renamed between plays, so the record has to hold the name as it was at each
    // play. The first ten plays fall out, which leaves clip10 in front, while PlayCount still
    // includes them.
    clip->name = "clip" + std::to_string(i);
    audio.Play(clip, 1);
  }
  EXPECT_EQ(audio.PlayedSounds().size(), platform::Audio::kKeptPlays);
  EXPECT_EQ(audio.PlayedSounds().front().clip, "clip10");
  EXPECT_EQ(audio.PlayCount(), static_cast<std::int64_t>(platform::Audio::kKeptPlays + 10));
}

}  // namespace
