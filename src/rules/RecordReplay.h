#pragma once
// A record replayed by the rules: the game it gives, or the first move that the rules refuse.
#include <cstdint>
#include <string>
#include <string_view>

#include "rules/Board.h"
#include "rules/GameRecord.h"

namespace tumblor::rules {

// What the moves gave, up to the refused one when one is.
struct ReplayResult {
  bool valid = false;
  std::string reason;    // why not, when not valid: one sentence, naming the move ("move 12: ...") or byte
  long badMove = -1;     // the index of the refused move, -1 when the fault is not one move's
  Board board;
  std::int32_t score = 0;
  int merges = 0;
  int turns = 0;
  bool ended = false;
  std::int32_t largest = 0;  // the biggest brick the game reached
};

class RecordReplay {
 public:
  RecordReplay() = delete;
  static ReplayResult Replay(const GameRecord& record);
  // The text decoded first (GameRecord::FromText): a text that is no record is not valid.
  static ReplayResult Replay(std::string_view text);
};

}  // namespace tumblor::rules
