#pragma once
// The saved record of the merge-drop mode. The mode never assigns the two extra members, but
// they belong to its stored shape, so they are written and accepted when read.
#include "game/Coords.h"
#include "progress/GameState.h"

namespace tumblor {

class GameStateTumblor : public GameState {
 public:
  Coords CurrentBrick() const { return currentBrick_; }
  void SetCurrentBrick(Coords value) { currentBrick_ = value; }
  std::int32_t NextBrick() const { return nextBrick_; }
  void SetNextBrick(std::int32_t value) { nextBrick_ = value; }

 protected:
  void Write(nlohmann::ordered_json& out) const override;
  void Read(const JsonObjectReader& in) override;

 private:
  Coords currentBrick_;
  std::int32_t nextBrick_ = 0;
};

}  // namespace tumblor
