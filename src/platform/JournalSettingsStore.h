#pragma once
// The browser's settings store: a journal of the game's own, a fraction of SQLite's code.
//
// The file is a header line, then records. Each record is one transaction: its length, a
// checksum, and entries (kind, key, value) of every key the save wrote or removed. A save
// appends one record; a kill in the middle leaves a record whose checksum fails, and a read
// stops at the first such record, so a store holds the old values or the new, never a mix.
// Each checksum covers the one before it, so nothing left beyond a torn tail can pass as a
// record. Once the records appended outgrow the state they started from (or a torn tail or a
// carried-over file lies behind them), the next save writes the whole state to a new file and
// renames it over the old.
// A file that holds an SQLite store (the browser's store before this one) is read once and
// replaced by a journal with the first save (SqliteFileReader). A session holds an exclusive
// lock on the file from its opening to its end.
#include <cstdint>

#include "platform/SettingsStore.h"

namespace platform {

class JournalSettingsStore : public SettingsStore {
 public:
  static constexpr char kHeader[] = "tumblor-store 1\n";
  static constexpr std::uint64_t kAppendedBytes = 16 * 1024;
  enum Kind : std::uint8_t { kAbsent = 0, kInteger = 1, kText = 2 };

  JournalSettingsStore(const std::filesystem::path& file, std::chrono::milliseconds lockWait);

  Content ReadAll() override { return content_; }
  void PrepareForSaves() override {}
  void Write(const std::map<std::string, Value>& values, const std::set<std::string>& keys) override;

  // One record holding `entries` (each already in the entry layout), chained to `previous`:
  // for tests that build a journal byte by byte.
  static std::string Record(const std::string& entries, std::uint32_t previous, std::uint32_t* checksum = nullptr);
  static std::string Entry(Kind kind, const std::string& key, const std::string& value);

 private:
  // An open file, closed with its owner (a store that fails to open keeps no file, nor its lock).
  class Descriptor {
   public:
    Descriptor() = default;
    explicit Descriptor(int fd) : fd_(fd) {}
    Descriptor(Descriptor&& other) noexcept : fd_(other.Release()) {}
    Descriptor& operator=(Descriptor&& other) noexcept;
    ~Descriptor();
    int Get() const { return fd_; }
    int Release();

   private:
    int fd_ = -1;
  };

  void Lock(std::chrono::milliseconds wait);
  std::string ReadFile() const;
  void ReadJournal(const std::string& bytes);
  void Apply(const std::string& payload, std::map<std::string, Unreadable>& unreadable);
  void Append(const std::string& record, std::uint32_t checksum);
  void WriteWhole(const std::map<std::string, Value>& values);

  std::filesystem::path file_;
  Descriptor fd_;
  Content content_;
  std::uint64_t end_ = 0;          // where the last whole record ends
  std::uint32_t chain_ = 0;        // that record's checksum
  std::uint64_t wholeBytes_ = 0;   // the file's size as last written whole
  bool writeWhole_ = true;         // the next save writes the whole state to a new file
  bool carriedOver_ = false;       // the file holds an SQLite store
};

}  // namespace platform
