// What only the browser's journal does: a torn tail read past, a journal kept short, and a
// player's SQLite store carried over. (Every behaviour of Settings runs over both stores in
// SettingsTest.)
#include "platform/JournalSettingsStore.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

#include <climits>
#include <fstream>

#include "TempDir.h"
#include "platform/Log.h"
#include "platform/Settings.h"
#include "platform/SqliteSettingsStore.h"

using namespace platform;
namespace fs = std::filesystem;

namespace {

using Values = std::map<std::string, Settings::Value>;

template <typename Store>
std::unique_ptr<SettingsStore> OpenStore(const fs::path& file, std::chrono::milliseconds lockWait) {
  return std::make_unique<Store>(file, lockWait);
}

std::string ReadBytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

void WriteBytes(const fs::path& file, const std::string& bytes) {
  std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

class JournalSettingsStoreTest : public ::testing::Test {
 protected:
  std::unique_ptr<Settings> Open(Log& into, SettingsStore::Opener open = OpenStore<JournalSettingsStore>) {
    return std::make_unique<Settings>(file, into, Settings::kLockWait, open);
  }
  // Opens the journal afresh: everything in it, and no line in the log.
  Values Reopen() {
    Log quiet;
    auto store = Open(quiet);
    EXPECT_TRUE(quiet.Lines().empty()) << quiet.Lines().front().text;
    return store->All();
  }
  // A store written whole, then two saves appended: the sizes after each.
  std::vector<std::uintmax_t> StoreOfThreeRecords() {
    auto store = Open(log);
    store->SetInt("coins", 5);
    store->SetString("board", "[2,4]");
    EXPECT_TRUE(store->Save());
    std::vector<std::uintmax_t> sizes{fs::file_size(file)};
    store->SetInt("coins", 6);
    store->DeleteKey("board");
    EXPECT_TRUE(store->Save());
    sizes.push_back(fs::file_size(file));
    store->SetInt("coins", 7);
    store->SetString("board", "[8]");
    EXPECT_TRUE(store->Save());
    sizes.push_back(fs::file_size(file));
    return sizes;
  }

  tumblor::testing::TempDir temp{"tumblor-journal"};
  fs::path file = temp.Path() / "settings.db";
  Log log;
};

// A kill or a close at any byte of the last save leaves the save before it, and the next save
// after that reaches the file whole, whatever the torn bytes were.
TEST_F(JournalSettingsStoreTest, ATornLastRecordLeavesTheSaveBeforeIt) {
  const auto sizes = StoreOfThreeRecords();
  const std::string whole = ReadBytes(file);
  const Values beforeLast{{"coins", 6}};
  struct Case {
    const char* name;
    std::string bytes;
    Values expected;
  };
  std::vector<Case> cases;
  for (std::uintmax_t cut = sizes[1]; cut < sizes[2]; ++cut)
    cases.push_back({"cut", whole.substr(0, cut), beforeLast});
  std::string flipped = whole;
  flipped[sizes[2] - 1] ^= 0x01;
  cases.push_back({"last byte flipped", flipped, beforeLast});
  cases.push_back({"zeros after the last record", whole + std::string(600, '\0'), {{"coins", 7}, {"board", "[8]"}}});
  // The second save's record again after the third: its checksum follows the first's, not the third's.
  cases.push_back({"an old record repeated", whole + whole.substr(sizes[0], sizes[1] - sizes[0]), {{"coins", 7}, {"board", "[8]"}}});
  cases.push_back({"the whole state cut", whole.substr(0, sizes[0] - 1), {}});
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " at " + std::to_string(c.bytes.size()));
    WriteBytes(file, c.bytes);
    {
      Log own;
      auto store = Open(own);
      ASSERT_EQ(store->All(), c.expected);
      EXPECT_TRUE(own.Lines().empty());
      store->SetInt("HammerPower", 3);
      ASSERT_TRUE(store->Save());
    }
    Values after = c.expected;
    after["HammerPower"] = 3;
    ASSERT_EQ(Reopen(), after);
  }
}

