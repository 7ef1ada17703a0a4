#include "game/GameController_Tumblor.h"

#include <algorithm>
#include <cmath>

#include "ads/AdsManager.h"
#include "game/NumberedBrick.h"
#include "game/PlaySfx.h"
#include "game/WaveAlgorithm.h"
#include "game/input/InputController.h"
#include "game/input/PointerInputController.h"
#include "game/input/TapInputController.h"
#include "platform/Context.h"
#include "platform/Image.h"
#include "progress/AppPathConfig.h"
#include "progress/Director.h"
#include "progress/EventManager.h"
#include "progress/UserProgress.h"

namespace tumblor {

namespace {
struct TumblorShared {
  float brickWidth = 0;
};
TumblorShared& Shared() { return platform::Context::Current().Global<TumblorShared>(); }

constexpr int kTopRow = 6;
constexpr int kColumns = 5;
}  // namespace

struct GameController_Tumblor::MergePass {
  int runningGroups = 0;
  std::vector<Coords> newCoords;
  std::function<void()> onComplete;
};

int ClosestPowerOfTwo(int n) {
  if (n <= 1) return 1;
  int lower = 1;
  while (lower * 2 <= n) lower *= 2;
  int upper = lower * 2;
  return n - lower < upper - n ? lower : upper;
}

GameController_Tumblor::GameController_Tumblor() = default;

float& GameController_Tumblor::brickWidth() { return Shared().brickWidth; }
platform::CallbackList<int>& GameController_Tumblor::SelecedNumber() { return EventManager::selecedNumberListener(); }

// ---- Start and end -------------------------------------------------------------------------

void GameController_Tumblor::Start() {
  if (inputController) inputController->Owner().SetActive(controls == Controls::Swipe);
  if (tapInputController) tapInputController->Owner().SetActive(controls == Controls::Tap);
  SubscribeInput();
  SpawnNextBrick();
  CreateEmptyField();
  FetchGameState();
  UserProgress::Current().SetCurrentGameId(GameId());
  gameState->SetScore(0);
  if (tapInputController && tapInputController->Owner().ChildCount() > 0)
    brickWidth() = tapInputController->Owner().Child(0)->Rect().Size().x;
  RenumberPreview();
  currentBrick = {bricksCount.x / 2, bricksCount.y - 1};
  Spawn(currentBrick, nextBrick->Number(), false);
  EventManager::AddListener_SelecedNumber(*this, [this](int num) { selectedNumber(num); });
}

void GameController_Tumblor::SubscribeInput() {
  if (controls == Controls::Tap) {
    if (!tapInputController) return;
    auto& tap = *tapInputController;
    tapSubscriptions = {tap.PointerDown.Add([this](int column) { OnTapMove(column); }),
                        tap.PointerDrag.Add([this](int column) { OnTapMove(column); }),
                        tap.PointerUp.Add([this] { OnDown(); }), tap.PointerExit.Add([] {})};
    CreateColumnStrips();
  } else {
    swipeSubscriptions = {InputController::Left().Add([this] { OnLeft(); }),
                          InputController::Right().Add([this] { OnRight(); }),
                          InputController::Down().Add([this] { OnDown(); })};
  }
}

void GameController_Tumblor::CreateColumnStrips() {
  auto& ctx = Ctx();
  platform::Vec2 board = fieldTransform->Rect().Size();
  for (int column = 0; column < bricksCount.x; ++column) {
    platform::GameObject* strip = ctx.Instantiate(columnStripTemplate, fieldTransform.Get());
    if (!strip) return;
    strip->SetParent(&tapInputController->Owner(), false);
    auto& rect = strip->Rect();
    rect.SetAnchors({0, 0}, {0, 0});
    rect.anchoredPosition = {GetBrickPosition(Coords{column, 0}).x, board.y * 0.5f};
    rect.sizeDelta = {board.x / static_cast<float>(bricksCount.x), board.y};
  }
}

void GameController_Tumblor::FetchGameState() {
  auto& progress = UserProgress::Current();
  gameState = progress.GetGameState<GameStateTumblor>(GameId());
  if (!gameState) {
    gameState = std::make_shared<GameStateTumblor>();
    progress.SetGameState(GameId(), gameState);
  }
}

void GameController_Tumblor::OnDestroy() {
  if (auto* tap = tapInputController.Get(); tap && controls == Controls::Tap && tapSubscriptions.size() == 4) {
    tap->PointerDown.Remove(tapSubscriptions[0]);
    tap->PointerDrag.Remove(tapSubscriptions[1]);
    tap->PointerUp.Remove(tapSubscriptions[2]);
    tap->PointerExit.Remove(tapSubscriptions[3]);
  }
  if (controls == Controls::Swipe && swipeSubscriptions.size() == 3) {
    InputController::Left().Remove(swipeSubscriptions[0]);
    InputController::Right().Remove(swipeSubscriptions[1]);
    InputController::Down().Remove(swipeSubscriptions[2]);
  }
}

// ---- Spawning ------------------------------------------------------------------------------

int GameController_Tumblor::GetRandomNumber() { return 1 << Ctx().Rng().Range(1, 5); }

int GameController_Tumblor::GetColorIndex(int number) {
  return static_cast<int>(std::lround(std::log2(static_cast<float>(number)) - 1.0f));
}

void GameController_Tumblor::SetNumberAndColor(NumberedBrick& brick, int number) {
  brick.SetNumber(number);
  brick.SetColorIndex(GetColorIndex(number));
}

void GameController_Tumblor::RenumberPreview() { SetNumberAndColor(*nextBrick, GetRandomNumber()); }

void GameController_Tumblor::SpawnNextBrick() {
  platform::GameObject* object = Ctx().Instantiate(brickTemplate, nextBrickPoint.Get());
  auto& rect = object->Rect();
  rect.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  rect.anchoredPosition = {0, 0};
  nextBrick = object->GetComponent<NumberedBrick>();
}

void GameController_Tumblor::Spawn(Coords, int number, bool isShow) {
  platform::GameObject* object = Ctx().Instantiate(brickTemplate, fieldTransform.Get());
  object->Rect().SetWorldPosition(nextBrick->Rect().WorldPosition());
  auto* brick = object->GetComponent<NumberedBrick>();
  SetNumberAndColor(*brick, number);
  brick->SetSize(brickWidth());
  dummyBrick = brick;
  object->SetActive(isShow);
}

void GameController_Tumblor::selectedNumber(int num) {
  if (dummyBrick) SetNumberAndColor(*dummyBrick, num);
  if (nextBrick) SetNumberAndColor(*nextBrick, num);
}

// ---- The turn ------------------------------------------------------------------------------

bool& GameController_Tumblor::TopFlag(int column) {
  bool* flags[kColumns] = {&isFirst, &isSecond, &isMiddle, &isThird, &isForth};
  return *flags[std::clamp(column, 0, kColumns - 1)];
}

void GameController_Tumblor::RecomputeTopRowFlags() {
  for (int column = 0; column < kColumns; ++column) TopFlag(column) = BrickAt({column, kTopRow}) != nullptr;
}

platform::Image* GameController_Tumblor::StripImage(int column) const {
  if (!tapInputController) return nullptr;
  platform::GameObject* strip = tapInputController->Owner().Child(column);
  return strip ? strip->GetComponent<platform::Image>() : nullptr;
}

void GameController_Tumblor::TintStrip(int column, float alpha) {
  if (auto* image = StripImage(column)) image->color = platform::Color{1, 1, 1, alpha};
}

static bool PowerSelecting() { return AppPathConfig::HammerTap() || AppPathConfig::SettingTap(); }

void GameController_Tumblor::OnTapMove(int value) {
  if (isAnimating || isFalling || isWaitAnim || PowerSelecting()) return;
  TintStrip(value, 0.3f);
  if (value != preValue) {
    isTapMove = true;
    isNotMove = true;
    bool columnInRange = preValue >= 0 && preValue < kColumns;
    // A set flag means a real brick sits in that top cell: leave it alone.
    if (columnInRange && !TopFlag(preValue)) SetBrickAt({preValue, kTopRow}, nullptr);
    TintStrip(preValue, 0);
    preValue = value;
  }
  Move(value);
  isTapMove = true;
}

void GameController_Tumblor::Move(int value) {
  if (value < 0 || value >= bricksCount.x || BrickAt({value, currentBrick.y})) return;
  isNotMove = true;
  currentBrick.x = value;
  SetBrickAt(currentBrick, dummyBrick.Get());
  dummyBrick->Rect().anchoredPosition = GetBrickPosition(currentBrick);
}

void GameController_Tumblor::OnLeft() {
  if (!isAnimating && !isFalling) Move(currentBrick.x - 1);
}

void GameController_Tumblor::OnRight() {
  if (!isAnimating && !isFalling) Move(currentBrick.x + 1);
}

void GameController_Tumblor::OnDown() {
  if (isAnimating || isFalling || isWaitAnim || PowerSelecting() || !isTapMove) return;
  isTapMove = false;
  TintStrip(preValue, 0);
  Ctx().GetLog().Info(std::string("OnDown : ") + (isNotMove ? "False" : "True"));
  if (!isNotMove) return;
  if (preValue >= 0 && preValue < kColumns && TopFlag(preValue)) {
    Ctx().GetLog().Info("isFirst : " + std::to_string(preValue));
    FullMerge(preValue);
    return;
  }
  isWaitAnim = true;
  isFalling = true;
  timeSinceMoveDown = 0;
  MoveDown();
  RecomputeTopRowFlags();
  RenumberPreview();
}

void GameController_Tumblor::Update() {
  if (isAnimating) return;
  timeSinceMoveDown += Ctx().GetTime().deltaTime;
  float step = 1.0f / fallSpeed;
  if (isFalling && timeSinceMoveDown >= step) {
    timeSinceMoveDown -= step;
    MoveDown();
  }
}

void GameController_Tumblor::MoveDown() {
  NumberedBrick& brick = *dummyBrick;
  Coords below{currentBrick.x, currentBrick.y - 1};
  if (isFalling && currentBrick.y >= 1 && !BrickAt(below)) {
    brick.Owner().SetActive(true);
    SetBrickAt(currentBrick, nullptr);
    currentBrick = below;
    SetBrickAt(currentBrick, &brick);
    brick.Rect().anchoredPosition = GetBrickPosition(currentBrick);
    return;
  }
  brick.Owner().SetActive(true);
  Coords start{bricksCount.x / 2, bricksCount.y - 1};
  if (currentBrick == start && !BrickAt(start)) {
    SetBrickAt(start, &brick);
    brick.Rect().anchoredPosition = GetBrickPosition(start);
  }
  isAnimating = true;
  if (landingSfx) landingSfx->Play();
  brick.DoLandingAnimation([this] { Merge({currentBrick}, [this] { EndTurn(); }); });
}

void GameController_Tumblor::EndTurn() {
  isFalling = false;
  currentBrick = {bricksCount.x / 2, bricksCount.y - 1};
  bool topRowFull = true;
  for (int column = 0; column < kColumns; ++column) topRowFull = topRowFull && BrickAt({column, kTopRow});
  if (BrickAt(currentBrick) && topRowFull) {
    EndGame();
    return;
  }
  RecomputeTopRowFlags();
  Spawn(currentBrick, nextBrick->Number(), false);
  isWaitAnim = false;
  isAnimating = false;
}

void GameController_Tumblor::EndGame() {
  isAnimating = true;
  gameOver = true;
  gameState->SetField({});
  UserProgress::Current().SaveGameState(GameId());
  OnGameOver();
  Ctx().GetLog().Info("OnGameOver");
  if (auto* director = Director::Instance(); director && director->gameoverScreen)
    director->gameoverScreen->SetActive(true);
}

void GameController_Tumblor::PlaceBrick(Coords cell, int number) {
  if (!Contains(cell)) return;
  if (auto* old = BrickAt(cell)) Ctx().Destroy(&old->Owner());
  platform::GameObject* object = Ctx().Instantiate(brickTemplate, fieldTransform.Get());
  auto* brick = object->GetComponent<NumberedBrick>();
  SetNumberAndColor(*brick, number);
  brick->SetSize(brickWidth());
  object->Rect().anchoredPosition = GetBrickPosition(cell);
  SetBrickAt(cell, brick);
  RecomputeTopRowFlags();
}

// ---- Merges --------------------------------------------------------------------------------

void GameController_Tumblor::Merge(std::vector<Coords> toMerge, std::function<void()> onComplete) {
  isAnimating = true;
  auto pass = std::make_shared<MergePass>();
  pass->onComplete = std::move(onComplete);
  auto adjacent = [this](Coords c) { return GetAdjacentCoords(c); };
  for (Coords cell : toMerge) {
    NumberedBrick* target = BrickAt(cell);
    if (!target) continue;
    int number = target->Number();
    auto sameNumber = [number](const platform::Ref<NumberedBrick>& brick) {
      return brick && brick->Number() == number;
    };
    std::vector<Coords> area = WaveAlgorithm::GetArea(field, cell, adjacent, sameNumber);
    if (area.size() < 2) continue;
    pass->newCoords.insert(pass->newCoords.end(), area.begin(), area.end());
    auto paths = std::make_shared<std::vector<BrickPath>>();
    for (size_t i = 1; i < area.size(); ++i) {
      std::vector<Coords> path = WaveAlgorithm::GetPath(field, area[i], cell, adjacent, sameNumber);
      if (!path.empty()) path.erase(path.begin());
      paths->push_back({BrickAt(area[i]), std::move(path)});
    }
    for (size_t i = 1; i < area.size(); ++i) SetBrickAt(area[i], nullptr);
    ++pass->runningGroups;
    platform::Ref<NumberedBrick> targetRef(target);
    int groupSize = static_cast<int>(area.size());
    AnimateMerge(paths, [this, pass, targetRef, groupSize] { CompleteGroup(pass, targetRef, groupSize); });
  }
  if (pass->newCoords.empty()) pass->onComplete();
}

void GameController_Tumblor::AnimateMerge(std::shared_ptr<std::vector<BrickPath>> paths,
                                          std::function<void()> onComplete) {
  std::stable_sort(paths->begin(), paths->end(),
                   [](const BrickPath& a, const BrickPath& b) { return a.path.size() > b.path.size(); });
  if (paths->empty() || paths->front().path.empty()) {
    for (auto& absorbed : *paths)
      if (absorbed.brick) Ctx().Destroy(&absorbed.brick->Owner());
    onComplete();
    return;
  }
  const size_t longest = paths->front().path.size();
  auto movesLeft = std::make_shared<int>(0);
  auto stepDone = [this, paths, onComplete, movesLeft] {
    if (--*movesLeft == 0) AnimateMerge(paths, onComplete);
  };
  std::vector<std::pair<NumberedBrick*, Coords>> moves;
  for (auto& absorbed : *paths) {
    if (absorbed.path.size() != longest) break;
    Coords next = absorbed.path.front();
    absorbed.path.erase(absorbed.path.begin());
    if (absorbed.brick) moves.push_back({absorbed.brick.Get(), next});
  }
  *movesLeft = static_cast<int>(moves.size());
  if (moves.empty()) {
    AnimateMerge(paths, onComplete);
    return;
  }
  for (auto& [brick, next] : moves) brick->DoLocalMove(GetBrickPosition(next), stepDone);
}

void GameController_Tumblor::CompleteGroup(const std::shared_ptr<MergePass>& pass,
                                           platform::Ref<NumberedBrick> target, int groupSize) {
  if (--pass->runningGroups > 0) return;
  if (mergingSfx) mergingSfx->Play();
  if (!target) return;
  int newNumber = target->Number() * ClosestPowerOfTwo(groupSize);
  SetNumberAndColor(*target, newNumber);
  CountMergeRecords(newNumber);
  target->DoMergingAnimation([this, pass, target] { CoinStep(pass, target); });
  auto& prefs = Ctx().Prefs();
  prefs.SetInt("RankGlobal", prefs.GetInt("RankGlobal", 0) + newNumber);
  prefs.Save();
  gameState->SetScore(gameState->Score() + newNumber);
}

void GameController_Tumblor::CountMergeRecords(int newNumber) {
  Director* director = Director::Instance();
  if (!director) return;
  director->gs_Merge250BlockQuest(director->gs_Merge250BlockQuest() + 1);
  switch (newNumber) {
    case 512: director->gs_Reach512Quest(director->gs_Reach512Quest() + 1); break;
    case 1024: director->r_1024(director->r_1024() + 1); break;
    case 2048: director->r_2048(director->r_2048() + 1); break;
    case 4096: director->r_4096(director->r_4096() + 1); break;
    case 8192: director->r_8192(director->r_8192() + 1); break;
    case 16384: director->r_16384(director->r_16384() + 1); break;
    default: break;
  }
}

void GameController_Tumblor::CoinStep(const std::shared_ptr<MergePass>& pass, platform::Ref<NumberedBrick> target) {
  if (Ctx().Rng().Value() < CoinProbability() && target) PayCoin(*target);
  if (pass->newCoords.empty()) return;
  Normalize([this, pass](std::vector<Coords> moved) {
    pass->newCoords.insert(pass->newCoords.end(), moved.begin(), moved.end());
    Merge(pass->newCoords, pass->onComplete);
  });
}

void GameController_Tumblor::PayCoin(NumberedBrick& target) {
  auto& progress = UserProgress::Current();
  progress.SetCoins(progress.Coins() + 1);
  auto& ctx = Ctx();
  platform::GameObject* effect = ctx.Instantiate("CoinVFX", fieldTransform->Parent());
  if (!effect) return;
  effect->Rect().SetWorldPosition(target.Rect().WorldPosition());
  ctx.Destroy(effect, 1.5f);
}

void GameController_Tumblor::Normalize(std::function<void(std::vector<Coords>)> onComplete) {
  Ctx().GetLog().Info(std::to_string(bricksCount.y));
  auto moved = std::make_shared<std::vector<Coords>>();
  std::vector<std::pair<NumberedBrick*, Coords>> falls;
  for (int x = 0; x < bricksCount.x; ++x)
    for (int y = 0; y < bricksCount.y; ++y) {
      NumberedBrick* brick = BrickAt({x, y});
      if (!brick || !brick->Owner().ActiveSelf()) continue;
      int drop = 0;
      while (y - drop - 1 >= 0 && !BrickAt({x, y - drop - 1})) ++drop;
      if (drop == 0) continue;
      Coords to{x, y - drop};
      SetBrickAt({x, y}, nullptr);
      SetBrickAt(to, brick);
      moved->push_back(to);
      falls.push_back({brick, to});
    }
  if (falls.empty()) {
    onComplete({});
    return;
  }
  for (size_t i = 0; i < falls.size(); ++i) {
    NumberedBrick* brick = falls[i].first;
    platform::Ref<NumberedBrick> ref(brick);
    bool carriesChain = i == 0;
    brick->DoLocalMove(GetBrickPosition(falls[i].second), [this, ref, carriesChain, moved, onComplete] {
      if (!ref) return;
      if (!carriesChain) {
        ref->DoLandingAnimation();
        return;
      }
      if (landingSfx) landingSfx->Play();
      ref->DoLandingAnimation([moved, onComplete] { onComplete(*moved); });
    });
  }
}

void GameController_Tumblor::FullMerge(int value) {
  NumberedBrick* top = BrickAt({value, kTopRow});
  if (!top || top->Number() != nextBrick->Number()) return;
  SetNumberAndColor(*top, top->Number() * 2);
  RenumberPreview();
  Ctx().GetLog().Info("FullMerge : " + std::to_string(nextBrick->Number()));
  SetNumberAndColor(*dummyBrick, nextBrick->Number());
  Merge({{preValue, kTopRow}}, [this] {
    isWaitAnim = false;
    isAnimating = false;
    RecomputeTopRowFlags();
  });
}

void GameController_Tumblor::VideoAds() {
  ads::AdsManager::Rewarded_Google([](bool rewarded) {
    auto& ctx = platform::Context::Current();
    ctx.GetLog().Info(std::string("Rewarded_Google : ") + (rewarded ? "True" : "False"));
    if (!rewarded) return;
    auto& progress = UserProgress::Current();
    progress.SetCoins(progress.Coins() + 100);
  });
}

}  // namespace tumblor
