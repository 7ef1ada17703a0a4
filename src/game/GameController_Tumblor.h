#pragma once
// The main mode's controller: one play area plays one game, from an empty board to game over.
//
// A turn: the player touches a column strip to aim the hidden aiming brick, releases to drop
// it; it falls one cell every 1 / fallSpeed seconds, lands, and the merge chain runs. Three
// flags guard input while anything is under way:
//   isWaitAnim   a drop is under way (set on release, cleared at the end of the turn)
//   isFalling    the dropped brick is falling (same span)
//   isAnimating  a landing, merge chain or power-up runs; stays set after game over
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/BaseGameController.h"
#include "game/GameStateTumblor.h"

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
  bool isFirst = false, isSecond = false, isMiddle = false, isThird = false, isForth = false;
  int preValue = 0;
  bool isTapMove = false;
  platform::Ref<NumberedBrick> dummyBrick;
  bool isWaitAnim = false;
  bool isNotMove = false;

  // Class-wide: the side of a board brick, taken from the first column strip at start.
  static float& brickWidth();
  // Class-wide: the start-number screen's channel of EventManager, raised with the chosen first number.
  static platform::CallbackList<int>& SelecedNumber();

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
  void Merge(std::vector<Coords> toMerge, std::function<void()> onComplete);
  void Normalize(std::function<void(std::vector<Coords>)> onComplete);
  void FullMerge(int value);
  void VideoAds();

  void Start() override;
  void Update() override;
  void OnDestroy() override;

  std::string GameId() const { return Owner().Name(); }
  bool IsGameOver() const { return gameOver; }
  // Writes a brick with `number` into `cell` as a test set-up, as if it had landed there.
  void PlaceBrick(Coords cell, int number);
  void RecomputeTopRowFlags();

 private:
  struct MergePass;
  struct BrickPath {
    platform::Ref<NumberedBrick> brick;
    std::vector<Coords> path;
  };

  void SubscribeInput();
  void CreateColumnStrips();
  void FetchGameState();
  bool& TopFlag(int column);
  platform::Image* StripImage(int column) const;
  void TintStrip(int column, float alpha);
  void SetNumberAndColor(NumberedBrick& brick, int number);
  void RenumberPreview();
  void EndTurn();
  void EndGame();
  void AnimateMerge(std::shared_ptr<std::vector<BrickPath>> paths, std::function<void()> onComplete);
  void CompleteGroup(const std::shared_ptr<MergePass>& pass, platform::Ref<NumberedBrick> target, int groupSize);
  void CoinStep(const std::shared_ptr<MergePass>& pass, platform::Ref<NumberedBrick> target);
  void CountMergeRecords(int newNumber);
  void PayCoin(NumberedBrick& target);

  std::vector<platform::Subscription> tapSubscriptions;
  std::vector<platform::Subscription> swipeSubscriptions;
  bool gameOver = false;
};

// The power of two closest to `n`; midway (3, 6, 12, ...) takes the larger.
int ClosestPowerOfTwo(int n);

}  // namespace tumblor
