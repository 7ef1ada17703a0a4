#include "game/GameStateTumblor.h"

#include <nlohmann/json.hpp>

#include "progress/JsonObjectReader.h"

namespace tumblor {

void GameStateTumblor::Write(nlohmann::ordered_json& out) const {
  GameState::Write(out);
  out["currentBrick"] = {{"x", currentBrick_.x}, {"y", currentBrick_.y}};
  out["nextBrick"] = nextBrick_;
  out["boardScore"] = boardScore_;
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