TEST_F(JournalSettingsStoreTest, AValueOfAnUnknownKindIsThatKeyAloneReadAsAbsentAndKeptAsText) {
  using Store = JournalSettingsStore;
  std::uint32_t first = 0;
  std::string bytes = std::string(Store::kHeader) +
                      Store::Record(Store::Entry(Store::kInteger, "coins", std::string("\x28\0\0\0", 4)) +
                                        Store::Entry(Store::Kind{9}, "RankGlobal", "2.5"),
                                    0, &first);
  bytes += Store::Record(Store::Entry(Store::kInteger, "Best", "xx"), first);  // chained to the first
  WriteBytes(file, bytes);
  std::string rankAside, bestAside;
  {
    auto store = Open(log);
    EXPECT_EQ(store->GetInt("coins"), 40);
    EXPECT_FALSE(store->HasKey("RankGlobal"));
    EXPECT_FALSE(store->HasKey("Best"));
    for (const auto& [key, value] : store->All()) {
      if (key.starts_with("RankGlobal.broken-")) rankAside = key;
      if (key.starts_with("Best.broken-")) bestAside = key;
    }
    ASSERT_EQ(log.Lines().size(), 2u) << log.Lines().front().text;
    EXPECT_EQ(log.Lines()[0].text, "Settings : Best holds an integer of 2 bytes, read as absent, kept as " + bestAside);
    EXPECT_EQ(log.Lines()[1].text, "Settings : RankGlobal holds a value of kind 9, read as absent, kept as " + rankAside);
    EXPECT_TRUE(store->Save());
  }
  EXPECT_EQ(Reopen(), (Values{{"coins", 40}, {rankAside, "2.5"}, {bestAside, "xx"}}));
}

// A record whose checksum holds but whose entries do not parse is no torn tail: the file goes
// aside like any other broken store.
TEST_F(JournalSettingsStoreTest, ARecordThatChecksButDoesNotParseBreaksTheFile) {
  WriteBytes(file, std::string(JournalSettingsStore::kHeader) + JournalSettingsStore::Record("\x02\xff\xff\xff\x7f", 0));
  auto store = Open(log);
  EXPECT_TRUE(store->All().empty());
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_NE(log.Lines()[0].text.find("(a record whose entries run past its end), moved to"), std::string::npos)
      << log.Lines()[0].text;
  // The store that failed to open kept neither the file nor its lock.
  for (const auto& entry : fs::directory_iterator(temp.Path())) {
    if (!entry.path().filename().string().starts_with("settings.db.broken-")) continue;
    int fd = open(entry.path().c_str(), O_RDONLY | O_CLOEXEC);
    EXPECT_EQ(flock(fd, LOCK_EX | LOCK_NB), 0);
    close(fd);
  }
}

// A game saves every turn: the journal is written whole again before it grows far past the state.
TEST_F(JournalSettingsStoreTest, ManySavesKeepTheJournalNearTheSizeOfTheState) {
  std::uintmax_t largest = 0;
  {
    auto store = Open(log);
    store->SetString("board", std::string(3000, 'b'));
    for (int turn = 0; turn < 500; ++turn) {
      store->SetInt("turn", turn);
      store->SetString("last", std::string(100, static_cast<char>('a' + turn % 26)));
      ASSERT_TRUE(store->Save());
      largest = std::max(largest, fs::file_size(file));
    }
  }
  EXPECT_LE(largest, 3300 + JournalSettingsStore::kAppendedBytes + 200);
  EXPECT_EQ(Reopen(), (Values{{"board", std::string(3000, 'b')}, {"turn", 499}, {"last", std::string(100, 'a' + 499 % 26)}}));
}

// A browser player's SQLite store, as that store wrote it: read once, every value kept, and
// replaced by the journal with the first save (its side files gone with it).
TEST_F(JournalSettingsStoreTest, AnSqliteStoreIsCarriedOverOnce) {
  Values written{{"min", INT_MIN}, {"max", INT_MAX}, {"zero", 0}, {"small", -3}, {"empty", ""}, {"digits", "42"},
                 {"long", std::string(100000, 'w')}, {std::string("nul\0key", 7), std::string("nul\0value", 9)}};
  for (int i = 0; i < 300; ++i) written["key" + std::to_string(i)] = std::string(200, static_cast<char>('a' + i % 26));
  {
    auto sqlite = Open(log, OpenStore<SqliteSettingsStore>);
    for (const auto& [key, value] : written) {
      if (auto* number = std::get_if<int>(&value))
        sqlite->SetInt(key, *number);
      else
        sqlite->SetString(key, std::get<std::string>(value));
    }
    sqlite->SetInt("gone", 1);
    ASSERT_TRUE(sqlite->Save());
    sqlite->DeleteKey("gone");
    ASSERT_TRUE(sqlite->Save());
  }
  const std::string database = ReadBytes(file);
  ASSERT_TRUE(database.starts_with("SQLite format 3"));
  // Opened and closed without a save: the SQLite file stays as it was, for the next start.
  EXPECT_TRUE(Reopen() == written);
  EXPECT_TRUE(ReadBytes(file) == database);
  {
    auto store = Open(log);
    EXPECT_TRUE(store->All() == written);
    store->SetInt("coins", 9);
    ASSERT_TRUE(store->Save());
  }
  EXPECT_TRUE(ReadBytes(file).starts_with(JournalSettingsStore::kHeader));
  for (const char* suffix : {"-wal", "-journal", "-shm", ".new"}) EXPECT_FALSE(fs::exists(file.string() + suffix)) << suffix;
  written["coins"] = 9;
  EXPECT_TRUE(Reopen() == written);
  EXPECT_TRUE(log.Lines().empty());
}

}  // namespace
