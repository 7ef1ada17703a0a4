/*
 * Checks a recorded game against the rules, then plays it on a board of its own. Watch does the
 * checking and puts up the empty starting board; Update, run each frame, feeds it the next move
 * when the beat and the board allow, and closes once the end has been shown long enough. Skip
 * swaps the board for one with every move already applied. record_ and board_ must both be set for
 * Update to act, and shown_ is both the count of moves shown and the index of the next one.
 */
#include "game/GameReplay.h"

#include <algorithm>
#include <variant>

#include "game/GameController_Tumblor.h"
#include "game/PlayArea.h"
#include "platform/Context.h"
#include "rules/GameRules.h"
#include "rules/RecordReplay.h"

namespace tumblor {

bool GameReplay::Watch(const std::string& recordText) {
  auto decoded = rules::GameRecord::FromText(recordText);
  if (auto* problem = std::get_if<std::string>(&decoded)) return Refuse(*problem);
  auto& record = std::get<rules::GameRecord>(decoded);
  if (rules::ReplayResult checked = rules::RecordReplay::Replay(record); !checked.valid) return Refuse(checked.reason);
  // A turn under way on the game's own board would play on unseen behind the replay.
  if (const PlayArea* game = PlayArea::Find(Ctx()); game && game->IsBusy() && !game->IsGameOver())
    return Refuse("a turn is under way on the board");
  // Comes after the checks, so a refused text leaves a running replay as it was. Close also hides
  // the screen, which is why the owner is switched on again below.
  Close();  // a replay already running gives way
  record_ = std::move(record);
  if (!ShowBoard(0)) {
    record_.reset();
    return false;
  }
  sinceEnd_ = 0;
  if (skipButton) skipButton->SetActive(true);
  Owner().SetActive(true);
  ShowProgress();
  return true;
}

bool GameReplay::Refuse(const std::string& reason) {
  Ctx().GetLog().Error("Replay : " + reason);
  return false;
}

bool GameReplay::ShowBoard(std::size_t moves) {
  auto& ctx = Ctx();
  if (board_) ctx.Destroy(&board_->Owner());
  board_ = nullptr;
  auto* board = ctx.Instantiate<GameController_Tumblor>(areaTemplate, areaParent.Get());
  if (!board) return Refuse("no board to show it on");
  platform::GameObject* area = &board->Owner();
  // board_ is still null here, so a refused board has to be destroyed through its own object.
  if (board->bricksCount != Coords{record_->columns, record_->rows}) {
    ctx.Destroy(area);
    return Refuse("a record of a " + std::to_string(record_->columns) + " by " + std::to_string(record_->rows) +
                  " board");
  }
  // The position is worked out by the rules alone, without animation: seed and size first, then a
  // start number if the record has one (0 means none), then the moves in order.
  rules::GameRules game(record_->seed, record_->columns, record_->rows);
  if (record_->startNumber != 0) game.ChooseStartNumber(record_->startNumber);
  for (std::size_t move = 0; move < moves; ++move) game.Apply(record_->moves[move]);
  board->Replay(std::move(game));
  board_ = board;
  shown_ = moves;
  sinceMove_ = 0;
  return true;
}

void GameReplay::Skip() {
  if (record_ && shown_ < MoveCount()) ShowBoard(MoveCount());
  ShowProgress();
}

void GameReplay::Close() {
  if (board_) Ctx().Destroy(&board_->Owner());
  board_ = nullptr;
  record_.reset();
  shown_ = 0;
  Owner().SetActive(false);
}

// A board that has not started yet does not count as still, while one whose game is over does,
// even if it reports busy.
bool GameReplay::Still() const { return board_ && board_->HasStarted() && (board_->IsGameOver() || !board_->IsBusy()); }

bool GameReplay::AtEnd() const { return record_ && shown_ == MoveCount() && Still(); }

void GameReplay::Update() {
  if (!record_ || !board_) return;
  const float seconds = Ctx().GetTime().deltaTime;
  ShowProgress();
  if (AtEnd()) {
    if (skipButton) skipButton->SetActive(false);
    sinceEnd_ += seconds;
    if (sinceEnd_ >= endSeconds) Close();
    return;
  }
  sinceMove_ += seconds;
  // sinceMove_ keeps growing while the board is busy. With a beat of 0.25, a move held until 0.60
  // leaves min(0.35, 0.125) = 0.125, so the next is due after another 0.125.
  if (sinceMove_ < moveSeconds || shown_ == MoveCount() || !Still()) return;
  if (!board_->PlayRecordedMove(record_->moves[shown_])) {
    Refuse("move " + std::to_string(shown_) + " does not play on the board shown");
    Close();
    return;
  }
  ++shown_;
  // Back on the beat: what this move waited past it, up to half a beat, the next one waits less.
  sinceMove_ = std::min(sinceMove_ - moveSeconds, moveSeconds / 2);
  ShowProgress();
}

void GameReplay::ShowProgress() {
  if (moveText) moveText->text = std::to_string(shown_) + " / " + std::to_string(MoveCount());
  if (scoreText && board_ && board_->gameState) scoreText->text = std::to_string(board_->gameState->Score());
}

}  // namespace tumblor
