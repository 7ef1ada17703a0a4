/*
 * Runs the settings over real files in a temporary folder, most cases once for each of two stores,
 * SQLite and journal, picked from a table of openers and lock holders. A typical case builds or
 * damages a file, opens Settings on it, changes and saves values, closes it, then reopens the file
 * and compares the whole map. The closing has to come first, because a session still open holds
 * the store against the next one. Log lines are checked beside the values. Held locks, a file size
 * limit and killed child processes bring about the failures.
 */
#include "platform/Settings.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <fcntl.h>
#include <unistd.h>

#include <csignal>

#include <algorithm>
#include <climits>
#include <fstream>
#include <functional>
#include <random>
#include <thread>

#include "CaseName.h"
#include "TempDir.h"
#include "KilledChild.h"
#include "platform/Log.h"
#include "platform/JournalSettingsStore.h"
#include "platform/SaveTogether.h"
#include "platform/SqliteSettingsStore.h"

using namespace platform;
namespace fs = std::filesystem;
// For opens that are not about waiting. Cases where the store is held pass their own wait, 50 ms
// to run out quickly or 5000 ms to outlast the holder.
constexpr std::chrono::milliseconds kWait = Settings::kLockWait;

namespace {

// A plain connection beside the store, to build odd files and to hold locks.
class RawDatabase {
 public:
  // Creates the database when none is there, which the cases that build odd tables from nothing
  // rely on.
  explicit RawDatabase(const fs::path& file) { sqlite3_open(file.c_str(), &db_); }
  // Closing gives up any lock still held. The last connection to a database in write-ahead mode
  // also folds the log into the main file and deletes it.
  ~RawDatabase() { sqlite3_close(db_); }
  // A copy would close the same handle twice.
  RawDatabase(const RawDatabase&) = delete;
  RawDatabase& operator=(const RawDatabase&) = delete;
  // A failed assertion leaves this method alone, not the calling test, which carries on with the
  // failure recorded.
  void Exec(const char* sql) { ASSERT_EQ(sqlite3_exec(db_, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db_); }

 private:
  sqlite3* db_ = nullptr;
};

// A missing file reads as no bytes at all, so a caller that depends on the content has to check
// that there is some.
std::string ReadBytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// The stream is a temporary, closed at the end of the statement, so the bytes are in the file
// before a store opens it.
void WriteBytes(const fs::path& file, const std::string& bytes) {
  std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

// Brings both store classes' constructors to one plain function signature, so that a store kind
// can sit in a table and be compared.
template <typename Store>
std::unique_ptr<SettingsStore> OpenStore(const fs::path& file, std::chrono::milliseconds lockWait) {
  return std::make_unique<Store>(file, lockWait);
}
// Has a name of its own because some cases need an SQLite file whichever store they test, and
// Sqlite() compares against it.
constexpr SettingsStore::Opener kSqlite = OpenStore<SqliteSettingsStore>;

// Another process holding the store, until released.
class HeldStore {
 public:
  virtual ~HeldStore() = default;
  virtual void Release() = 0;
};

// Another process holds the SQLite store with an exclusive lock (not in write-ahead mode, where
// readers are never blocked).
class LockedDatabase : public HeldStore {
 public:
  explicit LockedDatabase(const fs::path& file) : db_(file) {
    // Leaving write-ahead mode needs the file to itself, so any store on it must be closed before
    // this runs.
    db_.Exec("PRAGMA journal_mode=DELETE");
    db_.Exec("PRAGMA locking_mode=EXCLUSIVE");
    // The locking mode alone takes nothing until the file is next used; this takes the lock at
    // once.
    db_.Exec("BEGIN EXCLUSIVE");
  }
  // In exclusive locking mode a commit keeps the lock, and going back to normal mode lets go only
  // when the database is next read. That is what the SELECT is for; without it the file would stay
  // locked.
  void Release() override { db_.Exec("COMMIT"); db_.Exec("PRAGMA locking_mode=NORMAL"); db_.Exec("SELECT 1 FROM sqlite_master"); }

 private:
  RawDatabase db_;
};

// A flock belongs to the opened file, not to the process, so this second open shuts out a store in
// the same process just as another program would.
class LockedJournal : public HeldStore {
 public:
  // There is no O_CREAT, so the store must exist already. LOCK_NB makes a lock held elsewhere fail
  // the test instead of hanging it.
  explicit LockedJournal(const fs::path& file) : fd_(open(file.c_str(), O_RDWR | O_CLOEXEC)) {
    EXPECT_EQ(flock(fd_, LOCK_EX | LOCK_NB), 0);
  }
  ~LockedJournal() override { Release(); }
  // Closing the only descriptor drops the lock. The -1 lets the destructor call this again after
  // an explicit release without closing a number that may since belong to another file.
  void Release() override {
    if (fd_ >= 0) close(fd_);
    fd_ = -1;
  }

 private:
  int fd_;
};

// Each behaviour of Settings holds over either kind of store.
struct StoreKind {
  // Ends up in test names, so it keeps to letters and digits.
  const char* name;
  SettingsStore::Opener open;
  // Returns the holder already locked; destroying it frees the store just as Release does.
  std::unique_ptr<HeldStore> (*hold)(const fs::path& file);
  // Appended to the store's path: the SQLite store's saves land in settings.db-wal.
  const char* savedTo;  // the suffix of the file a save writes
  // GoogleTest finds this by its name and prints the kind's name instead of the struct's raw
  // bytes.
  friend void PrintTo(const StoreKind& kind, std::ostream* out) { *out << kind.name; }
};

// A new kind of store added here runs through every SettingsTest case and every broken file below.
const StoreKind kStoreKinds[] = {
    {"Sqlite", kSqlite, [](const fs::path& file) -> std::unique_ptr<HeldStore> { return std::make_unique<LockedDatabase>(file); },
     "-wal"},
    {"Journal", OpenStore<JournalSettingsStore>,
     [](const fs::path& file) -> std::unique_ptr<HeldStore> { return std::make_unique<LockedJournal>(file); }, ""},
};

struct KindName {
  std::string operator()(const ::testing::TestParamInfo<StoreKind>& info) const { return info.param.name; }
};

// A folder for the store, its log, and what the tests look at.
class StoreFiles {
 protected:
  explicit StoreFiles(SettingsStore::Opener open) : dir(temp.Path()), file(dir / "settings.db"), open_(open) {}

  SettingsStore::Opener Store() const { return open_; }
  bool Sqlite() const { return open_ == kSqlite; }
  // Counts errors alone, so notices such as "saved again" do not disturb the cases that expect
  // none.
  int ErrorLines() const {
    return static_cast<int>(std::count_if(log.Lines().begin(), log.Lines().end(),
                                          [](const Log::Line& line) { return line.level == Log::Level::Error; }));
  }
  // The moved-aside stores themselves, without the journals moved along with them.
  std::vector<fs::path> BrokenStores() const {
    std::vector<fs::path> found;
    for (auto& entry : fs::directory_iterator(dir)) {
      std::string name = entry.path().filename().string();
      if (name.starts_with("settings.db.broken-") && !name.ends_with("-wal") && !name.ends_with("-journal"))
        found.push_back(entry.path());
    }
    // A folder lists its entries in no set order.
    std::sort(found.begin(), found.end());
    return found;
  }
  // Opens the store afresh and returns everything in it.
  std::map<std::string, Settings::Value> Reopen() {
    // A log of its own keeps the case's line counts as they were, and lets this demand complete
    // silence: a notice fails it as much as an error. The case's own session must be closed by
    // now.
    Log quiet;
    Settings store(file, quiet, kWait, Store());
    // The message is built only when the check fails, so front() is not reached on an empty list.
    EXPECT_TRUE(quiet.Lines().empty()) << quiet.Lines().front().text;
    return store.All();
  }

  // Declared before dir and file because the constructor derives them from it, and members are
  // built in the order of declaration.
  tumblor::testing::TempDir temp{"tumblor-settings"};
  fs::path dir, file;
  Log log;

 private:
  SettingsStore::Opener open_;
};

class SettingsTest : public ::testing::TestWithParam<StoreKind>, public StoreFiles {
 protected:
  SettingsTest() : StoreFiles(GetParam().open) {}
  // A fatal assertion cannot stand in a constructor; here its failure also skips the test body.
  void SetUp() override { ASSERT_FALSE(temp.Path().empty()); }
};

// Names come out as Stores/SettingsTest.ValuesAndTheirTypesSurviveAReopen/Journal.
INSTANTIATE_TEST_SUITE_P(Stores, SettingsTest, ::testing::ValuesIn(kStoreKinds), KindName());

// ---- Values ---------------------------------------------------------------------------------

TEST_P(SettingsTest, ValuesAndTheirTypesSurviveAReopen) {
  {
    Settings store(file, log, kWait, Store());
    store.SetInt("zero", 0);
    store.SetInt("min", INT_MIN);
    store.SetInt("max", INT_MAX);
    store.SetString("empty", "");
    store.SetString("digits", "42");  // text that looks like a number stays text
    store.SetString("json", R"({"Coins":12,"Items":[1,2]})");
    store.SetInt("retyped", 7);
    store.SetString("retyped", "seven");
    store.SetInt("gone", 1);
    ASSERT_TRUE(store.Save());
    // The key is on disk by now, so the second save must remove a stored value, not merely drop
    // one that was never written.
    store.DeleteKey("gone");
    ASSERT_TRUE(store.Save());
  }
  std::map<std::string, Settings::Value> expected{{"zero", 0},       {"min", INT_MIN},  {"max", INT_MAX},
                                                  {"empty", ""},     {"digits", "42"},  {"json", R"({"Coins":12,"Items":[1,2]})"},
                                                  {"retyped", "seven"}};
  EXPECT_EQ(Reopen(), expected);
  EXPECT_EQ(ErrorLines(), 0);
}

// A second instance of the game finds the store held by the first: it waits, reads the first's
// values from a copy, runs in memory and never writes over it, not even once the first has
// quit, having saved since.
TEST_P(SettingsTest, ASecondSessionWhileTheFirstRunsNeverWritesOverIt) {
  // Held by pointer so that it can quit in the middle of the test while the second session lives
  // on.
  auto first = std::make_unique<Settings>(file, log, kWait, Store());
  first->SetInt("mine", 1);
  first->SetInt("dropped", 1);
  ASSERT_TRUE(first->Save());
  Log otherLog;
  // The first session never lets go during this wait, so a short one is enough.
  Settings second(file, otherLog, std::chrono::milliseconds(50), Store());
  EXPECT_EQ(second.All(), (std::map<std::string, Settings::Value>{{"mine", 1}, {"dropped", 1}}));
  EXPECT_EQ(otherLog.Lines().size(), 1u);
  second.SetInt("mine", 2);
  EXPECT_FALSE(second.Save());

  first->SetInt("mine", 3);
  first->DeleteKey("dropped");
  ASSERT_TRUE(first->Save());
  first.reset();
  // The store is free now, but it has changed since the second session copied it. Taking over
  // would put back mine as 1 or 2 and revive dropped.
  EXPECT_FALSE(second.Save());
  EXPECT_TRUE(otherLog.Contains("Settings : " + file.string() +
                                " holds data this session could not read at start; the session is not saved"));
  EXPECT_EQ(ErrorLines(), 0);
  EXPECT_EQ(Reopen(), (std::map<std::string, Settings::Value>{{"mine", 3}}));
}

TEST(SettingsValues, AKeyOfTheOtherTypeReadsTheDefault) {
  // Without a file, Save still reports success, as the last line checks.
  Settings store;  // in memory
  store.SetInt("number", 5);
  store.SetString("text", "7");
  EXPECT_TRUE(store.HasKey("number"));
  EXPECT_TRUE(store.HasKey("text"));
  EXPECT_FALSE(store.HasKey("missing"));
  EXPECT_EQ(store.GetInt("number", -1), 5);
  // Nothing is converted in either direction: 5 is not read as "5", nor the text "7" as 7.
  EXPECT_EQ(store.GetString("number", "default"), "default");
  EXPECT_EQ(store.GetString("text", "default"), "7");
  EXPECT_EQ(store.GetInt("text", -1), -1);
  EXPECT_EQ(store.GetInt("missing", 2), 2);
  EXPECT_EQ(store.GetString("missing", "x"), "x");
  EXPECT_TRUE(store.Save());
}

TEST_P(SettingsTest, HostileKeysAndValuesRoundTripExactly) {
  // The two texts with a NUL are given their lengths, since a plain literal would end at it. They
  // share the start "nul", so a store that cut keys there would merge them into one. The texts
  // must stay distinct, as each is also a key.
  const std::vector<std::string> texts{
      "",
      "'",
      "\"",
      "';",
      "x'); DROP TABLE settings; --",
      "\" OR 1=1 --",
      "?1 :key @value $v",
      "%s%n%d",
      "\\0 \\' \\\\",
      "line\nbreak\ttab\r",
      std::string("nul\0inside", 10),
      std::string("nul\0other", 9),
      "\xF0\x9F\x8E\xB2 кубик 数字 ︎e\xCC\x81",
      std::string(100000, 'w'),
  };
  std::map<std::string, Settings::Value> expected;
  {
    Settings store(file, log, kWait, Store());
    for (size_t i = 0; i < texts.size(); ++i) {
      // Each text serves once as a key and once as a value: text i holds text i+1, and the last
      // wraps round to the first.
      store.SetString(texts[i], texts[(i + 1) % texts.size()]);
      expected[texts[i]] = texts[(i + 1) % texts.size()];
    }
    ASSERT_TRUE(store.Save());
  }
  auto reloaded = Reopen();
  EXPECT_EQ(reloaded.size(), texts.size());
  EXPECT_TRUE(reloaded == expected);  // not EXPECT_EQ: printing 100 kB on failure helps nobody
  EXPECT_EQ(ErrorLines(), 0);
}

// ---- Broken and busy files ------------------------------------------------------------------

struct BrokenFile {
  const char* name;
  std::function<void(const fs::path&)> make;
  const char* reason = "";  // what the log line says is wrong
  friend void PrintTo(const BrokenFile& c, std::ostream* out) { *out << c.name; }
};

// A store the SQLite store wrote: the journal store carries such a file over.
void MakeStoreWithManyKeys(const fs::path& file) {
  // Building the file must not add lines to the log the case counts. The session closes on return,
  // which leaves the file free.
  Log log;
  Settings store(file, log, kWait, kSqlite);
  // The values alone take 300 × 200 = 60,000 bytes, so cutting the file in half loses stored rows
  // and not just spare room.
  for (int i = 0; i < 300; ++i) store.SetString("key" + std::to_string(i), std::string(200, 'v'));
  store.Save();
}

const BrokenFile kBrokenFiles[] = {
    {"GarbageBytes",
     [](const fs::path& file) {
       // The fixed seed gives the same garbage on each run.
       std::mt19937 random(7);
       std::string bytes(5000, '\0');
       for (auto& byte : bytes) byte = static_cast<char>(random());
       WriteBytes(file, bytes);
     }},
    {"TextFile", [](const fs::path& file) { WriteBytes(file, "HammerPower=2\n"); }},
    {"AnotherLayout", [](const fs::path& file) { RawDatabase(file).Exec("CREATE TABLE settings(name TEXT, data BLOB)"); },
     "(the table settings has the columns name, data, not key (its primary key) and value)"},
    // The store's table renamed, beside another of some program's: neither may be written over.
    {"RenamedTable",
     [](const fs::path& file) {
       MakeStoreWithManyKeys(file);
       RawDatabase db(file);
       db.Exec("ALTER TABLE settings RENAME TO settings_old");
       db.Exec("CREATE TABLE notes(text)");
     },
     "(no table settings, the file holds notes, settings_old)"},
    // A save would fail on every turn.
    {"ExtraRequiredColumn",
     [](const fs::path& file) {
       // note has no default, so inserting just a key and a value would break its NOT NULL.
       RawDatabase(file).Exec("CREATE TABLE settings(key TEXT PRIMARY KEY NOT NULL, value, note NOT NULL) WITHOUT ROWID");
     },
     "(the table settings has the columns key, value, note, not key (its primary key) and value)"},
    // Saves could not replace a key's row.
    {"KeyNotThePrimaryKey", [](const fs::path& file) { RawDatabase(file).Exec("CREATE TABLE settings(key TEXT, value)"); },
     "(the table settings has the columns key, value, not key (its primary key) and value)"},
    {"TruncatedStore",
     [](const fs::path& file) {
       MakeStoreWithManyKeys(file);
       // The header at the front survives the cut, so the file still begins like a database.
       fs::resize_file(file, fs::file_size(file) / 2);
     }},
};

// The tuple's order, store first and file second, follows the order given to Combine below.
class UnreadableSettingsTest : public ::testing::TestWithParam<std::tuple<StoreKind, BrokenFile>>, public StoreFiles {
 protected:
  UnreadableSettingsTest() : StoreFiles(std::get<0>(GetParam()).open) {}
  const StoreKind& Kind() const { return std::get<0>(GetParam()); }
  const BrokenFile& Broken() const { return std::get<1>(GetParam()); }
};

TEST_P(UnreadableSettingsTest, IsMovedAsideAndTheGameStartsEmpty) {
  Broken().make(file);
  // Read before the store opens the file, to compare with what is moved aside.
  std::string original = ReadBytes(file);
  {
    Settings store(file, log, kWait, Store());
    EXPECT_TRUE(store.All().empty());
    EXPECT_EQ(ErrorLines(), 1);
    // Exactly one line in all, so the reason looked for next can only be in this one.
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_NE(log.Lines()[0].text.find(Broken().reason), std::string::npos) << log.Lines()[0].text;
    auto aside = BrokenStores();
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_TRUE(ReadBytes(aside[0]) == original) << "the broken file was changed";
    // The fresh store in its place works, and saves where any other does.
    store.SetInt("HammerPower", 2);
    EXPECT_TRUE(store.Save());
    // Checked while the store is open, because closing an SQLite store may fold its write-ahead
    // log in and delete it.
    EXPECT_TRUE(fs::exists(file.string() + Kind().savedTo));
  }
  EXPECT_EQ(Reopen(), (std::map<std::string, Settings::Value>{{"HammerPower", 2}}));
}

// Two stores by seven files make 14 cases, with names such as Journal_TextFile.
INSTANTIATE_TEST_SUITE_P(Files, UnreadableSettingsTest,
                         ::testing::Combine(::testing::ValuesIn(kStoreKinds), ::testing::ValuesIn(kBrokenFiles)),
                         [](const auto& info) {
                           return std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param).name;
                         });

TEST_P(SettingsTest, OtherTablesBesideTheStoresOwnAreLeftAlone) {
  if (!Sqlite()) GTEST_SKIP() << "the journal carries the table settings over, and nothing else";
  {
    Settings store(file, log, kWait, Store());
    store.SetInt("HammerPower", 3);
    ASSERT_TRUE(store.Save());
  }
  // The connection is a temporary and closes with the statement, so the reopen meets no lock.
  RawDatabase(file).Exec("CREATE TABLE notes(text); INSERT INTO notes VALUES('kept')");
  EXPECT_EQ(Reopen(), (std::map<std::string, Settings::Value>{{"HammerPower", 3}}));
  EXPECT_TRUE(BrokenStores().empty());
}

TEST_P(SettingsTest, AnEarlierBrokenFileIsNeverOverwritten) {
  for (const char* bytes : {"first garbage", "second garbage", "third garbage"}) {
    // Replaces the fresh store the previous round left behind. The rounds follow at once, so files
    // moved aside moments apart still need different names.
    WriteBytes(file, bytes);
    Settings store(file, log, kWait, Store());
  }
  auto aside = BrokenStores();
  ASSERT_EQ(aside.size(), 3u);
  // Compared as a set, since sorting by name need not give the order in which they were moved.
  std::set<std::string> contents;
  for (auto& path : aside) contents.insert(ReadBytes(path));
  EXPECT_EQ(contents, (std::set<std::string>{"first garbage", "second garbage", "third garbage"}));
  EXPECT_EQ(ErrorLines(), 3);
}

TEST_P(SettingsTest, TheJournalOfABrokenFileGoesAsideWithIt) {
  // An SQLite store killed with a save still in its write-ahead log, whose header then got damaged.
  MakeStoreWithManyKeys(file);
  // This folder's name lacks the broken- prefix, so BrokenStores does not count it.
  fs::path crashed = dir / "crashed";
  fs::create_directory(crashed);
  {
    RawDatabase writer(file);
    // Keeps the update in the write-ahead log, where a checkpoint could otherwise move it into the
    // main file.
    writer.Exec("PRAGMA wal_autocheckpoint=0");
    writer.Exec("UPDATE settings SET value = 'changed' WHERE key = 'key7'");
    // Both files are copied while the writer is open. Closing it would fold in the log and delete
    // it, and there would be no crash to find.
    fs::copy_file(file, crashed / "settings.db");
    fs::copy_file(file.string() + "-wal", crashed / "settings.db-wal");
  }
  fs::remove(file);
  fs::rename(crashed / "settings.db", file);
  fs::rename(crashed / "settings.db-wal", file.string() + "-wal");
  std::string journal = ReadBytes(file.string() + "-wal");
  ASSERT_FALSE(journal.empty());
  // Overwrites the first 12 bytes in place. Opening for output alone would empty the file.
  std::fstream(file, std::ios::in | std::ios::out | std::ios::binary).write("not a header", 12);

  Settings store(file, log, kWait, Store());
  EXPECT_TRUE(store.All().empty());
  EXPECT_EQ(ErrorLines(), 1);
  auto aside = BrokenStores();
  ASSERT_EQ(aside.size(), 1u);
  // The log must arrive byte for byte, not replayed or reset on the way.
  EXPECT_TRUE(ReadBytes(aside[0].string() + "-wal") == journal);
}

TEST_P(SettingsTest, ARowOfAnUnexpectedTypeIsThatKeyAloneReadAsAbsentAndKeptAsText) {
  struct Case {
    const char* name;
    // An SQL literal, pasted into the INSERT below as it stands, so its spelling decides the type
    // stored.
    const char* value;
    const char* logged;
    std::string kept;
  };
  // The integers lie on both sides of the range: 1099511627776 is 2 to the 40th, and -2147483649
  // is one below INT_MIN. The blob is given its length because its first byte is a NUL.
  const Case cases[] = {
      {"Real", "2.5", "a real number", "2.5"},
      {"Blob", "x'00ff'", "a blob", std::string("\0\xff", 2)},
      {"Null", "NULL", "a null", ""},
      {"PastThirtyTwoBits", "1099511627776", "an integer past 32 bits", "1099511627776"},
      {"BelowThirtyTwoBits", "-2147483649", "an integer past 32 bits", "-2147483649"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove(file);
    {
      RawDatabase db(file);
      // The value column has no declared type, so SQLite keeps each literal's own. A TEXT column
      // would turn 2.5 into text and there would be nothing odd to find.
      db.Exec("CREATE TABLE settings(key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID");
      db.Exec("INSERT INTO settings VALUES('coins', 40), ('UserProgress', '{}')");
      db.Exec(("INSERT INTO settings VALUES('RankGlobal', " + std::string(c.value) + ")").c_str());
    }
    Log own;
    std::string aside;
    {
      Settings store(file, own, kWait, Store());
      EXPECT_EQ(store.GetInt("RankGlobal", 7), 7);
      // The two good rows and the copy kept aside.
      ASSERT_EQ(store.All().size(), 3u);
      // The end of the copy's name is not known beforehand, so it is found as the one key that is
      // neither of the others.
      for (const auto& [key, value] : store.All())
        if (key != "coins" && key != "UserProgress") aside = key;
      EXPECT_TRUE(aside.starts_with("RankGlobal.broken-")) << aside;
      ASSERT_EQ(own.Lines().size(), 1u);
      EXPECT_EQ(own.Lines()[0].text,
                "Settings : RankGlobal holds " + std::string(c.logged) + ", read as absent, kept as " + aside);
      EXPECT_TRUE(BrokenStores().empty());
      // The key is usable again at once, and writing it leaves the copy alone.
      store.SetInt("RankGlobal", 8);
      EXPECT_TRUE(store.Save());
    }
    Log again;
    Settings reopened(file, again, kWait, Store());
    EXPECT_EQ(reopened.All(), (std::map<std::string, Settings::Value>{
                                  {"coins", 40}, {"UserProgress", "{}"}, {"RankGlobal", 8}, {aside, c.kept}}));
    EXPECT_TRUE(again.Lines().empty());
  }
}

TEST_P(SettingsTest, ARowKeptAsideIsRemovedWithTheCopySoLaterStartsFindOneCopyAndSayNothing) {
  {
    RawDatabase db(file);
    db.Exec("CREATE TABLE settings(key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID");
    db.Exec("INSERT INTO settings VALUES('coins', 40), ('RankGlobal', 2.5)");
  }
  // Had the first start saved the copy but left the odd row, the second would find 2.5 again, log
  // again and add another copy.
  for (int start = 1; start <= 3; ++start) {
    SCOPED_TRACE("start " + std::to_string(start));
    Log own;
    Settings store(file, own, kWait, Store());
    // Touches a different key, so the removal and the copy must go out with whatever save comes
    // first.
    store.SetInt("coins", 40 + start);  // any save of the session
    ASSERT_TRUE(store.Save());
    EXPECT_EQ(own.Lines().size(), start == 1 ? 1u : 0u);
    EXPECT_FALSE(store.HasKey("RankGlobal"));
    int copies = 0;
    for (const auto& [key, value] : store.All()) copies += key.starts_with("RankGlobal.broken-");
    EXPECT_EQ(copies, 1);
  }
}

// The session is closed on return, so the caller can lock the file straight away.
void MakeStoreHolding(const fs::path& file, SettingsStore::Opener open, int hammers) {
  Log log;
  Settings store(file, log, kWait, open);
  store.SetInt("HammerPower", hammers);
  ASSERT_TRUE(store.Save());
}

TEST_P(SettingsTest, ALockReleasedWithinTheWaitIsWaitedFor) {
  MakeStoreHolding(file, Store(), 5);
  // Taken before the thread starts, so the store opens against a held lock. It is freed after 300
  // ms, well within the 5000 ms wait.
  auto lock = GetParam().hold(file);
  std::thread releaser([&lock] {
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    lock.reset();
  });
  {
    Settings store(file, log, std::chrono::milliseconds(5000), Store());
    // Joined before the checks and before lock goes out of scope, as the thread refers to it.
    releaser.join();
    EXPECT_EQ(ErrorLines(), 0);
    EXPECT_EQ(store.GetInt("HammerPower"), 5);
    store.SetInt("HammerPower", 6);
    EXPECT_TRUE(store.Save());
  }
  EXPECT_EQ(Reopen(), (std::map<std::string, Settings::Value>{{"HammerPower", 6}}));
}

// The store held by another process past the wait: its values are read from a copy, nothing
// is saved while it is held, and once it is free, unchanged since, this session takes it over.
TEST_P(SettingsTest, AStoreLockedPastTheWaitIsReadFromACopyAndTakenOverOnceFree) {
  MakeStoreHolding(file, Store(), 5);
  {
    auto lock = GetParam().hold(file);
    // The lock is released further down on this same thread, so the wait is sure to run out.
    Settings store(file, log, std::chrono::milliseconds(50), Store());
    EXPECT_EQ(ErrorLines(), 1);
    EXPECT_EQ(store.GetInt("HammerPower"), 5) << "the player's progress, read from a copy";
    EXPECT_EQ(store.Trouble(), Settings::SaveTrouble::AnotherCopy);
    EXPECT_TRUE(BrokenStores().empty());
    store.SetInt("HammerPower", 4);
    EXPECT_FALSE(store.Save());
    lock->Release();
    // Nothing is set in between: the 4 refused above is still pending and goes out now.
    EXPECT_TRUE(store.Save());
    EXPECT_EQ(store.Trouble(), Settings::SaveTrouble::None);
    EXPECT_TRUE(log.Contains("Settings : " + file.string() + " is free; this session saves from now on"));
  }
  EXPECT_EQ(Reopen(), (std::map<std::string, Settings::Value>{{"HammerPower", 4}}));
}

TEST_P(SettingsTest, AnEmptyStoreLockedAtStartGetsTheSessionOnceFree) {
  { RawDatabase(file).Exec("CREATE TABLE settings(key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID"); }
  {
    auto lock = GetParam().hold(file);
    Settings store(file, log, std::chrono::milliseconds(50), Store());
    store.SetInt("HammerPower", 2);
    EXPECT_FALSE(store.Save());
    lock.reset();
    // The value refused under the lock and this one must both arrive in the same save.
    store.SetInt("coins", 3);
    EXPECT_TRUE(store.Save());
  }
  EXPECT_EQ(Reopen(), (std::map<std::string, Settings::Value>{{"HammerPower", 2}, {"coins", 3}}));
}

// A full disk, as far as the store's files go: none may grow past its present size.
class NoFileGrows {
 public:
  // The file must exist, so a case has to save once before it makes one of these.
  explicit NoFileGrows(const fs::path& largest) {
    getrlimit(RLIMIT_FSIZE, &old_);
    signal(SIGXFSZ, SIG_IGN);  // a write past the limit then fails instead of ending the process
    rlimit limit = old_;
    // Only the soft limit is lowered; the hard one stays, which lets the destructor raise it again
    // without privileges.
    limit.rlim_cur = fs::file_size(largest);
    setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~NoFileGrows() { setrlimit(RLIMIT_FSIZE, &old_); }
  // A copy would lift the limit as soon as it was destroyed, while the original still counts on
  // it.
  NoFileGrows(const NoFileGrows&) = delete;
  NoFileGrows& operator=(const NoFileGrows&) = delete;

 private:
  rlimit old_{};
};

TEST_P(SettingsTest, AFailedSaveKeepsTheValuesAndTheNextSaveWritesThem) {
  {
    Settings store(file, log, kWait, Store());
    std::vector<Settings::SaveTrouble> told;
    // Records each change reported. The second failed save is no change, so two entries are
    // expected in all: CannotWrite, then None.
    store.SaveTroubleChanged.Add([&](Settings::SaveTrouble trouble) { told.push_back(trouble); });
    store.SetInt("HammerPower", 2);
    ASSERT_TRUE(store.Save());
    {
      NoFileGrows full(file.string() + GetParam().savedTo);
      store.SetInt("HammerPower", 1);
      store.SetString("REWARDTIME", "01/02/24");
      EXPECT_FALSE(store.Save());
      store.SetInt("SettingPower", 3);
      EXPECT_FALSE(store.Save());
      EXPECT_EQ(ErrorLines(), 1) << "one line for a run of failed saves";
      EXPECT_EQ(store.GetInt("HammerPower"), 1);
      // A file size limit fails the write itself (a real full disk: FullDiskTest).
      EXPECT_EQ(store.Trouble(), Settings::SaveTrouble::CannotWrite);
    }
    // The limit is lifted and nothing new is set, so this save has to carry all three values from
    // the failed ones.
    EXPECT_TRUE(store.Save());
    EXPECT_EQ(ErrorLines(), 1);
    EXPECT_TRUE(log.Contains("Settings : saved again"));
    EXPECT_EQ(told, (std::vector<Settings::SaveTrouble>{Settings::SaveTrouble::CannotWrite, Settings::SaveTrouble::None}));
  }
  EXPECT_EQ(Reopen(), (std::map<std::string, Settings::Value>{
                          {"HammerPower", 1}, {"REWARDTIME", "01/02/24"}, {"SettingPower", 3}}));
}

TEST_P(SettingsTest, AFolderRemovedWhileTheGameRunsIsMadeAgainWithTheWholeState) {
  const fs::path inner = dir / "data" / "settings.db";
  fs::create_directories(inner.parent_path());
  {
    Settings store(inner, log, kWait, Store());
    store.SetInt("coins", 5);
    store.SetString("board", "kept");
    ASSERT_TRUE(store.Save());
    // The store's files may still be open, and writes to a deleted file succeed without leaving
    // anything on disk, so a save has to notice that the folder is gone.
    fs::remove_all(dir / "data");
    // Only coins changes, so finding board afterwards shows that the whole state was written, not
    // just the difference.
    store.SetInt("coins", 6);
    EXPECT_TRUE(store.Save());
    EXPECT_TRUE(log.Contains("Settings : " + inner.string() + " was gone; made again with the whole state"));
    // A further save must go to the new file in the ordinary way.
    store.SetInt("coins", 7);
    EXPECT_TRUE(store.Save());
  }
  // Reopen() looks at the fixture's own file, not this inner one. Sharing the log puts this open
  // under the error count below too.
  Settings again(inner, log, kWait, Store());
  EXPECT_EQ(again.All(), (std::map<std::string, Settings::Value>{{"board", "kept"}, {"coins", 7}}));
  EXPECT_EQ(ErrorLines(), 0);
}

TEST_P(SettingsTest, SavesHeldTogetherWriteNothingUntilTheLastReleaseWritesThemAll) {
  {
    Settings store(file, log, kWait, Store());
    {
      SaveTogether outer(store);
      store.SetInt("REWARDCLAIM", 1);
      // A held save reports success though nothing is written yet.
      EXPECT_TRUE(store.Save());
      {
        SaveTogether inner(store);
        store.SetInt("coins", 100);
        EXPECT_TRUE(store.Save());
      }
      EXPECT_TRUE(store.HasUnsaved()) << "an inner release joins the outer one";
    }
    // The outer release did the writing; the test itself calls no further Save.
    EXPECT_FALSE(store.HasUnsaved());
  }
  EXPECT_EQ(Reopen(), (std::map<std::string, Settings::Value>{{"REWARDCLAIM", 1}, {"coins", 100}}));
}

// ---- A kill in the middle of a save ---------------------------------------------------------

constexpr int kGenerationKeys = 200;

std::string GenerationKey(int index) { return "key" + std::to_string(index); }

// Sets every key to the next generation and saves, reporting each finished save, until killed.
[[noreturn]] void SaveGenerationsUntilKilled(const fs::path& file, SettingsStore::Opener open, int report) {
  Log log;
  Settings store(file, log, kWait, open);
  // Carries on from the generation the last round left on disk, so the numbers keep rising from
  // round to round.
  for (int generation = store.GetInt(GenerationKey(0)) + 1;; ++generation) {
    for (int i = 0; i < kGenerationKeys; ++i) store.SetInt(GenerationKey(i), generation);
    // Reported only once Save has returned, so each number the parent receives stands for a
    // finished save. _exit ends the child without running destructors or exit handlers.
    if (!store.Save() || write(report, &generation, sizeof generation) != sizeof generation) _exit(1);
  }
}

TEST_P(SettingsTest, AKillDuringASaveLeavesTheOldOrTheNewValues) {
  // A new seed each run moves the kills about; the trace prints it so that a failing run can be
  // told from others.
  unsigned seed = std::random_device{}();
  SCOPED_TRACE("seed " + std::to_string(seed));
  std::mt19937 random(seed);
  // Each round starts from the file the previous kill left, so damage would carry into later
  // rounds.
  for (int round = 0; round < 8; ++round) {
    std::string fault;
    auto saved = tumblor::testing::KillAfterARandomPause<int>(
        [this](int report) { SaveGenerationsUntilKilled(file, Store(), report); }, random, 20000, fault);
    ASSERT_TRUE(saved) << fault;
    int lastSaved = saved->back();

    // Reopen also requires silence, so what a kill leaves behind must open without a single log
    // line.
    auto values = Reopen();
    ASSERT_EQ(values.size(), static_cast<size_t>(kGenerationKeys));
    int generation = std::get<int>(values[GenerationKey(0)]);
    // The last reported save is durable; the one after it may or may not have committed.
    ASSERT_TRUE(generation == lastSaved || generation == lastSaved + 1) << generation << " after " << lastSaved;
    // All 200 keys must agree. A save cut in half would show as a mix, say some at 41 and the rest
    // at 42.
    for (int i = 0; i < kGenerationKeys; ++i) ASSERT_EQ(values[GenerationKey(i)], Settings::Value(generation)) << i;
  }
}

}  // namespace
