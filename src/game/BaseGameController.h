#pragma once
// The base of the game-mode controllers: the grid of bricks, the board geometry, the
// neighbourhood rule and the game-over event. It answers the play-area query for its board;
// each mode says when its turn is under way and when its game is over (a bare board never is).
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/Coords.h"
#include "game/PlayArea.h"
#include "platform/CallbackList.h"
#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Math.h"
#include "rules/Board.h"

namespace platform {
class Animator;
}

namespace tumblor {

class NumberedBrick;

class BaseGameController : public platform::Component, public PlayArea {
 public:
  using Field = std::vector<std::vector<platform::Ref<NumberedBrick>>>;

  BaseGameController();

  platform::CallbackList<> GameOver;
  Coords bricksCount{5, 7};
  platform::Ref<platform::GameObject> fieldTransform;
  std::string brickTemplate;               // the numbered-brick template, by name
  platform::Vec2 brickPivot{0.5f, 0.5f};   // that template's pivot
  platform::Ref<platform::Animator> fieldAnimator;
  // x first: field[x][y]. An empty cell, or one whose brick was destroyed, reads empty.
  Field field;

  float CoinProbability() const { return coinProbability; }
  void SetCoinProbability(float value);
  // The coin a merge paid flies up from `target`: both modes show it this way.
  void ShowCoinEffect(const NumberedBrick& target);

  // Neighbours on the board in this order: above, below, left, right.
  virtual std::vector<Coords> GetAdjacentCoords(Coords coords) const;
  // The anchored position of a brick in that cell, measured from the board's lower-left corner.
  virtual platform::Vec2 GetBrickPosition(platform::Vec2 coords) const;
  platform::Vec2 GetBrickPosition(Coords coords) const {
    return GetBrickPosition(platform::Vec2{static_cast<float>(coords.x), static_cast<float>(coords.y)});
  }
  void OnGameOver() { GameOver.Invoke(); }

  NumberedBrick* BrickAt(Coords cell) const;
  void SetBrickAt(Coords cell, NumberedBrick* brick);
  bool Contains(Coords cell) const {
    return cell.x >= 0 && cell.y >= 0 && cell.x < bricksCount.x && cell.y < bricksCount.y;
  }
  // The board as a game state stores it: element x * rows + y holds the number at (x, y), 0
  // for an empty cell.
  std::vector<std::int32_t> StoredField() const;
  // The visible bricks, as the rules see a board: a hidden brick (an aiming brick not yet
  // played) is no part of the game.
  rules::Board VisibleBoard() const;

  // ---- PlayArea ----
  Coords BoardSize() const override { return bricksCount; }
  int NumberAt(Coords cell) const override;
  std::optional<platform::RectF> BoardRect() const override;
  bool IsBusy() const override { return false; }
  bool IsGameOver() const override { return false; }

 protected:
  void CreateEmptyField();
  // Whether every template named is registered; if not, one error line of `controller` names
  // the first one missing. A Start that needs them refuses to run without them.
  bool HasTemplates(std::string_view controller, std::initializer_list<std::string_view> names);

 private:
  bool InField(Coords cell) const;

  float coinProbability = 0;
};

}  // namespace tumblor
