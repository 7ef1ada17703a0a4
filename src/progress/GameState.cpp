#include "progress/GameState.h"

#include <nlohmann/json.hpp>

#include "progress/JsonObjectReader.h"

namespace tumblor {

void GameState::SetScore(std::int32_t value) {
  score_ = value;
  if (topScore_ < value) topScore_ = value;
  StateUpdate.Invoke();
}

std::string GameState::ToText() const {
  nlohmann::ordered_json out = nlohmann::ordered_json::object();
  Write(out);
  return out.dump();
}

void GameState::FromText(const std::string& text) {
  JsonObjectReader::Parse(text, [this](const JsonObjectReader& in) { Read(in); });
}

void GameState::Write(nlohmann::ordered_json& out) const {
  out["score"] = score_;
  out["topScore"] = topScore_;
  out["field"] = field_;
}

void GameState::Read(const JsonObjectReader& in) {
  in.Read("score", score_);
  in.Read("topScore", topScore_);
  in.Read("field", field_);
}

}  // namespace tumblor
