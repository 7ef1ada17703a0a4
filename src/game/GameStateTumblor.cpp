/*
 * Writes and reads the merge-drop record as JSON, the base state's part first and then its own
 * values. Both directions use the same keys and nesting, so a key renamed in one must be renamed
 * in the other.
 */
#include "game/GameStateTumblor.h"

#include "progress/JsonObjectReader.h"
#include "progress/JsonObjectWriter.h"

namespace tumblor {

void GameStateTumblor::Write(JsonObjectWriter& out) const {
  GameState::Write(out);
  out.WriteObject("currentBrick", [this](JsonObjectWriter& brick) {
    brick.Write("x", currentBrick_.x);
    brick.Write("y", currentBrick_.y);
  });
  out.Write("nextBrick", nextBrick_);
  out.Write("boardScore", boardScore_);
}

void GameStateTumblor::Read(const JsonObjectReader& in) {
  GameState::Read(in);
  in.ReadObject("currentBrick", [this](const JsonObjectReader& brick) {
    brick.Read("x", currentBrick_.x);
    brick.Read("y", currentBrick_.y);
  });
  in.Read("nextBrick", nextBrick_);
  in.Read("boardScore", boardScore_);
}

}  // namespace tumblor
