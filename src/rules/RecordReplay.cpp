/*
 * Judges a record by playing it: its own fields are checked first, then its moves are played, and
 * last the score it claims is compared with the one they gave. A text is decoded and then takes
 * the same path.
 */
#include "rules/RecordReplay.h"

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
  // Has to come first, as the replay builds its board from the record's sizes.
  if (std::string fault = record.Fault(); !fault.empty()) {
    Refuse(result, std::move(fault));
    return result;
  }
  GameRules::Replayed replayed = GameRules::Replay(record);
  const GameRules& game = replayed.game;
  result.valid = replayed.reason.empty();
  result.reason = std::move(replayed.reason);
  result.badMove = replayed.badMove;
  result.merges = replayed.merges;
  result.largest = replayed.largest;
  result.board = game.GetBoard();
  result.score = game.Score();
  result.turns = game.MovesMade();
  result.ended = game.IsOver();
  // Compared only when every move was played, so a refused move keeps its own reason. The result
  // still carries the score the moves gave.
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
