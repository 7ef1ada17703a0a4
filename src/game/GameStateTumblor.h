#pragma once
// The saved record of the merge-drop mode. Besides the best score it holds the game in
// progress as it stood at the end of its last turn: the board (`field`, empty when no game is
// under way), the number the next drop carries and the score of that board, which the live
// score may have passed in a turn still running. `currentBrick` is accepted when read and
// written back unchanged.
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
  void SetBoardScore(std::int32_t value) { boardScore_ = value; }

 protected:
  void Write(JsonObjectWriter& out) const override;
  void Read(const JsonObjectReader& in) override;

 private:
  Coords currentBrick_;
  std::int32_t nextBrick_ = 0;
  std::int32_t boardScore_ = 0;
};

}  // namespace tumblor
