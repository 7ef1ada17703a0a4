/*
 * Runs each turn as a chain of completion callbacks over the grid of bricks in `field`. A click on
 * an empty cell moves the selected brick in the grid at once and then animates it; AfterTravel
 * either merges or drops the previewed numbers one by one, and both routes finish in EndTurn,
 * which unlocks input, saves and looks for a full board. The stored state holds the board and the
 * score, while the preview numbers are kept beside it for the run. Clicks and PlaceBrick have no
 * effect until Start has passed its checks.
 */
#include "game/GameController.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "game/Brick.h"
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

// One round of merging, shared by the callbacks of its groups. runningGroups counts the gatherings
// still under way; touched collects the cells of those groups, where a continuous pass looks for
// the next round.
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
  started = true;
  CreateEmptyField();
  emptyCells.assign(bricksCount.x, std::vector<platform::Ref<platform::GameObject>>(bricksCount.y));
  // Made first, the empty cells lie beneath every brick.
  for (int x = 0; x < bricksCount.x; ++x)
    for (int y = 0; y < bricksCount.y; ++y) SpawnEmptyBrick({x, y});
  FetchGameState();
  // Has to come before SpawnNextBricks, which takes its numbers from resumedPreview_ and draws the
  // ones that are not there.
  if (BoardFits(gameState->GetField())) resumedPreview_ = Kept(Ctx())[GameId()];
  SpawnNextBricks();
  UserProgress::Current().SetCurrentGameId(GameId());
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
  auto& progress = UserProgress::Current();
  gameState = progress.GetGameState<GameState>(GameId());
  if (!gameState) {
    gameState = std::make_shared<GameState>();
    progress.SetGameState(GameId(), gameState);
  }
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

// The cell must be empty: SetBrickAt replaces the entry, but nothing here destroys a brick that
// was there. PlaceBrick clears the cell first for that reason. Null means the template gave no
// numbered brick.
NumberedBrick* GameController::Spawn(Coords cell, int number) {
  platform::GameObject* object = Ctx().Instantiate(brickTemplate, fieldTransform.Get());
  auto* brick = object ? object->GetComponent<NumberedBrick>() : nullptr;
  if (!brick) return nullptr;
  Place(*object, cell);
  brick->SetSize(BrickSide());
  brick->SetNumber(number);
  brick->SetColorIndex(GetColorIndex(number));
  SetBrickAt(cell, brick);
  // Board bricks of this mode are what the player taps; the shared template leaves them inert.
  if (brick->sprite) brick->sprite->raycastTarget = true;
  // The handler gets the brick and not a cell, because a brick changes cells; OnNumberedBrickClick
  // searches for its present one. Empty cells stay put, so SpawnEmptyBrick binds the cell itself.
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
  // Only the references go here. SpawnNewBricks destroys the old preview objects before it calls
  // this.
  nextBricks.clear();
  // Without a parent there is no preview, so NextNumbers is empty and a turn drops nothing.
  if (!nextBricksParent) return;
  for (int i = 0; i < nextBricksCount; ++i) {
    platform::GameObject* object = Ctx().Instantiate(brickTemplate, nextBricksParent.Get());
    auto* brick = object ? object->GetComponent<NumberedBrick>() : nullptr;
    if (!brick) return;
    const size_t index = nextBricks.size();
    int number = index < resumedPreview_.size() ? resumedPreview_[index] : GetRandomNumber();
    brick->SetNumber(number);
    brick->SetColorIndex(GetColorIndex(number));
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
  UserProgress::Current().SaveGameState(GameId());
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
  // Looked at only after the drops and chains are done, so a board that was full for a moment and
  // then thinned by a merge plays on.
  if (!EmptyCells().empty()) return;
  isAnimating = true;  // for good: only a new controller starts a new game
  gameOver = true;
  gameState->SetField({});
  Kept(Ctx()).erase(GameId());
  UserProgress::Current().SaveGameState(GameId());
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
    // With a merge size of 4, bricks of 2 become 2 x 4 = 8, and the score gains the same 8. Both
    // stop at the integer limit instead of wrapping.
    target->SetNumber(number);
    target->SetColorIndex(GetColorIndex(number));
    // Last among its siblings, the brick is drawn over its neighbours while it animates.
    target->Owner().SetSiblingIndex(target->Owner().Parent()->ChildCount() - 1);
    gameState->SetScore(platform::SaturatingAdd(gameState->Score(), number));
  }
  // Only the last group to finish goes on, so a pass plays one sound, draws for at most one coin
  // and has one continuation.
  if (--pass->runningGroups > 0) return;
  PlaySound(mergingSfx);
  auto next = WhileAlive([this, pass, target] {
    if (target && Ctx().Rng().Value() < CoinProbability()) PayCoin(*target);
    // Normalize calls back before it returns, which is what makes the capture by reference valid.
    // It passes an empty list, so touched stays as the groups left it.
    Normalize([&](std::vector<Coords> moved) { pass->touched.insert(pass->touched.end(), moved.begin(), moved.end()); });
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

void GameController::PayCoin(NumberedBrick& target) {
  auto& progress = UserProgress::Current();
  progress.SetCoins(platform::SaturatingAdd(progress.Coins(), 1));
  auto& ctx = Ctx();
  platform::GameObject* effect = ctx.Instantiate("CoinVFX", fieldTransform->Parent());
  if (!effect) return;
  // The effect hangs under the board's parent, so it is placed by world position and not by the
  // brick's position on the board.
  effect->Rect().SetWorldPosition(target.Rect().WorldPosition());
  ctx.Destroy(effect, 1.5f);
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
