// Saves on a disk that fills up: whole games played on a data folder in a tmpfs of 64 KiB,
// first with 48 KiB of it free, then with none. The write-ahead log stays within its bound,
// the player is told once per run of failed saves, and once space is back the next save
// holds the whole state. Mounting needs root; without it the test says so and is skipped.
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/statvfs.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <string>

#include "Play.h"
#include "TempDir.h"
#include "platform/Log.h"
#include "platform/Settings.h"
#include "ui/SaveToasts.h"

using namespace tumblor;
using tumblor::testing::Play;
using tumblor::testing::TempDir;

namespace {

namespace fs = std::filesystem;

class SmallDisk {
 public:
  explicit SmallDisk(const fs::path& at) : at_(at) {
    if (mount("tmpfs", at.c_str(), "tmpfs", 0, "size=64k") == 0)
      mounted_ = true;
    else
      error_ = std::strerror(errno);
  }
  ~SmallDisk() {
    if (mounted_) umount2(at_.c_str(), MNT_DETACH);
  }
  SmallDisk(const SmallDisk&) = delete;
  SmallDisk& operator=(const SmallDisk&) = delete;

  bool Mounted() const { return mounted_; }
  const std::string& Error() const { return error_; }
  std::uintmax_t Free() const {
    struct statvfs stats {};
    statvfs(at_.c_str(), &stats);
    return static_cast<std::uintmax_t>(stats.f_bavail) * stats.f_frsize;
  }
  // Grows the filler file until at most `free` bytes are left.
  void LeaveFree(std::uintmax_t free) {
    std::ofstream filler(at_ / "filler", std::ios::binary | std::ios::app);
    const std::string block(1024, 'x');
    while (Free() > free && filler.write(block.data(), block.size())) filler.flush();
  }
  void FreeAll() { fs::remove(at_ / "filler"); }

 private:
  fs::path at_;
  bool mounted_ = false;
  std::string error_;
};

struct Watch {
  std::uintmax_t largestWal = 0;
  int failedSaves = 0;  // turns that ended with progress not on disk
  int notices = 0;      // the player's toasts saying so
  int turns = 0;
};

// Plays `turns` turns on `dataDir`, one game after another, each game a new start of the game.
void PlayTurns(const fs::path& dataDir, int turns, std::mt19937& random, Watch& watch) {
  const fs::path wal = dataDir / "settings.db-wal";
  while (turns > 0) {
    Play play({}, static_cast<std::uint32_t>(random()), dataDir);
    auto& controller = play.Controller();
    while (turns > 0 && !controller.IsGameOver()) {
      const int column = static_cast<int>(random() % 5);
      play.Touch(column);
      play.Release(column);
      ASSERT_TRUE(play.game.Settle());
      --turns;
      ++watch.turns;
      std::error_code absent;
      const std::uintmax_t walBytes = fs::file_size(wal, absent);
      if (!absent) watch.largestWal = std::max(watch.largestWal, walBytes);
      watch.failedSaves += play.game.ctx->Prefs().HasUnsaved();
    }
    for (const auto& line : play.game.ctx->GetLog().Lines())
      watch.notices += line.text == std::string("Toast : ") + SaveToasts::kDiskFull;
  }
}

}  // namespace

TEST(FullDisk, SavesKeepWorkingWithLittleOrNoSpaceAndTheNextSaveWithSpaceHoldsEverything) {
  TempDir temp("tumblor-full-disk");
  SmallDisk disk(temp.Path());
  if (!disk.Mounted()) GTEST_SKIP() << "cannot mount a 64 KiB tmpfs here (" << disk.Error() << "); needs root";
  const fs::path dataDir = temp.Path() / "data";
  fs::create_directories(dataDir);
  std::mt19937 random(2027);

  Watch roomy, full;
  disk.LeaveFree(48 * 1024);
  PlayTurns(dataDir, 200, random, roomy);
  disk.LeaveFree(0);
  ASSERT_EQ(disk.Free(), 0u);
  PlayTurns(dataDir, 200, random, full);
  for (const Watch* watch : {&roomy, &full}) {
    EXPECT_LE(watch->largestWal, static_cast<std::uintmax_t>(platform::Settings::kWalBytes));
    // Told once for each start that met a failing save, not once a turn.
    if (watch->failedSaves > 0) {
      EXPECT_GE(watch->notices, 1);
    }
    EXPECT_LE(watch->notices, watch->failedSaves);
  }
  EXPECT_GT(full.failedSaves, 0) << "a disk with no space left must fail some save";
  RecordProperty("failedSavesWith48KiB", roomy.failedSaves);
  RecordProperty("failedSavesWithNone", full.failedSaves);
  RecordProperty("largestWalBytes", static_cast<int>(std::max(roomy.largestWal, full.largestWal)));

  // Space is back: the next turn's save holds the whole state, whatever failed before.
  disk.FreeAll();
  std::map<std::string, platform::Settings::Value> held;
  {
    Play play({}, static_cast<std::uint32_t>(random()), dataDir);
    play.Touch(2);
    play.Release(2);
    ASSERT_TRUE(play.game.Settle());
    // The game's last write of its state, as when its window loses the focus.
    play.Controller().OnApplicationFocus(false);
    EXPECT_FALSE(play.game.ctx->Prefs().HasUnsaved());
    held = play.game.ctx->Prefs().All();
  }
  platform::Log log;
  platform::Settings stored(dataDir / "settings.db", log);
  EXPECT_EQ(stored.All(), held);
}
