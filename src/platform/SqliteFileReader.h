#pragma once
// Reads the settings table out of a database file the SQLite store wrote, without SQLite: the
// browser edition carries a player's store over into its journal once (JournalSettingsStore).
// It reads the main file alone. That is all a browser's copy ever holds: its SQLite kept no
// write-ahead log, and the page copied the files to IndexedDB only between transactions, so a
// rollback journal beside it never held a transaction to undo.
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "platform/SettingsStore.h"

namespace platform {

class SqliteFileReader {
 public:
  static bool Holds(const std::string& bytes);
  // Throws SettingsStore::Failure (a broken file) for a file it cannot read through.
  explicit SqliteFileReader(const std::string& bytes);
  // The rows of the table settings, as the SQLite store would read them.
  SettingsStore::Content Settings() const;

 private:
  struct Column {
    enum class Kind { Null, Integer, Real, Text, Blob } kind = Kind::Null;
    std::int64_t integer = 0;
    double real = 0;
    std::string bytes;
  };
  using Record = std::vector<Column>;

  std::size_t PageStart(std::uint32_t page) const;
  // Every record of the b-tree rooted at `page` (a table's or a table without rowid's).
  void Walk(std::uint32_t page, std::set<std::uint32_t>& seen, std::vector<Record>& records, int depth) const;
  std::string Payload(std::size_t at, std::uint64_t size, bool index, std::size_t pageEnd) const;
  static Record Parse(const std::string& payload);
  std::uint32_t SettingsRoot() const;

  const std::string& bytes_;
  std::uint32_t pageSize_ = 0;
  std::uint32_t usable_ = 0;
  std::uint32_t pages_ = 0;
};

}  // namespace platform
