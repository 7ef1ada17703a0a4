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
// What a move does is the rules' to say (rules::GameRules): the move is played there and stored
// at once, whole, and the scene then animates the rules' answer (MergeChain). What merges earn
// is MergeRewards', and the power-ups reach the board through PowerHooks. A drop asked for
// while a turn runs is held, the latest one, and played as soon as input is free.
//
// A replay board (Replay, before Start) shows a finished game again: it plays the moves it is
// given through the same rules and animations, and does nothing else. It takes no input,
// keeps nothing (board, score, counters, coins, record) and raises no game event.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "game/BaseGameController.h"
#include "game/GameStateTumblor.h"
#include "game/MergeChain.h"
#include "game/MergeRewards.h"
#include "game/PowerHooks.h"
#include "rules/GameRules.h"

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
  // A replay's hammer and swap: how long the brick takes to go, or the two to trade places.
  float replayPowerSeconds = 0.2f;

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
  // Raised when any live board's game is over: its final score and its record ("" for a game
  // that has none).
  struct FinishedGame {
    std::int32_t score = 0;
    std::string record;
  };
  static platform::CallbackList<const FinishedGame&>& GameFinished();
  // Raised inside the commit of a live board's game-ending move, before it is saved: what a
  // listener sets in the settings store then reaches the disk in the same transaction. The
  // end's animation and GameFinished come later.
  static platform::CallbackList<const FinishedGame&>& GameEnding();

  // ---- Spawning ----
  static int GetColorIndex(int number);
  void SpawnNextBrick();
  // The aiming brick, with `number`, at the preview; shown or hidden.
  void Spawn(int number, bool isShow);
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
  // A drop onto the full column `value` whose top brick carries the next number; false when
  // it does not, or the rules refuse it.
  bool FullMerge(int value);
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
  // The game as the rules keep it: none before Start.
  const rules::GameRules* Rules() const { return rules_ ? &*rules_ : nullptr; }
  // Plays `move` in the rules and stores the turn whole, at once: the board after it, the
  // score, the counters its merges raise, the coins they pay and what `pay` keeps (a power's
  // price). The scene then animates the turn. False, with nothing changed, when the rules
  // refuse the move or `pay` cannot pay; a move on a board the rules hold over (a set-up's full
  // top row) ends the game instead.
  bool PlayMove(const rules::Move& move, const std::function<bool()>& pay = {});
  // The chains of the move played last, animated; `onStill` when the board is still.
  void AnimateChains(std::function<void()> onStill);
  // Writes a brick with `number` into `cell` as a test set-up, as if it had landed there.
  void PlaceBrick(Coords cell, int number);
  void RecomputeTopRowFlags();
  // Stores the game as the rules keep it with the game state, in one transaction with
  // whatever else was kept for the same turn.
  void StoreBoard();
  // A turn's animation is over: the next turn may begin (or the game ends, when it did).
  void FinishTurn();

  // ---- Replay ----
  // Before Start: this board is a replay that shows `game` as it stands, and plays on from it
  // only the moves it is given.
  void Replay(rules::GameRules game);
  bool IsReplay() const { return replay_; }
  // A replay's next move, played and animated as the player's turn was: the brick falls into
  // its column (or merges into the full column's top), the hammer's brick goes, the swapped
  // bricks trade places, then the chains play. False when the board is not still or the rules
  // refuse it.
  bool PlayRecordedMove(const rules::Move& move);

  // ---- PlayArea ----
  bool IsBusy() const override { return isAnimating || isFalling || isWaitAnim; }
  bool IsGameOver() const override { return gameOver; }
  // Not busy and no power-up selection under way: a touch would be taken.
  bool TakesInput() const;

 private:
  bool HasPlayableSize() const;
  int TopRow() const { return bricksCount.y - 1; }
  Coords StartCell() const { return {bricksCount.x / 2, TopRow()}; }
  // The game stored for this board, resumed, or a new one.
  void StartStoredGame();
  void StartReplay();
  void SubscribeInput();
  // Tap controls with their input: the board lays a touch strip over each column.
  bool MakesColumnStrips() const { return controls == Controls::Tap && tapInputController; }
  void CreateColumnStrips();
  void FetchGameState();
  // True when the state holds a board of this size with brick numbers, a next brick and a
  // score; a stored board that is none of these is dropped with one error line.
  bool StoredBoardIsPlayable();
  // The first column with a brick above an empty cell, if any (a stored board has none).
  std::optional<int> FloatingBrick(const std::vector<std::int32_t>& stored) const;
  void ResumeBoard();
  void PutBricks(const std::vector<std::int32_t>& field);
  void StartNewGame();
  // The game of the stored board: its record replayed when it gives this board, else the
  // board as it stands with the stored stream (or a fresh one) and no record.
  void ResumeRules(const std::vector<std::int32_t>& stored);
  bool ReplayStoredRecord();
  // The stored state takes the rules' game: board, next brick, score, seed and record.
  void KeepRulesState();
  void PutBrick(Coords cell, int number);
  void ShowNextBrick();
  void GlideFallingBrick();
  // What the player asked for while input was closed: the last column aimed at, and whether
  // it was released there.
  void HoldInput(int column, bool released);
  void PlayHeldInput();
  // The dropped brick starts to fall in its column, its turn played (PlayMove).
  bool BeginDrop();
  // The move's chains, then the end of its turn.
  void FinishWithChains();
  bool ReplayDrop(int column);
  bool ReplayHammer(Coords cell);
  bool ReplaySwap(Coords a, Coords b);
  // Stores the state, so that a best score survives a quit or a kill.
  void SaveGameState();
  bool& TopFlag(int column);
  platform::Image* StripImage(int column) const;
  void TintStrip(int column, float alpha);
  void EndTurn();
  void EndGame();

  bool gameOver = false;
  bool replay_ = false;
  std::int32_t savedTopScore = 0;  // the top score the store holds
  std::optional<rules::GameRules> rules_;
  rules::TurnScript turn_;         // the move being animated, as the rules played it
  std::vector<bool> coinsToShow_;  // per merge of that move, whether it paid a coin
  size_t coinsShown_ = 0;
  std::string finishedRecord_;  // the record of the game the last move ended
  bool dropUnderWay_ = false;  // a drop or top merge is being played out
  int heldColumn_ = -1;
  bool heldRelease_ = false;
  MergeRewards rewards{*this};
  MergeChain merges;
  PowerHooks powers{*this};
};

}  // namespace tumblor
