#pragma once
// The rules of the merge-drop mode on their own: no scene, clock, drawing or settings. A game
// starts from a seed (and maybe a start number), takes moves one by one, and answers what each
// did or why it is not allowed. The scene asks it what a turn does and animates the answer;
// a replay of a record asks it the same and must come to the same board and score.
#include <cstdint>
#include <optional>
#include <string>

#include "rules/Board.h"
#include "rules/BrickStream.h"
#include "rules/GameRecord.h"
#include "rules/Move.h"
#include "rules/TurnScript.h"

namespace tumblor::rules {

// What a turn's merges earned: each upgrade scores its new number.
struct TurnTally {
  std::int32_t score = 0;
  int merges = 0;
  std::vector<std::int32_t> upgrades;  // the new numbers in order (kept only with a script)
};

struct MoveOutcome {
  bool legal = false;
  std::string reason;  // why not, when not legal
  TurnTally tally;
  bool gameOver = false;
};

class GameRules {
 public:
  // A new game on an empty board: the first brick comes from the seed.
  GameRules(std::uint64_t seed, int columns = 5, int rows = 7);
  // A game in progress, as stored: its board, score, the brick the next drop carries and the
  // stream's place. Its record (if it has one) goes on from `record`.
  static GameRules Resume(const Board& board, std::int32_t score, std::int32_t nextBrick, BrickStream stream,
                          std::optional<GameRecord> record);

  const Board& GetBoard() const { return board_; }
  std::int32_t Score() const { return score_; }
  std::int32_t NextBrick() const { return next_; }
  bool IsOver() const { return over_; }
  const BrickStream& Stream() const { return stream_; }
  // The record of the game so far; none for a game resumed from a board stored without one.
  const std::optional<GameRecord>& Record() const { return record_; }
  int MovesMade() const { return movesMade_; }

  // Before the first move only: the first brick becomes `number` (a power of two).
  bool ChooseStartNumber(std::int32_t number);
  // Set-ups made outside the rules (a test's or a script's board, a number given by hand):
  // the game goes on from them but keeps no record from here on.
  void Rearrange(const Board& board);
  void SetNextBrick(std::int32_t number);

  // The game a record gives, replayed move by move; or the first move the rules refuse.
  struct Replayed;
  static Replayed Replay(const GameRecord& record);

  // Why `move` is not allowed now, or empty when it is.
  std::string Check(const Move& move) const;
  // Plays `move` when it is allowed; `script`, when given, receives every step for the scene.
  MoveOutcome Apply(const Move& move, TurnScript* script = nullptr);
  // A drop into `column` of the brick that comes next: what the player's tap asks.
  Move DropInto(int column) const { return Move::Drop(column, next_); }

 private:
  GameRules() = default;
  void Deal();

  Board board_;
  BrickStream stream_;
  std::int32_t next_ = 0;
  std::int32_t score_ = 0;
  bool over_ = false;
  int movesMade_ = 0;
  std::optional<GameRecord> record_;
};

struct GameRules::Replayed {
  GameRules game;      // as it stood after the last move it took
  std::string reason;  // why the game stopped short, empty when every move was played
  long badMove = -1;   // the index of the refused move
  std::int32_t largest = 0;  // the biggest brick the game reached
  int merges = 0;
};

}  // namespace tumblor::rules
