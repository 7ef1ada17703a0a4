/*
 * Keeps settings in an append-only journal: a header, then records of length, checksum and
 * entries, the first record holding the whole state and later ones only changed keys. Opening
 * locks the file, then replays the records in order, or takes the content over from an SQLite
 * file. A save appends one record at end_, or writes a fresh file and renames it into place when
 * the tail is damaged or has grown too long. Each checksum continues from the one before (chain_),
 * so a record counts only after exactly the payloads it was written behind.
 */
#include "platform/JournalSettingsStore.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <thread>

#include "platform/SqliteFileReader.h"

namespace platform {

namespace {

// The array's closing zero is not part of the file.
constexpr std::size_t kHeaderBytes = sizeof JournalSettingsStore::kHeader - 1;
constexpr std::size_t kRecordHead = 8;  // length and checksum

constexpr std::array<std::uint32_t, 256> kCrcTable = [] {
  std::array<std::uint32_t, 256> table{};
  for (std::uint32_t n = 0; n < 256; ++n) {
    std::uint32_t c = n;
    // Bitwise CRC-32 with the low bit first; the table, built at compile time, holds the result
    // for each byte value.
    for (int k = 0; k < 8; ++k) c = c & 1 ? 0xedb88320u ^ (c >> 1) : c >> 1;
    table[n] = c;
  }
  return table;
}();

// CRC-32, continuing from `previous`.
std::uint32_t Crc(std::uint32_t previous, const std::string& bytes) {
  // Undoes the inversion of the previous return, so a sum carried on over a second text equals the
  // sum over both joined.
  std::uint32_t c = ~previous;
  for (unsigned char byte : bytes) c = kCrcTable[(c ^ byte) & 0xff] ^ (c >> 8);
  return ~c;
}

void PutNumber(std::string& out, std::uint32_t value) {
  // Lowest byte first on any machine: 258 becomes 02 01 00 00.
  for (int i = 0; i < 4; ++i) out += static_cast<char>(value >> (8 * i) & 0xff);
}

std::uint32_t GetNumber(const std::string& bytes, std::size_t at) {
  std::uint32_t value = 0;
  // Without the unsigned cast a byte of 0x80 or more could be sign-extended and overwrite the
  // higher bits. The caller makes sure that four bytes are there.
  for (int i = 3; i >= 0; --i) value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
  return value;
}

[[noreturn]] void FailWithErrno(const std::string& what) {
  // Copied first, because building the message may change errno. The last two arguments of Failure
  // single out a full disk or quota and a lock held elsewhere.
  const int error = errno;
  throw SettingsStore::Failure(what + ": " + std::strerror(error), false, error == ENOSPC || error == EDQUOT,
                               error == EWOULDBLOCK);
}

void WriteAt(int fd, const std::string& bytes, std::uint64_t offset) {
  // pwrite may take only part of the bytes, so each turn goes on from what is done; an interrupted
  // call is repeated.
  for (std::size_t done = 0; done < bytes.size();) {
    ssize_t written = pwrite(fd, bytes.data() + done, bytes.size() - done, static_cast<off_t>(offset + done));
    if (written < 0) {
      if (errno == EINTR) continue;
      FailWithErrno("cannot write the store");
    }
    done += static_cast<std::size_t>(written);
  }
}

std::string EncodedValue(const SettingsStore::Value& value) {
  if (auto* number = std::get_if<int>(&value)) {
    std::string bytes;
    PutNumber(bytes, static_cast<std::uint32_t>(*number));
    return bytes;
  }
  return std::get<std::string>(value);
}

}  // namespace

JournalSettingsStore::Descriptor& JournalSettingsStore::Descriptor::operator=(Descriptor&& other) noexcept {
  if (this != &other) {
    // The previous descriptor moves to a local that closes it at the end of this block, and a lock
    // held through it goes too.
    Descriptor old(Release());
    fd_ = other.Release();
  }
  return *this;
}

JournalSettingsStore::Descriptor::~Descriptor() {
  if (fd_ >= 0) close(fd_);
}

int JournalSettingsStore::Descriptor::Release() {
  int fd = fd_;
  fd_ = -1;
  return fd;
}

namespace {

int OpenForWriting(const std::filesystem::path& file, int flags = 0) {
  int fd = open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | flags, 0644);
  if (fd < 0) FailWithErrno("cannot open " + file.string());
  return fd;
}

}  // namespace

