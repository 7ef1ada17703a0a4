#pragma once
// The record of one game: where it started (mode, board size, seed, start number) and every
// move in order, with the score the moves reached. Replayed by the rules, it gives the game
// again exactly; a server verifies a score by replaying it.
//
// Text form: base64 (standard alphabet, padded) of a small binary, little-endian:
//   u8  format version (kFormatVersion)
//   u8  mode (0: the merge-drop mode)
//   u8  columns, u8 rows
//   u64 seed
//   u8  start number's exponent (0: none chosen)
//   varint move count
//   moves: drop   0x00, u8 column, u8 exponent of the number dropped
//          hammer 0x01, u8 cell
//          swap   0x02, u8 cell, u8 cell            (a cell byte is x << 4 | y)
//   varint score
// Nothing may follow. A text longer than kMaxTextLength is refused before it is decoded.
// Read strictly, so that a record has one text: base64 without a stray bit, varints in as few
// bytes as their values need (of 32 bits at most), sizes and numbers in the rules' ranges.
// A record's numbers are brick numbers, written as their exponents: ToText is for records the
// rules made (GameRules::Record), whose numbers all are.
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "rules/Move.h"

namespace tumblor::rules {

struct GameRecord {
  static constexpr std::uint8_t kFormatVersion = 1;
  static constexpr size_t kMaxMoves = 20000;
  static constexpr size_t kMaxTextLength = 4 * ((16 + 4 + 3 * kMaxMoves + 5 + 2) / 3);

  std::uint8_t mode = 0;
  int columns = 5;
  int rows = 7;
  std::uint64_t seed = 0;
  std::int32_t startNumber = 0;  // 0: the first brick is the seed's
  std::vector<Move> moves;
  std::int32_t score = 0;  // what the moves scored, as the player's game counted it

  bool operator==(const GameRecord& other) const;

  // Why the rules cannot replay the record as it stands (an unknown mode, a board size or a
  // start number out of range, too many moves), empty when they can. FromText refuses all of
  // these, naming the byte.
  std::string Fault() const;

  std::string ToText() const;
  // The record, or why the text is not one (a sentence naming what is wrong and where).
  static std::variant<GameRecord, std::string> FromText(std::string_view text);
};

}  // namespace tumblor::rules
