#include "game/GameController.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "game/Brick.h"
#include "game/BrickNumber.h"
#include "game/MergeAbsorption.h"
#include "game/NumberedBrick.h"
#include "game/PlaySfx.h"
#include "game/WaveAlgorithm.h"
#include "platform/Context.h"
#include "progress/UserProgress.h"

namespace tumblor {

namespace {
void PlaySound(const platform::Ref<PlaySfx>& sfx) {
  if (sfx) sfx->Play();
}

// The preview each mode showed with the board its state holds, by game id, for the run: a
// board that comes back brings back its preview. Not stored, as the preview is not part of a
// mode's stored state.
struct KeptPreviews {
  // KeepPreview rewrites an entry after the state gets a new board, and CheckGameOver erases it
  // when the board is emptied, so preview and board stay a pair.
  std::map<std::string, std::vector<int>> byGame;
};
std::map<std::string, std::vector<int>>& Kept(platform::Context& run) { return run.Global<KeptPreviews>().byGame; }

}  // namespace

// One merge pass of this mode. The main mode's passes (MergeChain) play the turn the rules worked
// out before it is shown; this mode has no rules engine replaying it, so its pass differs:
//  - it finds its groups on the board as it stands (MergeAbsorption::GroupAt, MergeSize or more
//    equal bricks), where the main mode's come from the rules' script;
//  - every group raises its own brick to number x MergeSize and adds that to the score, as each
//    group finishes; the main mode's pass raises one group's target, the rules' choice, to the
//    rules' number;
//  - nothing falls: bricks stay where they merged, so a continuous pass merges again from the
//    cells the pass touched; the main mode's passes end with the rules' falls;
//  - the coin is rolled once a pass, for the group that finished last, and stored at once
//    (PayCoin); the main mode rolls one a merge and keeps it with the move (MergeRewards::Count).
// Alike in both: groups gather by MergeAbsorption::Gather, the merging sound plays and the next
// step starts when the pass's last group has gathered.
struct GameController::MergePass {
  bool continuous = true;
  int runningGroups = 0;
  std::vector<Coords> touched;
  std::function<void()> onComplete;
};

// ---- Start ---------------------------------------------------------------------------------

void GameController::Start() {
  if (bricksCount.x < 1 || bricksCount.y < 1 || !fieldTransform) {
    Ctx().GetLog().Error("GameController : no board to play on in " + GameId());
    return;
  }
  if (!HasTemplates("GameController", {brickTemplate, emptyBrickTemplate})) return;
  started = true;
  CreateEmptyField();
  emptyCells.assign(bricksCount.x, std::vector<platform::Ref<platform::GameObject>>(bricksCount.y));
  // Made first, the empty cells lie beneath every brick.
  for (int x = 0; x < bricksCount.x; ++x)
    for (int y = 0; y < bricksCount.y; ++y) SpawnEmptyBrick({x, y});
  FetchGameState();
  if (BoardFits(gameState->GetField())) resumedPreview_ = Kept(Ctx())[GameId()];
  SpawnNextBricks();
  UserProgress::Of(Ctx()).SetCurrentGameId(GameId());
  if (!LoadGame()) {
    gameState->SetScore(0);
    SpawnStartingBricks();
    // Kept in the run's state but not written: a page paged away and back, or left for the
    // main mode and opened again, shows the board it showed; a new start of the app, with no
    // move made, draws a new one.
    gameState->SetField(StoredField());
  }
  KeepPreview();
}

bool GameController::BoardFits(const std::vector<std::int32_t>& stored) const {
  // The empty board that CheckGameOver leaves fails here, because Start has made sure of at least
  // one cell; Start then deals a new board.
  return stored.size() == static_cast<size_t>(bricksCount.x) * static_cast<size_t>(bricksCount.y);
}

void GameController::KeepPreview() { Kept(Ctx())[GameId()] = NextNumbers(); }

void GameController::FetchGameState() {
  gameState = UserProgress::Of(Ctx()).GameStateOrNew<GameState>(GameId());
}

// With a size of 1 a lone brick would count as a group and a continuous merge would never run out
// of groups.
int GameController::MergeSize() const { return std::max(2, bricksToMerge); }

// ---- Bricks --------------------------------------------------------------------------------

int GameController::GetRandomNumber() { return 1 << Ctx().Rng().Range(0, 4); }

int GameController::GetColorIndex(int number) {
  if (number < 1) return 0;
  // 1 gives 0 and 8 gives 3. A merge size that is no power of two makes numbers in between, which
  // are rounded: 6 has a logarithm of about 2.58 and gives 3.
  return static_cast<int>(std::lround(std::log2(static_cast<double>(number))));
}

float GameController::BrickSide() const {
  platform::Vec2 board = fieldTransform->Rect().Size();
  // A board of 500 by 560 with 5 by 7 cells has cells of 100 by 80, so at a fill of 0.92 the side
  // is 80 x 0.92 = 73.6.
  return std::min(board.x / static_cast<float>(bricksCount.x), board.y / static_cast<float>(bricksCount.y)) *
         brickFill;
}

void GameController::Place(platform::GameObject& object, Coords cell) {
  auto& rect = object.Rect();
  rect.SetAnchors({0, 0}, {0, 0});
  rect.anchoredPosition = GetBrickPosition(cell);
}

NumberedBrick* GameController::Spawn(Coords cell, int number) {
  auto* brick = Ctx().Instantiate<NumberedBrick>(brickTemplate, fieldTransform.Get());
  if (!brick) return nullptr;
  Place(brick->Owner(), cell);
  brick->SetSize(BrickSide());
  BrickNumber::Set(*brick, number, GetColorIndex);
  SetBrickAt(cell, brick);
  // Board bricks of this mode are what the player taps; the shared template leaves them inert.
  if (brick->sprite) brick->sprite->raycastTarget = true;
  brick->PointerClick.Add(*this, [this](Brick& clicked) { OnNumberedBrickClick(static_cast<NumberedBrick&>(clicked)); });
  return brick;
}

void GameController::SpawnEmptyBrick(Coords cell) {
  platform::GameObject* object = Ctx().Instantiate(emptyBrickTemplate, fieldTransform.Get());
  if (!object) return;
  Place(*object, cell);
  object->Rect().SetSize({BrickSide(), BrickSide()});
  emptyCells[cell.x][cell.y] = object;
  if (auto* brick = object->GetComponent<Brick>())
    brick->PointerClick.Add(*this, [this, cell](Brick&) { OnEmptyBrickClick(cell); });
}

platform::GameObject* GameController::EmptyCell(Coords cell) const {
  if (!Contains(cell) || emptyCells.empty()) return nullptr;
  return emptyCells[cell.x][cell.y].Get();
}

void GameController::SpawnNextBricks() {
  nextBricks.clear();
  if (!nextBricksParent) return;
  for (int i = 0; i < nextBricksCount; ++i) {
    auto* brick = Ctx().Instantiate<NumberedBrick>(brickTemplate, nextBricksParent.Get());
    if (!brick) return;
    const size_t index = nextBricks.size();
    int number = index < resumedPreview_.size() ? resumedPreview_[index] : GetRandomNumber();
    BrickNumber::Set(*brick, number, GetColorIndex);
    nextBricks.push_back(brick);
  }
  resumedPreview_.clear();
}

std::vector<int> GameController::NextNumbers() const {
  std::vector<int> numbers;
  for (const auto& brick : nextBricks)
    if (brick) numbers.push_back(brick->Number());
  return numbers;
}

void GameController::SpawnStartingBricks() {
  std::vector<Coords> cells;
  for (int x = 0; x < bricksCount.x; ++x)
    for (int y = 0; y < bricksCount.y; ++y) cells.push_back({x, y});
  // One brick each of 2, 4, 8, 16 and 32. A used cell leaves the list, so no two share one, and a
  // board with fewer than five cells gets only as many as fit.
  for (int power = 1; power <= 5 && !cells.empty(); ++power) {
    int pick = Ctx().Rng().Range(0, static_cast<int>(cells.size()));
    Spawn(cells[pick], 1 << power);
    cells.erase(cells.begin() + pick);
  }
}

bool GameController::PlaceBrick(Coords cell, int number) {
  if (!started || !Contains(cell)) return false;
  if (NumberedBrick* old = BrickAt(cell)) {
    if (currentBrick.Get() == old) ClearSelection();
    SetBrickAt(cell, nullptr);
    Ctx().Destroy(&old->Owner());
  }
  if (number > 0) Spawn(cell, number);
  return true;
}

// ---- Stored state --------------------------------------------------------------------------

bool GameController::LoadGame() {
  std::vector<std::int32_t> stored = gameState->GetField();
  if (!BoardFits(stored)) return false;
  // The list runs column by column: with 6 rows, cell {2, 3} is entry 2 x 6 + 3 = 15. Zero or less
  // stands for an empty cell.
  for (int x = 0; x < bricksCount.x; ++x)
    for (int y = 0; y < bricksCount.y; ++y)
      if (int number = stored[x * bricksCount.y + y]; number > 0) Spawn({x, y}, number);
  return true;
}

void GameController::SaveGame() {
  gameState->SetField(StoredField());
  KeepPreview();
  UserProgress::Of(Ctx()).SaveGameState(GameId());
}

// ---- Selection and moves -------------------------------------------------------------------

void GameController::OnNumberedBrickClick(NumberedBrick& brick) {
  if (!started || isAnimating || currentBrick.Get() == &brick) return;
  if (currentBrick) currentBrick->DoStopBlinking();
  for (int x = 0; x < bricksCount.x; ++x)
    for (int y = 0; y < bricksCount.y; ++y) {
      if (BrickAt({x, y}) != &brick) continue;
      brick.DoBlinkingAnimation();
      currentBrick = &brick;
      currentBrickCoords = {x, y};
      PlaySound(clickSfx);
      return;
    }
}

void GameController::ClearSelection() { currentBrick.Reset(); }

void GameController::OnEmptyBrickClick(Coords cell) {
  if (!started || isAnimating || !currentBrick || BrickAt(cell)) return;
  NumberedBrick& brick = *currentBrick;
  brick.DoStopBlinking();
  auto adjacent = [this](Coords c) { return GetAdjacentCoords(c); };
  auto empty = [](const platform::Ref<NumberedBrick>& content) { return !content; };
  std::vector<Coords> path = WaveAlgorithm::GetPath(field, currentBrickCoords, cell, adjacent, empty);
  if (path.size() < 2) {
    ClearSelection();
    Ctx().GetLog().Info("NoPath");
    NoPath.Invoke();
    return;
  }
  // The turn starts here and blocks every click until it has run to its end.
  isAnimating = true;
  // The grid changes before the animation runs, so AfterTravel finds the brick at its target. The
  // `brick` reference outlives ClearSelection, which resets the selection but destroys nothing.
  SetBrickAt(currentBrickCoords, nullptr);
  SetBrickAt(cell, &brick);
  std::vector<platform::Vec2> positions;
  for (Coords step : path) positions.push_back(GetBrickPosition(step));
  ClearSelection();
  brick.DoLocalPath(std::move(positions), WhileAlive([this, cell] { AfterTravel(cell); }));
}

void GameController::AfterTravel(Coords target) {
  // A move that merges brings no new bricks; the preview stays as it is for a later turn.
  if (static_cast<int>(MergeAbsorption::GroupAt(*this, target).size()) < MergeSize())
    SpawnNewBricks(WhileAlive([this] { EndTurn(); }));
  else
    Merge(target, true, WhileAlive([this] { EndTurn(); }));
}

void GameController::EndTurn() {
  isAnimating = false;
  // Saved before the full-board check, which empties the stored board again when the game is over.
  SaveGame();
  CheckGameOver();
}

void GameController::CheckGameOver() {
  if (!EmptyCells().empty()) return;
  isAnimating = true;  // for good: only a new controller starts a new game
  gameOver = true;
  gameState->SetField({});
  Kept(Ctx()).erase(GameId());
  UserProgress::Of(Ctx()).SaveGameState(GameId());
  Ctx().GetLog().Info("OnGameOver");
  OnGameOver();
}

// ---- New bricks ----------------------------------------------------------------------------

std::vector<Coords> GameController::EmptyCells() const {
  std::vector<Coords> cells;
  for (int x = 0; x < bricksCount.x; ++x)
    for (int y = 0; y < bricksCount.y; ++y)
      if (!BrickAt({x, y})) cells.push_back({x, y});
  return cells;
}

void GameController::SpawnNewBricks(std::function<void()> onComplete) {
  isAnimating = true;
  // Read before the preview objects are destroyed. The following preview is already on show while
  // these numbers drop.
  std::vector<int> numbers = NextNumbers();
  for (auto& brick : nextBricks)
    if (brick) Ctx().Destroy(&brick->Owner());
  SpawnNextBricks();
  SpawnNewBricks(std::move(numbers), std::move(onComplete));
}

void GameController::SpawnNewBricks(std::vector<int> numbers, std::function<void()> onComplete) {
  // Scanned anew for each number, since the last drop took a cell and its merge may have freed
  // others. Numbers left over when no cell is empty are discarded. With 5 empty cells the draw is
  // 0 to 3, as Range leaves out its upper bound.
  std::vector<Coords> empty = EmptyCells();
  if (numbers.empty() || empty.empty()) {
    onComplete();
    return;
  }
  // The last empty cell of the scan is taken only when it is the only one.
  int pick = empty.size() == 1 ? 0 : Ctx().Rng().Range(0, static_cast<int>(empty.size()) - 1);
  Coords cell = empty[pick];
  int number = numbers.front();
  numbers.erase(numbers.begin());
  NumberedBrick* brick = Spawn(cell, number);
  if (!brick) {
    onComplete();
    return;
  }
  PlaySound(landingSfx);
  // Each number lands and finishes its merges before the next one drops. The remaining numbers are
  // moved from callback to callback, so each callback is good for one call.
  brick->DoLandingAnimation(WhileAlive([this, cell, numbers = std::move(numbers), onComplete]() mutable {
    Merge(cell, true, WhileAlive([this, numbers = std::move(numbers), onComplete]() mutable {
            SpawnNewBricks(std::move(numbers), std::move(onComplete));
          }));
  }));
}

// ---- Merges --------------------------------------------------------------------------------

void GameController::Merge(Coords cell, bool continuous, std::function<void()> onComplete) {
  Merge(std::vector<Coords>{cell}, continuous, std::move(onComplete));
}

// A continuous merge calls this again with the cells it touched, and the chain ends with the pass
// that finds no group of sufficient size.
void GameController::Merge(std::vector<Coords> cells, bool continuous, std::function<void()> onComplete) {
  isAnimating = true;
  auto pass = std::make_shared<MergePass>();
  pass->continuous = continuous;
  pass->onComplete = std::move(onComplete);
  for (Coords cell : cells) {
    std::vector<Coords> group = MergeAbsorption::GroupAt(*this, cell);
    if (static_cast<int>(group.size()) < MergeSize()) continue;
    pass->touched.insert(pass->touched.end(), group.begin(), group.end());
    // The brick in the starting cell is the one that CompleteGroup raises, so the order of `cells`
    // decides where a group gathers.
    platform::Ref<NumberedBrick> target(BrickAt(cell));
    // Counted before Gather gets the callback, because CompleteGroup counts it down.
    ++pass->runningGroups;
    MergeAbsorption::Gather(platform::Ref<BaseGameController>(this), MergeAbsorption::TakeOff(*this, group),
                            [this, pass, target] { CompleteGroup(pass, target); });
  }
  // The turn's own end releases input, not a pass that finds nothing.
  if (pass->touched.empty()) pass->onComplete();
}

void GameController::CompleteGroup(const std::shared_ptr<MergePass>& pass, platform::Ref<NumberedBrick> target) {
  if (target) {
    // Every group raises its own brick, even when several finish in one pass.
    int number = platform::SaturatingMultiply(target->Number(), MergeSize());
    BrickNumber::Set(*target, number, GetColorIndex);
    target->Owner().SetSiblingIndex(target->Owner().Parent()->ChildCount() - 1);
    gameState->SetScore(platform::SaturatingAdd(gameState->Score(), number));
  }
  if (--pass->runningGroups > 0) return;
  PlaySound(mergingSfx);
  auto next = WhileAlive([this, pass, target] {
    if (target && Ctx().Rng().Value() < CoinProbability()) PayCoin(*target);
    if (pass->continuous)
      Merge(pass->touched, true, pass->onComplete);
    else
      pass->onComplete();
  });
  if (target)
    target->DoMergingAnimation(next);
  else
    next();
}

// This mode keeps no move transaction: the coin is stored at once (the main mode keeps its
// coins with the move's board, in MergeRewards::Count, and only shows them here).
void GameController::PayCoin(NumberedBrick& target) {
  auto& progress = UserProgress::Of(Ctx());
  progress.SetCoins(platform::SaturatingAdd(progress.Coins(), 1));
  ShowCoinEffect(target);
}

// The wrapped steps capture a bare `this`, so the reference has to be tested before `step` touches
// any member.
std::function<void()> GameController::WhileAlive(std::function<void()> step) {
  platform::Ref<GameController> self(this);
  return [self, step = std::move(step)] {
    if (self) step();
  };
}

}  // namespace tumblor