JournalSettingsStore::JournalSettingsStore(const std::filesystem::path& file, std::chrono::milliseconds lockWait)
    : file_(file), fd_(OpenForWriting(file)) {
  // Before reading, since Lock may replace fd_ with the file that now bears the name.
  Lock(lockWait);
  const std::string bytes = ReadFile();
  if (bytes.empty()) return;  // a new store: its first save writes it whole
  if (SqliteFileReader::Holds(bytes)) {
    content_ = SqliteFileReader(bytes).Settings();
    carriedOver_ = true;
    return;
  }
  // A file shorter than the header compares unequal too, so it is refused and left as it is.
  if (bytes.compare(0, kHeaderBytes, kHeader) != 0) throw Failure("not a settings store", true);
  ReadJournal(bytes);
}

// Another session's lock is waited for. A session that wrote its store whole renamed a new
// file over the one this one opened: the lock then belongs to the new file.
void JournalSettingsStore::Lock(std::chrono::milliseconds wait) {
  // One deadline covers all turns, reopened files included. A wait of zero gives up at the first
  // refusal.
  const auto deadline = std::chrono::steady_clock::now() + wait;
  for (;;) {
    if (flock(fd_.Get(), LOCK_EX | LOCK_NB) != 0) {
      if (errno != EWOULDBLOCK && errno != EINTR) return;  // no locks here (the browser: one tab plays)
      if (std::chrono::steady_clock::now() >= deadline) FailWithErrno("the store is held by another session");
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
      continue;
    }
    // Device and inode together identify a file. If they differ, the lock is on a file that has
    // lost its name, so the named one is opened and locked in turn.
    struct stat held {}, named {};
    if (fstat(fd_.Get(), &held) == 0 && stat(file_.c_str(), &named) == 0 && held.st_ino == named.st_ino &&
        held.st_dev == named.st_dev)
      return;
    fd_ = Descriptor(OpenForWriting(file_));
  }
}

std::string JournalSettingsStore::ReadFile() const {
  std::string bytes;
  char buffer[64 * 1024];
  for (off_t offset = 0;;) {
    ssize_t got = pread(fd_.Get(), buffer, sizeof buffer, offset);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) FailWithErrno("cannot read " + file_.string());
    if (got == 0) return bytes;
    bytes.append(buffer, static_cast<std::size_t>(got));
    offset += got;
  }
}

void JournalSettingsStore::ReadJournal(const std::string& bytes) {
  std::map<std::string, Unreadable> unreadable;
  std::size_t at = kHeaderBytes;
  std::uint32_t chain = 0;
  while (at + kRecordHead <= bytes.size()) {
    // In 64 bits, so that a garbage length near 4294967295 cannot wrap the sum below and pass as
    // fitting.
    const std::uint64_t size = GetNumber(bytes, at);
    if (at + kRecordHead + size > bytes.size()) break;
    const std::string payload = bytes.substr(at + kRecordHead, size);
    const std::uint32_t checksum = GetNumber(bytes, at + 4);
    if (Crc(chain, payload) != checksum) break;  // torn: what follows was never a save
    Apply(payload, unreadable);
    chain = checksum;
    at += kRecordHead + size;
    // Set once, after the first record: Write compares later growth with this size.
    if (wholeBytes_ == 0) wholeBytes_ = at;
  }
  for (auto& [key, row] : unreadable) content_.unreadable.push_back(std::move(row));
  end_ = at;
  chain_ = chain;
  // Leftover bytes after the last good record, or no good record at all, make the next save
  // replace the file instead of appending.
  writeWhole_ = at != bytes.size() || wholeBytes_ == 0;
}

void JournalSettingsStore::Apply(const std::string& payload, std::map<std::string, Unreadable>& unreadable) {
  std::size_t at = 0;
  const auto Field = [&](std::size_t size) {
    // The checksum has already matched here, so a bad length is no torn write and fails the load
    // instead of ending it quietly.
    if (at + size > payload.size()) throw Failure("a record whose entries run past its end", true);
    std::string field = payload.substr(at, size);
    at += size;
    return field;
  };
  const auto Sized = [&] {
    const std::string size = Field(4);
    return Field(GetNumber(size, 0));
  };
  while (at < payload.size()) {
    const auto kind = static_cast<unsigned char>(Field(1)[0]);
    std::string key = Sized(), value = Sized();
    // The latest entry for a key wins: whatever an earlier one left, readable or not, goes first,
    // and for kAbsent nothing replaces it.
    content_.values.erase(key);
    unreadable.erase(key);
    if (kind == kAbsent) continue;
    if (kind == kText) {
      content_.values.emplace(std::move(key), std::move(value));
    } else if (kind == kInteger && value.size() == 4) {
      content_.values.emplace(std::move(key), static_cast<int>(GetNumber(value, 0)));
    } else {
      // An unknown kind or an integer of the wrong length does not stop the load; its bytes are
      // set aside under its key with a description.
      const std::string what = kind == kInteger ? "an integer of " + std::to_string(value.size()) + " bytes"
                                                : "a value of kind " + std::to_string(kind);
      unreadable[key] = {key, what, std::move(value)};
    }
  }
}

