/*
 * Turns a game's record into JSON text and back, and lifts the top score whenever a higher score
 * is set.
 */
#include "progress/GameState.h"

#include "progress/JsonObjectReader.h"
#include "progress/JsonObjectWriter.h"

namespace tumblor {

void GameState::SetScore(std::int32_t value) {
  score_ = value;
  if (topScore_ < value) topScore_ = value;
  // Raised last, so listeners already see a lifted top score; setting the same score again raises
  // it too.
  StateUpdate.Invoke();
}

std::string GameState::ToText() const {
  std::string text;
  {
    // The writer's destructor adds the closing brace, so this block must end before the text is
    // returned.
    JsonObjectWriter out(text);
    Write(out);
  }
  return text;
}

std::vector<std::string> GameState::FromText(const std::string& text) {
  return JsonObjectReader::Parse(text, [this](const JsonObjectReader& in) { Read(in); });
}

void GameState::Write(JsonObjectWriter& out) const {
  out.Write("score", score_);
  out.Write("topScore", StoredTopScore());
  out.Write("field", field_);
}

void GameState::Read(const JsonObjectReader& in) {
  in.Read("score", score_);
  in.Read("topScore", topScore_);
  in.Read("field", field_);
}

}  // namespace tumblor
