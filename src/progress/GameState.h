#pragma once
// The saved record of one game: score, top score and board contents.
//
// The progress store keeps one per game id and the game mode that asked for it changes the
// same object in place, so a state is shared and never copied. Subclasses add stored members
// by extending Write and Read; the stored text lists the base members first.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/CallbackList.h"

namespace tumblor {

class JsonObjectReader;
class JsonObjectWriter;

class GameState {
 public:
  GameState() = default;
  GameState(const GameState&) = delete;
  GameState& operator=(const GameState&) = delete;
  virtual ~GameState() = default;

  // Raised after every set of Score, so the score displays follow.
  platform::CallbackList<> StateUpdate;

  std::int32_t Score() const { return score_; }
  // Also lifts the top score when beaten; the top score never drops through here.
  void SetScore(std::int32_t value);
  std::int32_t TopScore() const { return topScore_; }

  // Element x * rows + y holds the number at cell (x, y), 0 for an empty cell. Both copy,
  // so a caller's array never aliases the stored one.
  std::vector<std::int32_t> GetField() const { return field_; }
  void SetField(const std::vector<std::int32_t>& values) { field_ = values; }

  // Compact JSON, members in declared order.
  std::string ToText() const;
  // Overwrites the members present in `text` that are valid and returns what was wrong with
  // the others, which keep their values; throws JsonObjectReader::Error when the text is not
  // a JSON object at all.
  std::vector<std::string> FromText(const std::string& text);

 protected:
  virtual void Write(JsonObjectWriter& out) const;
  virtual void Read(const JsonObjectReader& in);
  // The best that is stored: a mode that stores a turn before it is shown may know it first.
  virtual std::int32_t StoredTopScore() const { return topScore_; }

 private:
  std::int32_t score_ = 0;
  std::int32_t topScore_ = 0;
  std::vector<std::int32_t> field_;
};

}  // namespace tumblor