std::string JournalSettingsStore::Entry(Kind kind, const std::string& key, const std::string& value) {
  // Must match what Apply reads: kind, key length, key, value length, value. The integer 5 under
  // "ab" takes 1 + 4 + 2 + 4 + 4 = 15 bytes.
  std::string entry(1, static_cast<char>(kind));
  PutNumber(entry, static_cast<std::uint32_t>(key.size()));
  entry += key;
  PutNumber(entry, static_cast<std::uint32_t>(value.size()));
  return entry + value;
}

std::string JournalSettingsStore::Record(const std::string& entries, std::uint32_t previous, std::uint32_t* checksum) {
  // Covers the entries but not the length; the caller needs the sum as `previous` for the next
  // record.
  const std::uint32_t sum = Crc(previous, entries);
  if (checksum) *checksum = sum;
  std::string record;
  PutNumber(record, static_cast<std::uint32_t>(entries.size()));
  PutNumber(record, sum);
  return record + entries;
}

void JournalSettingsStore::Write(const std::map<std::string, Value>& values, const std::set<std::string>& keys) {
  // Appending goes on until the tail outgrows both kAppendedBytes and the whole part: with a whole
  // part of 300,000 bytes and a smaller kAppendedBytes, the file is rewritten once past 600,000.
  if (writeWhole_ || end_ - wholeBytes_ > std::max(kAppendedBytes, wholeBytes_)) {
    WriteWhole(values);
    return;
  }
  std::string entries;
  for (const auto& key : keys) {
    auto found = values.find(key);
    // A changed key without a value was removed; it needs an entry of its own, or replay would
    // bring the old value back.
    if (found == values.end())
      entries += Entry(kAbsent, key, "");
    else
      entries += Entry(std::holds_alternative<int>(found->second) ? kInteger : kText, key, EncodedValue(found->second));
  }
  std::uint32_t checksum = 0;
  const std::string record = Record(entries, chain_, &checksum);
  Append(record, checksum);
}

void JournalSettingsStore::Append(const std::string& record, std::uint32_t checksum) {
  try {
    WriteAt(fd_.Get(), record, end_);
  } catch (const Failure&) {
    // What part of the record reached the file fails its checksum; cut it off where possible.
    [[maybe_unused]] int ignored = ftruncate(fd_.Get(), static_cast<off_t>(end_));
    throw;
  }
  // Moved on only after a complete write, so a save after a failed one starts at the same place
  // with the same chain.
  end_ += record.size();
  chain_ = checksum;
}

// The whole state in a new file, made durable before it is renamed over the old one: a kill at
// any moment leaves one or the other.
void JournalSettingsStore::WriteWhole(const std::map<std::string, Value>& values) {
  std::string entries;
  for (const auto& [key, value] : values)
    entries += Entry(std::holds_alternative<int>(value) ? kInteger : kText, key, EncodedValue(value));
  std::uint32_t checksum = 0;
  // The chain restarts at 0, as ReadJournal expects for the first record.
  const std::string bytes = kHeader + Record(entries, 0, &checksum);
  const std::filesystem::path fresh = file_.string() + ".new";
  // O_TRUNC drops what an interrupted attempt may have left under this name.
  Descriptor fd(OpenForWriting(fresh, O_TRUNC));
  // Locked before it takes the store's name, so no other session reads it unlocked; nobody
  // else opens this name, so the lock is free (or there are no locks, as in the browser).
  [[maybe_unused]] int locked = flock(fd.Get(), LOCK_EX | LOCK_NB);
  try {
    WriteAt(fd.Get(), bytes, 0);
    if (fsync(fd.Get()) != 0) FailWithErrno("cannot write " + fresh.string());
    if (rename(fresh.c_str(), file_.c_str()) != 0) FailWithErrno("cannot replace " + file_.string());
  } catch (const Failure&) {
    // fd_, end_ and chain_ are still untouched, so the session keeps its old file and that file's
    // lock.
    unlink(fresh.c_str());
    throw;
  }
  // Closes the old file; the new one is already open under the store's name, and later saves
  // append to it.
  fd_ = std::move(fd);
  end_ = wholeBytes_ = bytes.size();
  chain_ = checksum;
  writeWhole_ = false;
  if (carriedOver_) {
    // The SQLite store's own side files go with it.
    std::error_code ignored;
    // Only after the rename: until then the SQLite file is still the store and may need them.
    for (const char* suffix : {"-wal", "-journal", "-shm"}) std::filesystem::remove(file_.string() + suffix, ignored);
    carriedOver_ = false;
  }
}

}  // namespace platform
