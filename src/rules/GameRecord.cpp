/*
 * Turns a record into base64 text and back, and says why when a text or a record's own fields are
 * not acceptable. ToText writes the fields in one fixed order, and FromText has the Read functions
 * take them in that same order, so a change to one side needs the other. One Reader passes through
 * them all: it holds the place in the bytes and the first fault, and FromText asks for that fault
 * once at the end. The Problem functions return an empty string for a good value and a sentence's
 * tail for a bad one.
 */
#include "rules/GameRecord.h"

#include <limits>

#include "rules/Base64.h"
#include "rules/Board.h"
#include "rules/Numbers.h"

namespace tumblor::rules {

namespace {

// These values are the bytes in the text itself: changing one would make texts already written
// read as other moves.
enum Tag : std::uint8_t { kDropTag = 0, kHammerTag = 1, kSwapTag = 2 };
constexpr int kCellShift = 4;  // a cell byte is x << 4 | y
constexpr int kLargestExponent = 30;
static_assert((std::int32_t{1} << kLargestExponent) == kLargestBrick);
// Both halves of a cell byte hold 0..15, so a board of more than 16 rows or columns would make two
// cells share a byte.
static_assert(Board::kMaxRows <= (1 << kCellShift) && Board::kMaxColumns <= (256 >> kCellShift));
constexpr std::uint64_t kLargestScore = std::numeric_limits<std::int32_t>::max();

std::string Hex(unsigned byte) {
  constexpr char kDigits[] = "0123456789abcdef";
  return std::string("0x") + kDigits[(byte >> 4) & 15] + kDigits[byte & 15];
}

// What the rules can replay, shared by the record's own check and the reader.
std::string ModeProblem(unsigned mode) {
  return mode == 0 ? std::string() : "is " + std::to_string(mode) + ", not a mode this game has (0: merge-drop)";
}
std::string SizeProblem(long size, int most) {
  return size >= 1 && size <= most ? std::string()
                                   : "is " + std::to_string(size) + ", outside 1.." + std::to_string(most);
}
std::string MoveCountProblem(std::uint64_t count) {
  return count <= GameRecord::kMaxMoves
             ? std::string()
             : "is " + std::to_string(count) + ", more than " + std::to_string(GameRecord::kMaxMoves);
}

// -- writing ---------------------------------------------------------------------------------

void PutVarint(std::vector<std::uint8_t>& out, std::uint64_t value) {
  // Seven bits go out at a time, lowest first, with the top bit set on each byte but the last: 300
  // becomes 0xAC 0x02. A value below 0x80 skips the loop, so 0 still takes one byte.
  for (; value >= 0x80; value >>= 7) out.push_back(static_cast<std::uint8_t>(value | 0x80));
  out.push_back(static_cast<std::uint8_t>(value));
}

// Column 3, row 2 gives 0x32. The cell must lie on the board, or its bits would run into the other
// half.
std::uint8_t CellByte(Coords cell) { return static_cast<std::uint8_t>(cell.x << kCellShift | cell.y); }

// -- reading ---------------------------------------------------------------------------------

// A field of the binary, named only when something is wrong with it.
struct Field {
  const char* name;
  long move = -1;  // the move it belongs to, -1 for the record's own fields
  std::string Name() const { return move < 0 ? std::string(name) : "move " + std::to_string(move) + "'s " + name; }
};

// Reads the bytes in order and keeps the first fault: every read after it gives 0, so the
// reading code checks Failed() only where a zero would lead it astray.
class Reader {
 public:
  explicit Reader(const std::vector<std::uint8_t>& bytes) : bytes_(bytes) {}

  bool Failed() const { return !fault_.empty(); }
  const std::string& Fault() const { return fault_; }
  size_t Offset() const { return offset_; }
  // Cannot wrap below zero: offset_ moves on only over bytes that Has has found to be there.
  size_t Left() const { return bytes_.size() - offset_; }

  std::uint8_t U8(const Field& field) { return Has(1, field) ? bytes_[offset_++] : 0; }

