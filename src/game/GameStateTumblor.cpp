/*
 * Stores and restores the merge-drop game as JSON, the base state first and then this mode's own
 * values. Write and Read must use the same keys.
 */
#include "game/GameStateTumblor.h"

#include <algorithm>

#include "progress/JsonObjectReader.h"
#include "progress/JsonObjectWriter.h"

namespace tumblor {

// The best only rises: with 120 stored, a board score of 90 leaves it at 120 and one of 150 lifts
// it to 150.
void GameStateTumblor::SetBoardScore(std::int32_t value) {
  boardScore_ = value;
  storedTop_ = std::max(storedTop_, value);
}

// With a live best of 100 and a stored one of 140 this gives 140.
std::int32_t GameStateTumblor::StoredTopScore() const { return std::max(TopScore(), storedTop_); }

void GameStateTumblor::Write(JsonObjectWriter& out) const {
  GameState::Write(out);
  out.WriteObject("currentBrick", [this](JsonObjectWriter& brick) {
    brick.Write("x", currentBrick_.x);
    brick.Write("y", currentBrick_.y);
  });
  out.Write("nextBrick", nextBrick_);
  out.Write("boardScore", boardScore_);
  out.Write("seed", seed_);
  out.Write("drawn", drawn_);
  out.Write("record", record_);
}

void GameStateTumblor::Read(const JsonObjectReader& in) {
  GameState::Read(in);
  in.ReadObject("currentBrick", [this](const JsonObjectReader& brick) {
    brick.Read("x", currentBrick_.x);
    brick.Read("y", currentBrick_.y);
  });
  in.Read("nextBrick", nextBrick_);
  in.Read("boardScore", boardScore_);
  in.Read("seed", seed_);
  in.Read("drawn", drawn_);
  in.Read("record", record_);
}

}  // namespace tumblor
