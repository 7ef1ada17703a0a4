#pragma once
// The path-move mode: select a brick, send it to an empty cell along a shortest path through
// empty cells. A move that gathers at least `bricksToMerge` equal bricks around the target
// merges them into one brick of number x bricksToMerge there; otherwise the previewed bricks
// drop onto random empty cells, each of which may merge too. Merges chain. A full board ends
// the game.
//
//   Idle        no selection; a brick click selects it (it blinks)
//   Selected    another brick moves the selection; an empty reachable cell starts a move;
//               an unreachable one clears the selection and raises NoPath
//   Turn        travel, merges, drops and chains; isAnimating is set from the start of the
//               move until all of it is done, so no click lands in the middle of a turn
//   Over        board full after a turn; isAnimating stays set
//
// Completions hold a weak reference to the controller: once it is destroyed (a page change
// in the selector) nothing of its turn runs any more.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/BaseGameController.h"
#include "progress/GameState.h"

namespace tumblor {

class Brick;
class NumberedBrick;
class PlaySfx;

class GameController : public BaseGameController {
 public:
  // ---- Scene values ----
  int bricksToMerge = 4;    // below 2 counts as 2
  int nextBricksCount = 3;
  std::string emptyBrickTemplate;  // a clickable Brick, by name
  platform::Ref<platform::GameObject> nextBricksParent;
  platform::Ref<PlaySfx> clickSfx, landingSfx, mergingSfx;
  // Bricks and empty cells take this share of a cell's shorter side.
  float brickFill = 0.92f;

  platform::CallbackList<> NoPath;

  // ---- Play state ----
  platform::Ref<NumberedBrick> currentBrick;
  Coords currentBrickCoords;
  std::vector<platform::Ref<NumberedBrick>> nextBricks;
  bool isAnimating = false;
  std::shared_ptr<GameState> gameState;

  int GetRandomNumber();
  static int GetColorIndex(int number);
  NumberedBrick* Spawn(Coords cell, int number);
  void SpawnEmptyBrick(Coords cell);
  void SpawnNextBricks();
  void SpawnStartingBricks();
  bool LoadGame();
  void SaveGame();
  void OnNumberedBrickClick(NumberedBrick& brick);
  void OnEmptyBrickClick(Coords cell);
  void CheckGameOver();
  void SpawnNewBricks(std::function<void()> onComplete);
  void SpawnNewBricks(std::vector<int> numbers, std::function<void()> onComplete);
  void Merge(Coords cell, bool continuous, std::function<void()> onComplete);
  void Merge(std::vector<Coords> cells, bool continuous, std::function<void()> onComplete);

  void Start() override;

  std::string GameId() const { return Owner().Name(); }
  // ---- PlayArea ----
  bool IsBusy() const override { return isAnimating; }
  bool IsGameOver() const override { return gameOver; }
  // The smallest group that merges, and the factor of a merge: bricksToMerge, at least 2.
  int MergeSize() const;
  // The empty-cell object of a cell (what a tap on an empty cell reaches).
  platform::GameObject* EmptyCell(Coords cell) const;
  std::vector<int> NextNumbers() const;
  // A test set-up: puts a brick with `number` into `cell`, or empties it for 0. False, and
  // nothing done, before the start or for a cell outside the board.
  bool PlaceBrick(Coords cell, int number);

 private:
  struct MergePass;

  void Place(platform::GameObject& object, Coords cell);
  float BrickSide() const;
  void FetchGameState();
  // Whether a stored board has this board's size.
  bool BoardFits(const std::vector<std::int32_t>& stored) const;
  // Remembers the preview beside the board the state now holds.
  void KeepPreview();
  void ClearSelection();
  void AfterTravel(Coords target);
  void EndTurn();
  std::vector<Coords> EmptyCells() const;
  void CompleteGroup(const std::shared_ptr<MergePass>& pass, platform::Ref<NumberedBrick> target);
  void PayCoin(NumberedBrick& target);
  // Wraps `step` so that it does nothing once this controller is gone.
  std::function<void()> WhileAlive(std::function<void()> step);

  std::vector<std::vector<platform::Ref<platform::GameObject>>> emptyCells;
  bool gameOver = false;
  bool started = false;
  // The numbers the next preview shows instead of new draws, once: a resumed board's preview.
  std::vector<int> resumedPreview_;
};

}  // namespace tumblor
