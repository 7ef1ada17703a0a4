/*
 * Plays the game one move at a time: Check says whether a move fits the board and the brick now
 * due, and Apply carries it out, runs the chains it sets off, then updates score, record and end
 * of game. Replay builds a new game from a record and sends its moves through the same Apply, so
 * play and replay cannot differ in their rules. The record is kept only while seed, start number
 * and moves explain the board; a change from outside drops it.
 */
#include "rules/GameRules.h"

#include <algorithm>

#include "rules/ChainResolver.h"
#include "rules/Numbers.h"

namespace tumblor::rules {

namespace {
std::string CellName(Coords cell) { return "(" + std::to_string(cell.x) + ", " + std::to_string(cell.y) + ")"; }
}  // namespace

// The record takes its sizes from the board, so the two agree. Deal draws the first brick, so a
// new game is ready for a drop at once.
GameRules::GameRules(std::uint64_t seed, int columns, int rows) : board_(columns, rows), stream_(seed) {
  record_.emplace();
  record_->columns = board_.Columns();
  record_->rows = board_.Rows();
  record_->seed = seed;
  Deal();
}

GameRules GameRules::Resume(const Board& board, std::int32_t score, std::int32_t nextBrick, BrickStream stream,
                            std::optional<GameRecord> record) {
  GameRules game;
  game.board_ = board;
  game.score_ = score;
  game.next_ = nextBrick;
  game.stream_ = stream;
  game.record_ = std::move(record);
  // Counted from game.record_, since `record` has just been moved from. Without a record the count
  // begins at 0.
  game.movesMade_ = game.record_ ? static_cast<int>(game.record_->moves.size()) : 0;
  game.over_ = board.TopRowFull();
  return game;
}

// The one place that draws from the stream. A new game and each drop draw once; a hammer or a swap
// leaves the next brick as it was.
void GameRules::Deal() { next_ = stream_.Next(); }

bool GameRules::ChooseStartNumber(std::int32_t number) {
  if (movesMade_ > 0 || !IsBrickNumber(number)) return false;
  // Replaces the brick already drawn without touching the stream, so the second brick is the
  // stream's second number whether or not a start number was chosen.
  next_ = number;
  if (record_) record_->startNumber = number;
  return true;
}

void GameRules::Rearrange(const Board& board) {
  board_ = board;
  over_ = board_.TopRowFull();
  // The recorded moves no longer lead to this board, so a replay of them would give another game.
  record_.reset();
}

void GameRules::SetNextBrick(std::int32_t number) {
  // Before the first move a brick number counts as a chosen start number, which the record can
  // hold. Otherwise the seed would not deal this number, and the record has to go.
  if (ChooseStartNumber(number)) return;
  next_ = number;
  record_.reset();
}

GameRules::Replayed GameRules::Replay(const GameRecord& record) {
  Replayed replayed{GameRules(record.seed, record.columns, record.rows), {}};
  // A reference into the result, so whatever is played here is already in what gets returned, even
  // when a move is refused halfway.
  GameRules& game = replayed.game;
  if (record.startNumber != 0 && !game.ChooseStartNumber(record.startNumber)) {
    replayed.reason = "a start number of " + std::to_string(record.startNumber);
    return replayed;
  }
  for (size_t i = 0; i < record.moves.size(); ++i) {
    MoveOutcome outcome = game.Apply(record.moves[i]);
    if (!outcome.legal) {
      replayed.reason = "move " + std::to_string(i) + ": " + outcome.reason;
      replayed.badMove = static_cast<long>(i);
      return replayed;
    }
    replayed.merges += outcome.tally.merges;
    // Bricks only grow until a hammer takes one, so the board after each move shows them all.
    replayed.largest = std::max(replayed.largest, game.board_.Largest());
  }
  return replayed;
}

// Changes nothing. Positions are tested against the board before the cells there are read, so the
// order of the tests matters.
std::string GameRules::Check(const Move& move) const {
  if (over_) return "a move after the game ended";
  switch (move.kind) {
    case MoveKind::Drop: {
      if (move.column < 0 || move.column >= board_.Columns())
        return "a drop into column " + std::to_string(move.column) + ", outside the board";
      if (move.number != next_)
        return "a drop of " + std::to_string(move.number) + " where the seed deals " + std::to_string(next_);
      // A filled top cell means a full column. It still takes a brick of its own number: an 8 may
      // go onto a top 8, a 4 may not.
      const std::int32_t top = board_.At({move.column, board_.TopRow()});
      if (top != 0 && top != move.number)
        return "a drop into full column " + std::to_string(move.column);
      return {};
    }
    case MoveKind::Hammer:
      if (!board_.Contains(move.cells[0])) return "a hammer on " + CellName(move.cells[0]) + ", outside the board";
      if (board_.At(move.cells[0]) == 0) return "a hammer on empty cell " + CellName(move.cells[0]);
      return {};
    case MoveKind::Swap:
      for (Coords cell : move.cells) {
        if (!board_.Contains(cell)) return "a swap with " + CellName(cell) + ", outside the board";
        if (board_.At(cell) == 0) return "a swap with empty cell " + CellName(cell);
      }
      if (move.cells[0] == move.cells[1]) return "a swap of cell " + CellName(move.cells[0]) + " with itself";
      return {};
  }
  return "a move of unknown kind";
}

MoveOutcome GameRules::Apply(const Move& move, TurnScript* script) {
  MoveOutcome outcome;
  // A refused move returns before anything is changed: board, stream, score and record stay as
  // they were.
  outcome.reason = Check(move);
  if (!outcome.reason.empty()) return outcome;
  outcome.legal = true;
  if (script) {
    *script = TurnScript();
    script->kind = move.kind;
  }
  auto chain = [&](std::vector<Coords> cells, bool gravityFirst) {
    // Each call adds one chain to the script. The pointer is used for this call only, as the next
    // emplace_back may move the chains.
    ChainScript* scripted = script ? &script->chains.emplace_back() : nullptr;
    ChainResolver::Run(board_, cells, gravityFirst, outcome.tally, scripted);
  };
  switch (move.kind) {
    case MoveKind::Drop: {
      const Coords top{move.column, board_.TopRow()};
      if (board_.At(top) != 0) {
        // A top merge: the top brick takes the dropped one in, for no score of its own.
        board_.Set(top, TimesHeld(board_.At(top), 2));
        // The cell is read again after the merge, so the script gets the new number: 16 when an 8
        // met an 8.
        if (script) {
          script->topMerge = true;
          script->toppedNumber = board_.At(top);
          script->landing = top;
        }
        Deal();
        chain({top}, false);
        break;
      }
      // Columns have no gaps once gravity has run, so the height is also the lowest free row:
      // three bricks fill rows 0 to 2, and the drop lands in row 3.
      const Coords landing{move.column, board_.Height(move.column)};
      board_.Set(landing, move.number);
      if (script) script->landing = landing;
      Deal();
      chain({landing}, false);
      break;
    }
    case MoveKind::Hammer:
      board_.Set(move.cells[0], 0);
      if (script) script->cells[0] = move.cells[0];
      // The hammered cell is empty and starts no group, so the list is empty and gravity goes
      // first to close the gap.
      chain({}, true);
      break;
    case MoveKind::Swap: {
      const std::int32_t first = board_.At(move.cells[0]);
      board_.Set(move.cells[0], board_.At(move.cells[1]));
      board_.Set(move.cells[1], first);
      if (script) {
        script->cells[0] = move.cells[0];
        script->cells[1] = move.cells[1];
      }
      chain({move.cells[0]}, true);
      // Runs on the board the first chain left, so this cell may by now hold another brick. Both
      // chains add to the same tally.
      chain({move.cells[1]}, true);
      break;
    }
  }
  score_ = SaturatingAdd(score_, outcome.tally.score);
  ++movesMade_;
  // Reached by legal moves only, and the score is stored with each, so the record is complete
  // after every turn.
  if (record_) {
    record_->moves.push_back(move);
    record_->score = score_;
  }
  // A full top row after any turn ends the game: no move could ever be taken on it again.
  over_ = board_.TopRowFull();
  outcome.gameOver = over_;
  return outcome;
}

}  // namespace tumblor::rules
