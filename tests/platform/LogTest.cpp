/*
 * Checks the limits that keep logging and sound records from growing without end. Log holds a
 * bounded number of recent lines, shortens long ones, and moves a full file aside to a single ".1"
 * file. Audio likewise keeps only its latest plays but counts them all.
 */
#include "platform/Log.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "TempDir.h"
#include "platform/Audio.h"

using platform::Log;
using tumblor::testing::TempDir;

namespace {

// Binary mode keeps line ends as they are on disk, so sizes and text can be compared exactly. A
// file that can't be opened reads as empty.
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
  const std::string fits = head + std::string(Log::kMaxLineBytes - head.size(), 'x');
  // A two-byte character across the limit is left out whole.
  const std::string straddles = std::string(Log::kMaxLineBytes - 1, 'a') + "\xc3\xa9" + "tail";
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
  std::ofstream(file) << std::string(Log::kMaxFileBytes + 10, 'o');  // a full file from an earlier run
  std::ofstream(file.string() + ".1") << "older still";
  {
    // The inner scope ends this Log before its file is read back.
    Log log;
    log.SetFile(file);
    log.Info("first");
  }
  EXPECT_EQ(ReadFile(file), "[info] first\n");
  // The full file has taken the place of the older ".1", whose text is gone.
  EXPECT_EQ(ReadFile(file.string() + ".1").size(), Log::kMaxFileBytes + 10);

  // Within one run too: the file never grows far past the cap.
  Log log;
  log.SetFile(file);
  std::string line(900, 'l');
  // Three caps' worth of text forces the file to be moved aside more than once in the same run.
  for (std::uintmax_t written = 0; written < 3 * Log::kMaxFileBytes; written += line.size()) log.Info(line);
  // A line may carry the file past the cap before it is moved, so the bound leaves room for one
  // line of 900 letters and its prefix.
  EXPECT_LE(std::filesystem::file_size(file), Log::kMaxFileBytes + 1000);
  EXPECT_GE(std::filesystem::file_size(file.string() + ".1"), Log::kMaxFileBytes);
  EXPECT_FALSE(std::filesystem::exists(file.string() + ".2"));
}

TEST(Audio, KeepsTheLatestPlaysAndCountsThemAll) {
  platform::Audio audio;
  auto clip = std::make_shared<platform::SoundClip>();
  for (std::size_t i = 0; i < platform::Audio::kKeptPlays + 10; ++i) {
    // The same clip is renamed for each play, so the record must hold the name as it was at that
    // time. After ten plays too many, the oldest left is "clip10".
    clip->name = "clip" + std::to_string(i);
    audio.Play(clip, 1);
  }
  EXPECT_EQ(audio.PlayedSounds().size(), platform::Audio::kKeptPlays);
  EXPECT_EQ(audio.PlayedSounds().front().clip, "clip10");
  EXPECT_EQ(audio.PlayCount(), static_cast<std::int64_t>(platform::Audio::kKeptPlays + 10));
}

}  // namespace
