#pragma once
// The saved record of the merge-drop mode. Besides the best score it holds the game in
// progress as it stood after its last move: the board (`field`, empty when no game is under
// way), the number the next drop carries and the score of that board. A move is stored the
// moment it is made, before it is animated, so the live score and best may still be catching
// up with the stored ones. With the board it keeps the game's seed, how many bricks its stream
// has dealt, and its record (empty for a game that has none, such as one stored by an earlier
// version). `currentBrick` is accepted when read and written back unchanged.
#include <cstdint>
#include <string>

#include "game/Coords.h"
#include "progress/GameState.h"

namespace tumblor {

class GameStateTumblor : public GameState {
 public:
  Coords CurrentBrick() const { return currentBrick_; }
  void SetCurrentBrick(Coords value) { currentBrick_ = value; }
  std::int32_t NextBrick() const { return nextBrick_; }
  void SetNextBrick(std::int32_t value) { nextBrick_ = value; }
  std::int32_t BoardScore() const { return boardScore_; }
  // Also lifts the stored best: the board's score is the game's once it is stored.
  void SetBoardScore(std::int32_t value);

  // Decimal text of the 64-bit seed, empty when none was stored.
  const std::string& Seed() const { return seed_; }
  void SetSeed(std::string value) { seed_ = std::move(value); }
  std::int32_t Drawn() const { return drawn_; }
  void SetDrawn(std::int32_t value) { drawn_ = value; }
  const std::string& Record() const { return record_; }
  void SetRecord(std::string value) { record_ = std::move(value); }

 protected:
  void Write(JsonObjectWriter& out) const override;
  void Read(const JsonObjectReader& in) override;
  std::int32_t StoredTopScore() const override;

 private:
  Coords currentBrick_;
  std::int32_t nextBrick_ = 0;
  std::int32_t boardScore_ = 0;
  std::int32_t storedTop_ = 0;
  std::string seed_;
  std::int32_t drawn_ = 0;
  std::string record_;
};

}  // namespace tumblor
