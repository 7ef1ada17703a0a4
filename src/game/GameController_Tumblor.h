#pragma once
// The main mode's controller: one play area plays one game, from an empty board to game over.
//
// A turn: the player touches a column strip to aim the hidden aiming brick, releases to drop
// it; it falls one cell every 1 / fallSpeed seconds, lands, and the merge chain runs. Three
// flags guard input while anything is under way:
//   isWaitAnim   a drop is under way (set on release, cleared at the end of the turn)
//   isFalling    the dropped brick is falling (same span)
//   isAnimating  a landing, merge chain or power-up runs; stays set after game over
//
// The merge chain and gravity are MergeChain's, what merges earn is MergeRewards', and the
// power-ups reach the board through PowerHooks.
#include <cstdint>
#include <memory>
#include <string>

#include "game/BaseGameController.h"
#include "game/GameStateTumblor.h"
#include "game/MergeChain.h"
#include "game/MergeRewards.h"
#include "game/PowerHooks.h"

namespace platform {
class Image;
}

namespace tumblor {

class NumberedBrick;
class PlaySfx;
class PointerInputController;
class TapInputController;

enum class Controls { Swipe = 0, Tap = 1 };

class GameController_Tumblor : public BaseGameController {
 public:
  GameController_Tumblor();

  // ---- Scene values ----
  float fallSpeed = 12;
  platform::Ref<platform::GameObject> nextBrickPoint;
  std::string columnStripTemplate;
  platform::Ref<PointerInputController> inputController;
  platform::Ref<TapInputController> tapInputController;
  Controls controls = Controls::Tap;
  platform::Ref<PlaySfx> landingSfx, mergingSfx;

  // ---- Turn state ----
  platform::Ref<NumberedBrick> nextBrick;
  Coords currentBrick;
  float timeSinceMoveDown = 0;
  bool isFalling = false;
  bool isAnimating = false;
  std::shared_ptr<GameStateTumblor> gameState;
  // Per column, left to right: a real brick sits in its top cell, so a drop there merges into it.
  bool isFirst = false, isSecond = false, isMiddle = false, isThird = false, isForth = false;
  int preValue = 0;  // the column the aim was last moved to
  bool isTapMove = false;
  platform::Ref<NumberedBrick> dummyBrick;
  bool isWaitAnim = false;
  // Despite the name: true once the aim has been placed during this touch, so its release drops.
  bool isNotMove = false;

  // Class-wide: the side of a board brick, taken from the first column strip at start.
  static float& brickWidth();
  // Class-wide: the start-number screen's channel of EventManager, raised with the chosen first number.
  static platform::CallbackList<int>& SelecedNumber();
  // Raised when any live board starts a drop the player made.
  static platform::CallbackList<>& PlayerDropped();
  // Raised with the final score when any live board's game is over.
  static platform::CallbackList<std::int32_t>& GameFinished();

  // ---- Spawning ----
  int GetRandomNumber();
  static int GetColorIndex(int number);
  void SpawnNextBrick();
  void Spawn(Coords coords, int number, bool isShow);
  void selectedNumber(int num);

  // ---- The turn ----
  void OnTapMove(int value);
  void OnDown();
  void OnLeft();
  void OnRight();
  void Move(int value);
  void MoveDown();

  // ---- Merges ----
  MergeChain& Merges() { return merges; }
  void FullMerge(int value);
  void VideoAds();
  // The wheel button: opens the reward wheel with the top panel's close button.
  void Spin();

  // ---- Power-ups ----
  PowerHooks& Powers() { return powers; }

  void Start() override;
  void Update() override;
  // The fall clock is all Update does; between drops it has nothing to count.
  bool NeedsUpdate() const override { return isFalling && !isAnimating; }
  void OnDestroy() override;
  void OnApplicationFocus(bool focused) override;

  std::string GameId() const { return Owner().Name(); }
  // Writes a brick with `number` into `cell` as a test set-up, as if it had landed there.
  void PlaceBrick(Coords cell, int number);
  void RecomputeTopRowFlags();
  // Stores the board, the next number and the score with the game state: called at the end of
  // every turn that changed them, so that a quit or a kill loses at most the turn in flight.
  void StoreBoard();

  // ---- PlayArea ----
  bool IsBusy() const override { return isAnimating || isFalling || isWaitAnim; }
  bool IsGameOver() const override { return gameOver; }
  // Not busy and no power-up selection under way: a touch would be taken.
  bool TakesInput() const;

 private:
  bool HasPlayableSize() const;
  int TopRow() const { return bricksCount.y - 1; }
  Coords StartCell() const { return {bricksCount.x / 2, TopRow()}; }
  void SubscribeInput();
  void CreateColumnStrips();
  void FetchGameState();
  // True when the state holds a board of this size with brick numbers, a next brick and a
  // score; a stored board that is none of these is dropped with one error line.
  bool StoredBoardIsPlayable();
  void ResumeBoard();
  void PutBrick(Coords cell, int number);
  // Stores the state, so that a best score survives a quit or a kill.
  void SaveGameState();
  bool& TopFlag(int column);
  platform::Image* StripImage(int column) const;
  void TintStrip(int column, float alpha);
  void RenumberPreview();
  void EndTurn();
  void EndGame();

  bool gameOver = false;
  std::int32_t savedTopScore = 0;  // the top score the store holds
  MergeRewards rewards{*this};
  MergeChain merges;
  PowerHooks powers{*this};
};

}  // namespace tumblor
