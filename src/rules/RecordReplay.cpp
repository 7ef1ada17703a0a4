#include "rules/RecordReplay.h"

#include <algorithm>

#include "rules/GameRules.h"

namespace tumblor::rules {

namespace {

void Refuse(ReplayResult& result, std::string reason) {
  result.valid = false;
  result.reason = std::move(reason);
}

}  // namespace

ReplayResult RecordReplay::Replay(const GameRecord& record) {
  ReplayResult result;
  if (std::string fault = record.Fault(); !fault.empty()) {
    Refuse(result, std::move(fault));
    return result;
  }
  GameRules game(record.seed, record.columns, record.rows);
  if (record.startNumber != 0) game.ChooseStartNumber(record.startNumber);
  result.valid = true;
  for (size_t index = 0; index < record.moves.size(); ++index) {
    const MoveOutcome outcome = game.Apply(record.moves[index]);
    if (!outcome.legal) {
      result.badMove = static_cast<long>(index);
      Refuse(result, "move " + std::to_string(index) + ": " + outcome.reason);
      break;
    }
    result.merges += outcome.tally.merges;
    // Bricks only grow until a hammer takes one, so the board after each move shows them all.
    result.largest = std::max(result.largest, game.GetBoard().Largest());
  }
  result.board = game.GetBoard();
  result.score = game.Score();
  result.turns = game.MovesMade();
  result.ended = game.IsOver();
  if (result.valid && record.score != result.score)
    Refuse(result, "the record claims a score of " + std::to_string(record.score) + "; its moves score " +
                       std::to_string(result.score));
  return result;
}

ReplayResult RecordReplay::Replay(std::string_view text) {
  auto decoded = GameRecord::FromText(text);
  if (auto* record = std::get_if<GameRecord>(&decoded)) return Replay(*record);
  ReplayResult result;
  Refuse(result, std::move(std::get<std::string>(decoded)));
  return result;
}

}  // namespace tumblor::rules