  std::uint64_t U64(const Field& field) {
    if (!Has(8, field)) return 0;
    std::uint64_t value = 0;
    // The byte at the lowest offset is the lowest of the value, the order in which ToText writes
    // the seed. Each byte is widened before the shift, as shifts of up to 56 need 64 bits.
    for (int i = 0; i < 8; ++i) value |= std::uint64_t{bytes_[offset_++]} << (8 * i);
    return value;
  }

  // LEB128 of up to 5 bytes (32 bits and a few over, for the caller's range check).
  std::uint64_t Varint(const Field& field) {
    const size_t start = offset_;
    std::uint64_t value = 0;
    for (int shift = 0;; shift += 7) {
      if (!Has(1, field)) return 0;
      const std::uint8_t byte = bytes_[offset_++];
      value |= std::uint64_t{byte & 0x7fu} << shift;
      const bool last = (byte & 0x80) == 0;
      // A last byte of 0 after others only pads the value out: one value, one text.
      if ((last && byte == 0 && shift > 0) || (!last && shift == 28)) {
        Refuse(field, start, "is a varint longer than its value needs");
        return 0;
      }
      if (last) return value;
    }
  }

  void Refuse(const Field& field, size_t at, const std::string& problem) {
    Refuse(field.Name() + " at byte " + std::to_string(at) + " " + problem);
  }
  void Refuse(std::string fault) {
    // Later faults are mostly echoes of the first, since reads after it give zeros, so they must
    // not replace it.
    if (fault_.empty()) fault_ = std::move(fault);
  }

 private:
  // Every read passes through here, directly or once per varint byte. After a fault it answers
  // false without moving on, which is what makes all later reads give 0.
  bool Has(size_t count, const Field& field) {
    if (Failed()) return false;
    if (Left() >= count) return true;
    Refuse("the record ends at byte " + std::to_string(bytes_.size()) + ", inside " + field.Name());
    return false;
  }

