/*
 * Decodes the bytes of an SQLite database into settings content without calling the SQLite
 * library. The constructor checks the file header and derives the page geometry that later steps
 * rely on. Reading then walks two b-trees: the schema at page 1, to find the root of the settings
 * table, and that table itself. Each cell's bytes are gathered, overflow pages included, and split
 * into typed columns. Whatever does not fit the format or the expected layout throws a Failure
 * marked as a broken file, so no partial content is returned.
 */
#include "platform/SqliteFileReader.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstdio>
#include <cstring>

namespace platform {

namespace {

constexpr char kMagic[] = "SQLite format 3";  // with its NUL: 16 bytes
// The file header sits at the front of page 1, so that page's b-tree header starts this much
// later.
constexpr std::size_t kHeaderBytes = 100;
// SQLite's own b-trees stay far shallower; a deeper one is a crafted file, not a store.
constexpr int kDeepestTree = 40;

[[noreturn]] void Unreadable(const std::string& why) {
  throw SettingsStore::Failure("an SQLite file that cannot be carried over: " + why, true);
}

// Said as the SQLite store says it.
[[noreturn]] void NotTheStoresLayout(const std::string& why) { throw SettingsStore::Failure(why, true); }

std::string Lower(std::string text) {
  // tolower is undefined for negative values, which a plain char can hold for non-ASCII bytes,
  // hence the cast.
  for (auto& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

std::string Join(const std::vector<std::string>& names) {
  std::string list;
  for (const auto& name : names) list += (list.empty() ? "" : ", ") + name;
  return list;
}

// The column names of a CREATE TABLE statement, and whether `key` is its primary key.
std::vector<std::string> ColumnNames(const std::string& sql, bool& keyIsPrimary) {
  // Lower-casing the whole statement makes both the column names and the search for "primary key"
  // independent of case.
  const std::string lower = Lower(sql);
  std::size_t open = lower.find('('), close = lower.rfind(')');
  std::vector<std::string> names;
  keyIsPrimary = false;
  if (open == std::string::npos || close == std::string::npos || close < open) return names;
  int depth = 0;
  std::string part;
  // Takes the first word of the collected definition as the column's name, without its quotes:
  // "key" TEXT PRIMARY KEY gives key and sets keyIsPrimary. A blank part adds no name.
  auto take = [&] {
    std::size_t first = part.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return;
    std::size_t last = part.find_first_of(" \t\r\n", first);
    std::string name = part.substr(first, last == std::string::npos ? std::string::npos : last - first);
    name.erase(std::remove_if(name.begin(), name.end(), [](char c) { return c == '"' || c == '`' || c == '[' || c == ']'; }),
               name.end());
    if (name == "key" && part.find("primary key") != std::string::npos) keyIsPrimary = true;
    names.push_back(name);
    part.clear();
  };
  for (std::size_t i = open + 1; i < close; ++i) {
    char c = lower[i];
    if (c == '(') ++depth;
    if (c == ')') --depth;
    // A comma inside nested parentheses, as in decimal(10,2), belongs to the definition and does
    // not end it.
    if (c == ',' && depth == 0) {
      take();
      continue;
    }
    part += c;
  }
  take();
  return names;
}

// A big-endian number of `width` bytes at `offset`.
std::uint32_t Number(const std::string& bytes, std::size_t offset, int width) {
  if (offset + static_cast<std::size_t>(width) > bytes.size()) Unreadable("a field past its end");
  std::uint32_t value = 0;
  for (int i = 0; i < width; ++i) value = value << 8 | static_cast<unsigned char>(bytes[offset + i]);
  return value;
}

// Reads seven bits a byte, high bit meaning that more follow; a ninth byte gives all eight, which
// makes 64. The bytes 0x81 0x00 give 1 << 7 | 0 = 128. `at` is left just past the number.
std::uint64_t Varint(const std::string& bytes, std::size_t& at) {
  std::uint64_t value = 0;
  for (int i = 0; i < 9; ++i) {
    std::uint32_t byte = Number(bytes, at++, 1);
    if (i == 8) return value << 8 | byte;
    value = value << 7 | (byte & 0x7f);
    if (!(byte & 0x80)) return value;
  }
  return value;
}

// A real as SQLite writes it out as text: 2.5, 2.0, 1e+20.
std::string RealText(double value) {
  char text[40];
  std::snprintf(text, sizeof text, "%.15g", value);
  std::string out = text;
  // %.15g prints 2.0 as "2", so the suffix keeps it recognisable as a real; the 'n' in the set
  // exempts inf and nan.
  if (out.find_first_of(".eEn") == std::string::npos) out += ".0";
  return out;
}

}  // namespace

bool SqliteFileReader::Holds(const std::string& bytes) {
  return bytes.size() >= sizeof kMagic && std::memcmp(bytes.data(), kMagic, sizeof kMagic) == 0;
}

SqliteFileReader::SqliteFileReader(const std::string& bytes) : bytes_(bytes) {
  if (!Holds(bytes) || bytes.size() < kHeaderBytes) Unreadable("no database header");
  pageSize_ = Number(bytes_, 16, 2);
  // 65536 does not fit the two-byte field, so the format stores it as 1.
  if (pageSize_ == 1) pageSize_ = 65536;
  if (pageSize_ < 512 || (pageSize_ & (pageSize_ - 1)) != 0) Unreadable("a page size of " + std::to_string(pageSize_));
  // Byte 20 counts the bytes reserved at the end of every page, which hold no b-tree content. The
  // minimum of 480 also keeps the unsigned subtractions in Payload from wrapping.
  usable_ = pageSize_ - static_cast<unsigned char>(bytes[20]);
  if (usable_ < 480) Unreadable("too few usable bytes a page");
  // 1 means UTF-8 and 0 an encoding not yet set; the higher values are the UTF-16 ones.
  if (Number(bytes_, 56, 4) > 1) Unreadable("text not in UTF-8");
  // Division drops an incomplete last page, so a link to it is refused by PageStart and every
  // accepted page lies wholly inside the bytes.
  pages_ = static_cast<std::uint32_t>(bytes.size() / pageSize_);
}

std::size_t SqliteFileReader::PageStart(std::uint32_t page) const {
  if (page == 0 || page > pages_) Unreadable("a link to page " + std::to_string(page) + " of " + std::to_string(pages_));
  return static_cast<std::size_t>(page - 1) * pageSize_;
}

// Returns a cell's whole payload. A payload over `most` keeps only `local` bytes in the cell,
// followed by the number of its first overflow page.
std::string SqliteFileReader::Payload(std::size_t at, std::uint64_t size, bool index, std::size_t pageEnd) const {
  const std::uint64_t u = usable_;
  const std::uint64_t most = index ? (u - 12) * 64 / 255 - 23 : u - 35, least = (u - 12) * 32 / 255 - 23;
  std::uint64_t local = size;
  if (size > most) {
    // The split aims to fill the last overflow page. With 4096 usable bytes in a table, most is
    // 4061 and least 489; a size of 5000 gives k = 489 + 4511 % 4092 = 908, and the other 4092
    // bytes fill one overflow page exactly.
    std::uint64_t k = least + (size - least) % (u - 4);
    local = k <= most ? k : least;
  }
  if (at + local > pageEnd) Unreadable("a cell past its page");
  std::string payload = bytes_.substr(at, local);
  if (local == size) return payload;
  std::uint32_t next = Number(bytes_, at + local, 4);
  for (std::uint32_t hops = 0; payload.size() < size; ++hops) {
    // No chain can be longer than the file has pages, so a longer one must repeat itself.
    if (hops > pages_) Unreadable("overflow pages in a loop");
    std::size_t start = PageStart(next);
    std::size_t take = static_cast<std::size_t>(std::min<std::uint64_t>(u - 4, size - payload.size()));
    payload += bytes_.substr(start + 4, take);
    // Each overflow page opens with the number of the next. The last page's link is read too but
    // never followed, as the payload is then complete.
    next = Number(bytes_, start, 4);
  }
  return payload;
}

// Appends the tree's records in key order: each left child before its cell, the rightmost child
// last. `seen` is shared by the whole recursion, so a page reached twice, by a loop or by two
// parents, is refused.
void SqliteFileReader::Walk(std::uint32_t page, std::set<std::uint32_t>& seen, std::vector<Record>& records, int depth) const {
  if (!seen.insert(page).second) Unreadable("page " + std::to_string(page) + " linked twice");
  if (depth > kDeepestTree) Unreadable("a b-tree deeper than " + std::to_string(kDeepestTree));
  const std::size_t start = PageStart(page), end = start + usable_;
  const std::size_t header = start + (page == 1 ? kHeaderBytes : 0);
  const std::uint32_t kind = Number(bytes_, header, 1);
  // Kinds 2 and 5 are the inner pages of an index and a table, 10 and 13 their leaves. Inner index
  // cells carry records of their own, so they are read as well.
  const bool interior = kind == 2 || kind == 5, index = kind == 2 || kind == 10;
  if (kind != 2 && kind != 5 && kind != 10 && kind != 13) Unreadable("page " + std::to_string(page) + " of no b-tree kind");
  const std::uint32_t cells = Number(bytes_, header + 3, 2);
  // An inner page's header is four bytes longer, for its rightmost child's number. Cell offsets
  // count from the page's start, even on page 1.
  const std::size_t pointers = header + (interior ? 12 : 8);
  for (std::uint32_t cell = 0; cell < cells; ++cell) {
    std::size_t at = start + Number(bytes_, pointers + 2 * cell, 2);
    if (at >= end) Unreadable("a cell past its page");
    if (interior) {
      Walk(Number(bytes_, at, 4), seen, records, depth + 1);
      at += 4;
    }
    if (kind == 5) continue;  // a table's inner cells hold row numbers alone
    std::uint64_t size = Varint(bytes_, at);
    // The value is unused, but reading it moves `at` on to the payload.
    if (kind == 13) Varint(bytes_, at);  // the row number
    records.push_back(Parse(Payload(at, size, index, end)));
  }
  if (interior) Walk(Number(bytes_, header + 8, 4), seen, records, depth + 1);
}

// A record is a header of column types followed by their values. `at` moves through the header,
// whose size includes its own varint, while `body` moves through the values in step.
SqliteFileReader::Record SqliteFileReader::Parse(const std::string& payload) {
  std::size_t at = 0;
  const std::uint64_t headerSize = Varint(payload, at);
  std::size_t body = static_cast<std::size_t>(headerSize);
  if (headerSize > payload.size()) Unreadable("a record past its cell");
  Record record;
  while (at < headerSize) {
    const std::uint64_t type = Varint(payload, at);
    Column column;
    std::uint64_t width = 0;
    if (type >= 1 && type <= 6) {
      static constexpr int kWidths[] = {1, 2, 3, 4, 6, 8};
      width = static_cast<std::uint64_t>(kWidths[type - 1]);
      column.kind = Column::Kind::Integer;
    } else if (type == 7) {
      width = 8;
      column.kind = Column::Kind::Real;
    } else if (type == 8 || type == 9) {
      // These two types are the constants 0 and 1 and take no bytes in the body.
      column.kind = Column::Kind::Integer;
      column.integer = type == 9;
    } else if (type >= 12) {
      // Even types are blobs and odd ones text, with the length in the type: 23 is text of (23 -
      // 12) / 2 = 5 bytes.
      width = (type - 12) / 2;
      column.kind = type % 2 ? Column::Kind::Text : Column::Kind::Blob;
    } else if (type != 0) {
      Unreadable("a column of type " + std::to_string(type));
    }
    if (body + width > payload.size()) Unreadable("a column past its record");
    if (column.kind == Column::Kind::Integer && width > 0) {
      std::uint64_t bits = 0;
      for (std::uint64_t i = 0; i < width; ++i) bits = bits << 8 | static_cast<unsigned char>(payload[body + i]);
      // One byte 0xFE reads as 254; its top bit is set, so the bits above are filled and it
      // becomes -2. Eight bytes need no filling, and a shift by 64 would be undefined.
      if (width < 8 && (bits >> (8 * width - 1)) & 1) bits |= ~std::uint64_t{0} << (8 * width);  // sign-extended
      column.integer = static_cast<std::int64_t>(bits);
    } else if (column.kind == Column::Kind::Real) {
      std::uint64_t bits = 0;
      for (int i = 0; i < 8; ++i) bits = bits << 8 | static_cast<unsigned char>(payload[body + i]);
      std::memcpy(&column.real, &bits, sizeof bits);
    } else {
      column.bytes = payload.substr(body, width);
    }
    body += width;
    record.push_back(std::move(column));
  }
  return record;
}

// The root page of the table settings, once its layout is known to be the store's own.
std::uint32_t SqliteFileReader::SettingsRoot() const {
  // The schema is itself a table rooted at page 1, with the columns type, name, table name, root
  // page and SQL text.
  std::vector<Record> schema;
  std::set<std::uint32_t> seen;
  Walk(1, seen, schema, 0);
  std::vector<std::string> tables;
  for (const Record& row : schema) {
    if (row.size() != 5) Unreadable("a schema row of " + std::to_string(row.size()) + " columns");
    // Indexes, views and triggers are passed over, as are SQLite's internal tables, so they do not
    // appear in the error's list either.
    if (row[0].bytes != "table" || row[1].bytes.starts_with("sqlite_")) continue;
    tables.push_back(row[1].bytes);
    if (row[1].bytes != "settings") continue;
    bool keyIsPrimary = false;
    std::vector<std::string> columns = ColumnNames(row[4].bytes, keyIsPrimary);
    if (columns != std::vector<std::string>{"key", "value"} || !keyIsPrimary)
      NotTheStoresLayout("the table settings has the columns " + Join(columns) + ", not key (its primary key) and value");
    return static_cast<std::uint32_t>(row[3].integer);
  }
  // Sorted so that the message does not depend on the order of the schema's rows.
  std::sort(tables.begin(), tables.end());
  NotTheStoresLayout("no table settings, the file holds " + Join(tables));
}

SettingsStore::Content SqliteFileReader::Settings() const {
  std::vector<Record> rows;
  // A fresh set, because the schema walk kept its own.
  std::set<std::uint32_t> seen;
  Walk(SettingsRoot(), seen, rows, 0);
  SettingsStore::Content content;
  for (Record& row : rows) {
    if (row.size() != 2) Unreadable("a row of " + std::to_string(row.size()) + " columns");
    std::string key = row[0].kind == Column::Kind::Integer ? std::to_string(row[0].integer) : std::move(row[0].bytes);
    Column& value = row[1];
    switch (value.kind) {
      case Column::Kind::Integer:
        // A settings value is an int: 2147483648 goes to the unreadable rows with its digits as
        // text rather than being cut down.
        if (value.integer >= INT_MIN && value.integer <= INT_MAX)
          content.values.emplace(std::move(key), static_cast<int>(value.integer));
        else
          content.unreadable.push_back({std::move(key), "an integer past 32 bits", std::to_string(value.integer)});
        break;
      case Column::Kind::Text: content.values.emplace(std::move(key), std::move(value.bytes)); break;
      case Column::Kind::Real: content.unreadable.push_back({std::move(key), "a real number", RealText(value.real)}); break;
      case Column::Kind::Blob: content.unreadable.push_back({std::move(key), "a blob", std::move(value.bytes)}); break;
      case Column::Kind::Null: content.unreadable.push_back({std::move(key), "a null", ""}); break;
    }
  }
  return content;
}

}  // namespace platform