  // Only a reference: the bytes must outlive the reader, as FromText's decoded value does.
  const std::vector<std::uint8_t>& bytes_;
  size_t offset_ = 0;
  std::string fault_;
};

// A byte read for `field`, refused with `problem(value)` when that is not empty; 0 once refused.
template <class Problem>
std::uint8_t CheckedU8(Reader& in, const Field& field, Problem problem) {
  // Taken before the read moves on, so that the message names the byte the value came from.
  const size_t at = in.Offset();
  const std::uint8_t value = in.U8(field);
  if (in.Failed()) return 0;
  if (std::string why = problem(value); !why.empty()) {
    in.Refuse(field, at, why);
    return 0;
  }
  return value;
}

void ReadVersion(Reader& in) {
  const std::uint8_t version = in.U8({"the format version"});
  if (in.Failed()) return;
  const std::string reads = " (" + std::to_string(GameRecord::kFormatVersion) + ")";
  if (version > GameRecord::kFormatVersion)
    in.Refuse("format version " + std::to_string(version) + " is newer than this game reads" + reads);
  else if (version == 0)
    in.Refuse("format version 0 is not one this game reads" + reads);
}

void ReadStart(Reader& in, GameRecord& record) {
  record.mode = CheckedU8(in, {"the mode"}, ModeProblem);
  // The sizes have to be read before the moves, whose columns and cells are checked against them.
  record.columns = CheckedU8(in, {"the column count"}, [](long n) { return SizeProblem(n, Board::kMaxColumns); });
  record.rows = CheckedU8(in, {"the row count"}, [](long n) { return SizeProblem(n, Board::kMaxRows); });
  record.seed = in.U64({"the seed"});
  const int exponent = CheckedU8(in, {"the start number's exponent"}, [](int e) {
    return e <= kLargestExponent ? std::string()
                                 : "is " + std::to_string(e) + ", outside 1.." + std::to_string(kLargestExponent) +
                                       " (0: none chosen)";
  });
  // Exponent 0 is kept apart because 1 << 0 would give 1, which is no brick number; exponent 3
  // gives 8.
  record.startNumber = exponent == 0 ? 0 : std::int32_t{1} << exponent;
}

Coords ReadCell(Reader& in, const GameRecord& record, const Field& field) {
  const auto cellOf = [](unsigned byte) {
    return Coords{static_cast<int>(byte >> kCellShift), static_cast<int>(byte & ((1u << kCellShift) - 1))};
  };
  // The check sees the raw byte and decodes it for itself. After a refusal the byte is 0, so the
  // cell returned is (0, 0), which FromText never hands out.
  return cellOf(CheckedU8(in, field, [&](unsigned byte) {
    const Coords cell = cellOf(byte);
    if (cell.x < record.columns && cell.y < record.rows) return std::string();
    return "is " + Hex(byte) + ", (" + std::to_string(cell.x) + ", " + std::to_string(cell.y) + "), outside the " +
           std::to_string(record.columns) + " x " + std::to_string(record.rows) + " board";
  }));
}

Move ReadDrop(Reader& in, const GameRecord& record, long index) {
  const int column = CheckedU8(in, {"column", index}, [&](int c) {
    return c < record.columns ? std::string()
                              : "is " + std::to_string(c) + ", outside the board's " +
                                    std::to_string(record.columns) + " columns";
  });
  const int exponent = CheckedU8(in, {"exponent", index}, [](int e) {
    return e >= 1 && e <= kLargestExponent
               ? std::string()
               : "is " + std::to_string(e) + ", not a brick number's (1.." + std::to_string(kLargestExponent) + ")";
  });
  // The check refuses exponent 0, so a 0 here means the read has failed, and the move is a filler
  // that goes no further than the failed record.
  return Move::Drop(column, exponent == 0 ? 0 : std::int32_t{1} << exponent);
}

Move ReadMove(Reader& in, const GameRecord& record, long index) {
  const size_t at = in.Offset();
  // After a fault the tag reads as 0, a drop, whose own reads then give zeros as well; the first
  // fault stays as it was.
  const std::uint8_t tag = in.U8({"tag", index});
  switch (tag) {
    case kDropTag: return ReadDrop(in, record, index);
    case kHammerTag: return Move::Hammer(ReadCell(in, record, {"cell", index}));
    case kSwapTag: {
      // The first cell is read in a statement of its own because C++ does not fix the order in
      // which a call's arguments are evaluated; two reads inside the call could swap the cells.
      const Coords first = ReadCell(in, record, {"first cell", index});
      return Move::Swap(first, ReadCell(in, record, {"second cell", index}));
    }
  }
  in.Refuse({"tag", index}, at, "is " + Hex(tag) + ", not a drop (0x00), a hammer (0x01) or a swap (0x02)");
  return {};
}

void ReadMoves(Reader& in, GameRecord& record) {
  const size_t at = in.Offset();
  const std::uint64_t count = in.Varint({"the move count"});
  if (in.Failed()) return;
  // Checked before the loop, so that a huge count cannot set the number of moves to be read.
  if (std::string why = MoveCountProblem(count); !why.empty()) return in.Refuse({"the move count"}, at, why);
  // Each move takes 2 bytes at least: a count the bytes cannot hold reserves nothing.
  if (count <= in.Left() / 2) record.moves.reserve(count);
  for (long index = 0; index < static_cast<long>(count) && !in.Failed(); ++index)
    record.moves.push_back(ReadMove(in, record, index));
}

void ReadEnd(Reader& in, GameRecord& record) {
  const size_t at = in.Offset();
  const std::uint64_t score = in.Varint({"the score"});
  if (in.Failed()) return;
  // The varint can carry more than an int32 holds, so the limit is tested on the 64-bit value,
  // before the cast.
  if (score > kLargestScore)
    return in.Refuse({"the score"}, at, "is " + std::to_string(score) + ", more than " + std::to_string(kLargestScore));
  record.score = static_cast<std::int32_t>(score);
  // Only after the score has been read can bytes left over be told from bytes still to come.
  if (in.Left() > 0)
    in.Refuse(std::to_string(in.Left()) + " trailing bytes follow the score, from byte " + std::to_string(in.Offset()));
}

}  // namespace

bool GameRecord::operator==(const GameRecord& other) const {
  return mode == other.mode && columns == other.columns && rows == other.rows && seed == other.seed &&
         startNumber == other.startNumber && moves == other.moves && score == other.score;
}

// Fields are tested in order and the first problem wins. The moves are only counted: whether each
// is allowed depends on the board it meets, which a replay finds out. The score is not looked at
// either.
std::string GameRecord::Fault() const {
  const auto named = [](const char* field, const std::string& problem) {
    return problem.empty() ? problem : std::string("the record's ") + field + " " + problem;
  };
  std::string fault = named("mode", ModeProblem(mode));
  if (fault.empty()) fault = named("column count", SizeProblem(columns, Board::kMaxColumns));
  if (fault.empty()) fault = named("row count", SizeProblem(rows, Board::kMaxRows));
  if (fault.empty() && startNumber != 0 && !IsBrickNumber(startNumber))
    fault = named("start number", "is " + std::to_string(startNumber) + ", not a brick number (0: none chosen)");
  if (fault.empty()) fault = named("move count", MoveCountProblem(moves.size()));
  return fault;
}

std::string GameRecord::ToText() const {
  std::vector<std::uint8_t> out;
  // Room for the largest case: 13 bytes of fixed fields and up to 3 for the move count make 16,
  // each move takes at most 3, and the score at most 5.
  out.reserve(16 + 3 * moves.size() + 5);
  out.push_back(kFormatVersion);
  out.push_back(mode);
  out.push_back(static_cast<std::uint8_t>(columns));
  out.push_back(static_cast<std::uint8_t>(rows));
  for (int i = 0; i < 8; ++i) out.push_back(static_cast<std::uint8_t>(seed >> (8 * i)));
  // A start number of 0 has exponent 0, which is the text's mark for none chosen.
  out.push_back(static_cast<std::uint8_t>(Exponent(startNumber)));
  PutVarint(out, moves.size());
  for (const Move& move : moves) {
    switch (move.kind) {
      case MoveKind::Drop:
        out.insert(out.end(), {kDropTag, static_cast<std::uint8_t>(move.column),
                               static_cast<std::uint8_t>(Exponent(move.number))});
        break;
      case MoveKind::Hammer: out.insert(out.end(), {kHammerTag, CellByte(move.cells[0])}); break;
      case MoveKind::Swap: out.insert(out.end(), {kSwapTag, CellByte(move.cells[0]), CellByte(move.cells[1])}); break;
    }
  }
  // Going through 32 unsigned bits keeps the varint within 5 bytes.
  PutVarint(out, static_cast<std::uint32_t>(score));
  return Base64::Encode(out);
}

std::variant<GameRecord, std::string> GameRecord::FromText(std::string_view text) {
  if (text.size() > kMaxTextLength)
    return "the text is " + std::to_string(text.size()) + " characters long, more than a record's " +
           std::to_string(kMaxTextLength);
  if (text.empty()) return std::string("the text is empty");
  auto decoded = Base64::Decode(text);
  // Decode answers with either the bytes or a sentence saying why there are none; that sentence is
  // passed on as it is.
  if (auto* why = std::get_if<std::string>(&decoded)) return std::move(*why);
  Reader in(std::get<std::vector<std::uint8_t>>(decoded));
  GameRecord record;
  // No check is needed between the steps, since a fault in one turns the reads of the rest into
  // zeros. The half-filled record is then dropped for the fault.
  ReadVersion(in);
  ReadStart(in, record);
  ReadMoves(in, record);
  ReadEnd(in, record);
  if (in.Failed()) return in.Fault();
  return record;
}

}  // namespace tumblor::rules
