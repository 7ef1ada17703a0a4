/*
 * Runs the column-drop game: a touch aims a brick over a column, and a release drops it. PlayMove
 * has rules_ work out the whole turn and stores the result before the board shows it; the fall,
 * the landing and the merge chains then play out the script left in turn_. EndTurn or
 * FinishWithChains closes the turn, and FinishTurn plays a touch held meanwhile. Replays take the
 * same path but store nothing. Start has to succeed first, because rules_, the preview and the
 * aiming brick are needed by every move.
 */
#include "game/GameController_Tumblor.h"

#include <algorithm>
#include <charconv>
#include <variant>

#include "ads/AdsManager.h"
#include "game/BrickNumber.h"
#include "game/NumberedBrick.h"
#include "game/PlaySfx.h"
#include "game/input/InputController.h"
#include "game/input/PointerInputController.h"
#include "game/input/TapInputController.h"
#include "platform/Context.h"
#include "platform/Image.h"
#include "platform/Math.h"
#include "platform/Tween.h"
#include "progress/AppPathConfig.h"
#include "progress/Director.h"
#include "progress/EventManager.h"
#include "progress/UserProgress.h"

namespace tumblor {

namespace {
// Kept with the run instead of with a controller, so the brick width and the listeners stay in
// place when a restart replaces the play area.
struct TumblorShared {
  float brickWidth = 0;
  platform::CallbackList<> playerDropped;
  platform::CallbackList<const GameController_Tumblor::FinishedGame&> gameFinished;
  platform::CallbackList<const GameController_Tumblor::FinishedGame&> gameEnding;
};
TumblorShared& Shared() { return platform::Context::Current().Global<TumblorShared>(); }

// The five top-row flags name the columns, so the board has five; a brick needs a row to fall into.
constexpr int kColumns = 5;
constexpr int kMinRows = 2;

bool PowerSelecting() { return AppPathConfig::HammerTap() || AppPathConfig::SettingTap(); }
}  // namespace

// The callbacks tie the merge animation to this controller: a starting pass sets isAnimating, and
// each raised brick reports its number to rewards, so the live score climbs with the animation
// towards the score the rules reached beforehand.
GameController_Tumblor::GameController_Tumblor()
    : merges(*this, {.passStarted = [this] { isAnimating = true; },
                     .mergingSound = [this] { if (mergingSfx) mergingSfx->Play(); },
                     .upgraded = [this](NumberedBrick&, int newNumber) { rewards.Scored(newNumber); },
                     .mergeShown = [this](NumberedBrick& target) {
                       // PlayMove has already counted the coins; each merge shown takes the next
                       // entry. With the entries no, yes, the second merge shows a coin. A replay
                       // leaves the list empty and shows none.
                       if (coinsShown_ < coinsToShow_.size() && coinsToShow_[coinsShown_++]) rewards.ShowCoin(target);
                     },
                     .landingSound = [this] { if (landingSfx) landingSfx->Play(); }}) {}

float& GameController_Tumblor::brickWidth() { return Shared().brickWidth; }
platform::CallbackList<>& GameController_Tumblor::PlayerDropped() { return Shared().playerDropped; }
platform::CallbackList<const GameController_Tumblor::FinishedGame&>& GameController_Tumblor::GameFinished() {
  return Shared().gameFinished;
}
platform::CallbackList<const GameController_Tumblor::FinishedGame&>& GameController_Tumblor::GameEnding() {
  return Shared().gameEnding;
}
platform::CallbackList<int>& GameController_Tumblor::SelecedNumber() { return EventManager::selecedNumberListener(); }

// ---- Start ---------------------------------------------------------------------------------

bool GameController_Tumblor::HasPlayableSize() const {
  return bricksCount.x == kColumns && bricksCount.y >= kMinRows;
}

void GameController_Tumblor::Start() {
  if (!HasPlayableSize()) {
    Ctx().GetLog().Error("GameController_Tumblor : the board must be " + std::to_string(kColumns) +
                         " columns by at least " + std::to_string(kMinRows) + " rows, not " +
                         std::to_string(bricksCount.x) + " by " + std::to_string(bricksCount.y));
    return;
  }
  if (!HasTemplates("GameController_Tumblor", {brickTemplate}) ||
      (MakesColumnStrips() && !HasTemplates("GameController_Tumblor", {columnStripTemplate})))
    return;
  // Either branch has to leave a preview brick and rules_ behind, because the lines after it read
  // the next number from the rules and copy it to the aiming brick.
  if (IsReplay())
    StartReplay();
  else
    StartStoredGame();
  ShowNextBrick();
  currentBrick = StartCell();
  Spawn(nextBrick->Number(), false);
}

void GameController_Tumblor::StartStoredGame() {
  if (inputController) inputController->Owner().SetActive(controls == Controls::Swipe);
  if (tapInputController) tapInputController->Owner().SetActive(controls == Controls::Tap);
  // In tap mode this also creates the column strips, so it has to come before the brick width is
  // read from the first strip.
  SubscribeInput();
  SpawnNextBrick();
  CreateEmptyField();
  FetchGameState();
  UserProgress::Of(Ctx()).SetCurrentGameId(GameId());
  const bool resumed = StoredBoardIsPlayable();
  gameState->SetScore(resumed ? gameState->BoardScore() : 0);
  // Bricks become as wide as a column strip: a board 500 wide gives 100. This has to be set before
  // ResumeBoard, which sizes its bricks by it.
  if (tapInputController && tapInputController->Owner().ChildCount() > 0)
    brickWidth() = tapInputController->Owner().Child(0)->Rect().Size().x;
  if (resumed)
    ResumeBoard();
  else
    StartNewGame();
  EventManager::AddListener_SelecedNumber(*this, [this](int num) { selectedNumber(num); });
}

// ---- The game in progress ------------------------------------------------------------------

namespace {
bool IsBrickNumber(std::int32_t number) {
  // A power of two has a single bit set, so clearing its lowest bit leaves nothing: 8 & 7 is 0,
  // but 12 & 11 is 8. The lower bound has already ruled out 0, 1 and negative numbers.
  return number >= 2 && number <= BrickNumber::kLargest && (number & (number - 1)) == 0;
}
}  // namespace

// Gives the first column in which a brick lies directly above an empty cell. Cells are stored
// column by column, so with 7 rows cell (2, 3) is element 17. The list must have the board's full
// size, which StoredBoardIsPlayable checks first.
std::optional<int> GameController_Tumblor::FloatingBrick(const std::vector<std::int32_t>& stored) const {
  for (int x = 0; x < bricksCount.x; ++x)
    for (int y = 1; y < bricksCount.y; ++y)
      if (stored[x * bricksCount.y + y] != 0 && stored[x * bricksCount.y + y - 1] == 0) return x;
  return std::nullopt;
}

// An empty field simply means that no game is in progress and is not logged. Otherwise the first
// fault found is logged and the field is emptied, so that the caller starts a new game.
bool GameController_Tumblor::StoredBoardIsPlayable() {
  const std::vector<std::int32_t> stored = gameState->GetField();
  if (stored.empty()) return false;
  const size_t cells = static_cast<size_t>(bricksCount.x) * static_cast<size_t>(bricksCount.y);
  std::string fault;
  if (stored.size() != cells)
    fault = std::to_string(stored.size()) + " cells where the board has " + std::to_string(cells);
  else if (auto bad = std::find_if(stored.begin(), stored.end(), [](std::int32_t n) { return n != 0 && !IsBrickNumber(n); });
           bad != stored.end())
    fault = "a brick numbered " + std::to_string(*bad);
  else if (!IsBrickNumber(gameState->NextBrick()))
    fault = "a next brick numbered " + std::to_string(gameState->NextBrick());
  else if (gameState->BoardScore() < 0)
    fault = "a score of " + std::to_string(gameState->BoardScore());
  // The best is stored with every turn that beats it: a board scoring past it was not the
  // game's, and must not raise the best by itself.
  else if (gameState->BoardScore() > gameState->TopScore())
    fault = "a score of " + std::to_string(gameState->BoardScore()) + " above the best of " +
            std::to_string(gameState->TopScore());
  else if (auto floating = FloatingBrick(stored))
    fault = "a floating brick in column " + std::to_string(*floating);
  if (fault.empty()) return true;
  Ctx().GetLog().Error(GameId() + " : the stored board has " + fault + ", starting an empty board");
  gameState->SetField({});  // the next save replaces it
  return false;
}

void GameController_Tumblor::ResumeBoard() {
  const std::vector<std::int32_t> stored = gameState->GetField();
  PutBricks(stored);
  // Columns were chosen in this game: the first release over a full column may merge at once.
  isNotMove = true;
  ResumeRules(stored);
}

void GameController_Tumblor::PutBricks(const std::vector<std::int32_t>& field) {
  for (int x = 0; x < bricksCount.x; ++x)
    for (int y = 0; y < bricksCount.y; ++y)
      if (std::int32_t number = field[x * bricksCount.y + y]) PutBrick({x, y}, number);
  RecomputeTopRowFlags();
}

void GameController_Tumblor::StartNewGame() {
  rules_.emplace(Ctx().Rng().Bits(), bricksCount.x, bricksCount.y);
}

// Prefers replaying the stored record, which brings the game back with its moves. Failing that,
// the game resumes from the stored board, score and next brick, and has no record from then on.
void GameController_Tumblor::ResumeRules(const std::vector<std::int32_t>& stored) {
  if (ReplayStoredRecord()) return;
  rules::Board board = rules::Board::FromField(bricksCount.x, bricksCount.y, stored).value_or(rules::Board());
  std::uint64_t seed = 0;
  const std::string& storedSeed = gameState->Seed();
  // Seed and draw count together put the stream back where it stood, so the next bricks are the
  // ones the game would have drawn. A negative count is held at 0, as the unsigned conversion
  // would turn -1 into an enormous one.
  const bool hasSeed = !storedSeed.empty() && std::from_chars(storedSeed.data(), storedSeed.data() + storedSeed.size(), seed).ec == std::errc();
  // A board stored without a seed (by an earlier version) goes on with a stream of its own.
  rules::BrickStream stream = hasSeed ? rules::BrickStream(seed, static_cast<std::uint64_t>(std::max(gameState->Drawn(), 0)))
                                      : rules::BrickStream(Ctx().Rng().Bits());
  rules_ = rules::GameRules::Resume(board, gameState->BoardScore(), gameState->NextBrick(), stream, std::nullopt);
}

bool GameController_Tumblor::ReplayStoredRecord() {
  if (gameState->Record().empty()) return false;
  auto decoded = rules::GameRecord::FromText(gameState->Record());
  if (auto* problem = std::get_if<std::string>(&decoded)) {
    Ctx().GetLog().Error(GameId() + " : the stored record is unreadable (" + *problem + "), the game goes on without one");
    return false;
  }
  // The record is played from its beginning and accepted only if it ends on the stored board, next
  // brick and score. On a mismatch rules_ is left untouched for ResumeRules to fill.
  rules::GameRules::Replayed replayed = rules::GameRules::Replay(std::get<rules::GameRecord>(decoded));
  const rules::GameRules& game = replayed.game;
  const bool same = replayed.reason.empty() && game.GetBoard().Field() == gameState->GetField() &&
                    game.NextBrick() == gameState->NextBrick() && game.Score() == gameState->BoardScore();
  if (!same) {
    Ctx().GetLog().Error(GameId() + " : the stored record does not give the stored board, the game goes on without one");
    return false;
  }
  // `game` refers into `replayed`, so it must not be read after this move.
  rules_ = std::move(replayed.game);
  return true;
}

// Copies the rules' position into gameState without saving it; the caller does that. The finished
// record is put aside in finishedRecord_ because the state's own copy is emptied, and the
// end-of-game events still report it.
void GameController_Tumblor::KeepRulesState() {
  const rules::GameRules& game = *rules_;
  if (game.IsOver()) {
    // The game is over for good: its board is emptied, and the next game starts a new stream.
    finishedRecord_ = game.Record() ? game.Record()->ToText() : "";
    gameState->SetField({});
    gameState->SetSeed("");
    gameState->SetRecord("");
  } else {
    gameState->SetField(game.GetBoard().Field());
    gameState->SetSeed(std::to_string(game.Stream().Seed()));
    gameState->SetRecord(game.Record() ? game.Record()->ToText() : "");
  }
  gameState->SetNextBrick(game.NextBrick());
  gameState->SetDrawn(static_cast<std::int32_t>(game.Stream().Drawn()));
  gameState->SetBoardScore(game.Score());
}

void GameController_Tumblor::StoreBoard() {
  if (!rules_ || !gameState) return;
  KeepRulesState();
  SaveGameState();
}

// Decides and stores a whole turn before anything moves on screen. True means that turn_ holds the
// script, which the caller must now animate; false means that the move was not made, though a game
// found to be over is ended here.
bool GameController_Tumblor::PlayMove(const rules::Move& move, const std::function<bool()>& pay) {
  if (!rules_) return false;
  if (std::string refused = rules_->Check(move); !refused.empty()) {
    // Only a set-up (a test's bricks) leaves a full top row with no turn that ended the game on
    // it: the move that finds it so ends it, as that turn would have.
    if (rules_->IsOver()) {
      StoreBoard();
      EndGame();
      return false;
    }
    Ctx().GetLog().Error(GameId() + " : the rules refuse " + refused);
    return false;
  }
  // Payment is asked for after the rules have accepted the move and before it is applied: a
  // refused move costs nothing, and a failed payment changes nothing on the board.
  if (pay && !pay()) return false;
  rules::TurnScript script;
  rules::MoveOutcome outcome = rules_->Apply(move, &script);
  turn_ = std::move(script);
  coinsShown_ = 0;
  if (IsReplay()) {  // a replay keeps nothing and pays nothing
    coinsToShow_.clear();
    return true;
  }
  // Coins are counted here so that they are saved with the board that earned them; the animation
  // only shows them later.
  coinsToShow_ = rewards.Count(outcome.tally.upgrades);
  KeepRulesState();
  auto& progress = UserProgress::Of(Ctx());
  progress.KeepGameState(GameId());
  // Raised ahead of the animation so that the StateUpdate handler does not save again as the live
  // score climbs. With a best of 100 and a turn ending at 120, the handler stays quiet up to 120.
  savedTopScore = std::max(gameState->TopScore(), rules_->Score());
  // Listeners run before the save, so progress they change here is stored along with the final
  // turn.
  if (rules_->IsOver()) GameEnding().Invoke(FinishedGame{static_cast<std::int32_t>(rules_->Score()), finishedRecord_});
  progress.Save();  // the turn, whole, in one transaction
  if (pay) progress.AnnounceProgress();  // a price paid shows at once
  return true;
}

void GameController_Tumblor::AnimateChains(std::function<void()> onStill) {
  merges.Play(std::move(turn_.chains), std::move(onStill));
  turn_.chains.clear();
}

void GameController_Tumblor::FinishTurn() {
  // The flags come down before PlayHeldInput, because a held release can begin the next drop at
  // once and raise them again; clearing them afterwards would undo that drop's own flags.
  isWaitAnim = false;
  isAnimating = false;
  dropUnderWay_ = false;
  // The live score has caught up with the stored one by now; a set-up outside the rules (a
  // test's merge) is the only way it could not have.
  if (rules_ && rules_->IsOver()) {
    EndGame();
    return;
  }
  PlayHeldInput();
}

// Only a drop's turn holds a touch for later: during a power-up a touch on the board is the
// player reaching for a brick, not asking for a drop.
void GameController_Tumblor::HoldInput(int column, bool released) {
  if (gameOver || PowerSelecting() || !dropUnderWay_) return;
  // The last column touched wins: a touch on 1, a drag to 3 and a release during one fall become a
  // single drop into 3. A release comes in with column -1, which leaves the held column as it is.
  if (column >= 0 && column != heldColumn_) {
    if (heldColumn_ >= 0) TintStrip(heldColumn_, 0);
    heldColumn_ = column;
    TintStrip(column, 0.3f);  // the aim shows at once
  }
  if (released && heldColumn_ >= 0) heldRelease_ = true;
}

void GameController_Tumblor::PlayHeldInput() {
  if (heldColumn_ < 0 || !TakesInput()) return;
  // The held touch is copied and cleared before it is played, since playing it may start a turn
  // during which a new touch is held in the same fields.
  const int column = heldColumn_;
  const bool release = heldRelease_;
  heldColumn_ = -1;
  heldRelease_ = false;
  OnTapMove(column);
  if (release) OnDown();
}

// Every handler is bound to the controller, so a destroyed play area leaves none behind.
void GameController_Tumblor::SubscribeInput() {
  if (controls == Controls::Tap) {
    if (!tapInputController) return;
    auto& tap = *tapInputController;
    tap.PointerDown.Add(*this, [this](int column) { OnTapMove(column); });
    tap.PointerDrag.Add(*this, [this](int column) { OnTapMove(column); });
    tap.PointerUp.Add(*this, [this] { OnDown(); });
    tap.PointerExit.Add(*this, [] {});
    CreateColumnStrips();
  } else {
    InputController::Left().Add(*this, [this] { OnLeft(); });
    InputController::Right().Add(*this, [this] { OnRight(); });
    InputController::Down().Add(*this, [this] { OnDown(); });
  }
}

void GameController_Tumblor::CreateColumnStrips() {
  auto& ctx = Ctx();
  platform::Vec2 board = fieldTransform->Rect().Size();
  // Strips are made in column order because StripImage finds a column's strip by its child index.
  for (int column = 0; column < bricksCount.x; ++column) {
    platform::GameObject* strip = ctx.Instantiate(columnStripTemplate, fieldTransform.Get());
    if (!strip) return;
    strip->SetParent(&tapInputController->Owner(), false);
    auto& rect = strip->Rect();
    rect.SetAnchors({0, 0}, {0, 0});
    // Each strip lines up with the bricks of its column and covers the board's height: on a board
    // of 500 by 700 it is 100 by 700, placed at height 350.
    rect.anchoredPosition = {GetBrickPosition(Coords{column, 0}).x, board.y * 0.5f};
    rect.sizeDelta = {board.x / static_cast<float>(bricksCount.x), board.y};
  }
}

void GameController_Tumblor::FetchGameState() {
  gameState = UserProgress::Of(Ctx()).GameStateOrNew<GameStateTumblor>(GameId());
  // A new best is stored the moment it is reached, as the counters are on every merge.
  savedTopScore = gameState->TopScore();
  gameState->StateUpdate.Add(*this, [this] {
    if (gameState->TopScore() > savedTopScore) SaveGameState();
  });
}

void GameController_Tumblor::SaveGameState() {
  // Focus loss, destruction and StoreBoard all save through here, so this one test keeps a replay
  // from writing over the player's stored game.
  if (IsReplay()) return;
  savedTopScore = gameState->TopScore();
  UserProgress::Of(Ctx()).SaveGameState(GameId());
}

void GameController_Tumblor::OnApplicationFocus(bool focused) {
  if (!focused && gameState) SaveGameState();
}

void GameController_Tumblor::OnDestroy() {
  if (gameState) SaveGameState();  // the game quits, or a restart replaces this play area
}

// ---- Spawning ------------------------------------------------------------------------------

int GameController_Tumblor::GetColorIndex(int number) { return BrickNumber::ColorIndex(number); }

void GameController_Tumblor::ShowNextBrick() {
  if (nextBrick && rules_) BrickNumber::Set(*nextBrick, rules_->NextBrick());
}

// The preview is made without a number, since in a stored game rules_ does not exist yet at this
// point; ShowNextBrick fills it in once the rules are ready.
void GameController_Tumblor::SpawnNextBrick() {
  auto* brick = Ctx().Instantiate<NumberedBrick>(brickTemplate, nextBrickPoint.Get());
  if (!brick) return;
  auto& rect = brick->Rect();
  rect.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  rect.anchoredPosition = {0, 0};
  nextBrick = brick;
}

// The aiming brick starts where the preview shows it; aiming moves it over its column.
void GameController_Tumblor::Spawn(int number, bool isShow) {
  auto* brick = Ctx().Instantiate<NumberedBrick>(brickTemplate, fieldTransform.Get());
  if (!brick) return;
  brick->Rect().SetWorldPosition(nextBrick->Rect().WorldPosition());
  BrickNumber::Set(*brick, number);
  brick->SetSize(brickWidth());
  dummyBrick = brick;
  // While hidden, the aiming brick can occupy a top cell of the grid without counting in
  // VisibleBoard. MoveDown makes it visible when it falls or lands.
  brick->Owner().SetActive(isShow);
}

// The aiming brick, the preview and the rules have to carry the same number, because BeginDrop
// sends the aiming brick's number with the move and FullMerge sends the preview's.
void GameController_Tumblor::selectedNumber(int num) {
  if (dummyBrick) BrickNumber::Set(*dummyBrick, num);
  if (nextBrick) BrickNumber::Set(*nextBrick, num);
  if (!rules_) return;
  rules_->SetNextBrick(num);
  StoreBoard();  // a bought start number survives a quit
}

// ---- The turn ------------------------------------------------------------------------------

bool& GameController_Tumblor::TopFlag(int column) {
  // The order of the flags is the order of the columns. A column outside the board is clamped to
  // the nearest one, so -1 would read the first column's flag; callers with an unchecked column
  // test its range first.
  bool* flags[kColumns] = {&isFirst, &isSecond, &isMiddle, &isThird, &isForth};
  return *flags[std::clamp(column, 0, kColumns - 1)];
}

void GameController_Tumblor::RecomputeTopRowFlags() {
  for (int column = 0; column < bricksCount.x; ++column) TopFlag(column) = BrickAt({column, TopRow()}) != nullptr;
}

platform::Image* GameController_Tumblor::StripImage(int column) const {
  if (!tapInputController) return nullptr;
  platform::GameObject* strip = tapInputController->Owner().Child(column);
  return strip ? strip->GetComponent<platform::Image>() : nullptr;
}

void GameController_Tumblor::TintStrip(int column, float alpha) {
  platform::Image* image = StripImage(column);
  if (!image) return;
  image->color = platform::Color{1, 1, 1, alpha};
  // The wash alone hardly shows on a light board: the strip's frame, where it has one, outlines
  // the aimed column in a colour that stands out.
  if (platform::GameObject* frame = image->Owner().FindChild("Frame")) frame->SetActive(alpha > 0);
}

bool GameController_Tumblor::TakesInput() const { return !IsBusy() && !PowerSelecting(); }

void GameController_Tumblor::OnTapMove(int value) {
  if (!TakesInput()) return HoldInput(value, false);
  TintStrip(value, 0.3f);
  if (value != preValue) {
    isTapMove = true;
    isNotMove = true;
    // Aiming enters the brick in the top cell of its column, so leaving that column has to take it
    // out again, or the grid would hold the same brick twice.
    bool columnInRange = preValue >= 0 && preValue < bricksCount.x;
    // A set flag means a real brick sits in that top cell: leave it alone.
    if (columnInRange && !TopFlag(preValue)) SetBrickAt({preValue, TopRow()}, nullptr);
    TintStrip(preValue, 0);
    preValue = value;
  }
  // Over a full column Move changes nothing: currentBrick keeps its old column while preValue
  // names the aimed one. OnDown therefore looks at preValue to decide between a merge at the top
  // and an ordinary drop.
  Move(value);
  isTapMove = true;
}

void GameController_Tumblor::Move(int value) {
  // The aiming brick itself also counts as an occupant, so a drag that stays within one column
  // ends here.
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
  if (!TakesInput()) return HoldInput(-1, true);
  if (!isTapMove) return;
  // Uses up the aim: another release does nothing until OnTapMove has chosen a column again.
  isTapMove = false;
  TintStrip(preValue, 0);
  Ctx().GetLog().Info(std::string("OnDown : ") + (isNotMove ? "False" : "True"));
  // Read this flag by its use, not its name: it is true once a column has been chosen, and a
  // release without that is ignored.
  if (!isNotMove) return;
  // Raised before the move is tried, so listeners also hear of a release over a full column that
  // FullMerge then turns down.
  PlayerDropped().Invoke();
  if (preValue >= 0 && preValue < bricksCount.x && TopFlag(preValue)) {
    Ctx().GetLog().Info("isFirst : " + std::to_string(preValue));
    FullMerge(preValue);
    return;
  }
  BeginDrop();
}

bool GameController_Tumblor::BeginDrop() {
  // The rules must accept the drop before any falling state is set; on a refusal the aiming brick
  // stays where it is.
  if (!PlayMove(rules::Move::Drop(currentBrick.x, dummyBrick->Number()))) return false;
  dropUnderWay_ = true;
  isWaitAnim = true;
  isFalling = true;
  timeSinceMoveDown = 0;
  MoveDown();
  // Has to follow the first MoveDown. Before it, the falling brick still sits in the top cell and
  // would mark its column full; after it, the flag is set only if the brick could not leave that
  // cell.
  RecomputeTopRowFlags();
  ShowNextBrick();
  return true;
}

void GameController_Tumblor::Update() {
  if (isAnimating) return;
  timeSinceMoveDown += Ctx().GetTime().deltaTime;
  float step = 1.0f / fallSpeed;
  if (isFalling && timeSinceMoveDown >= step) {
    // Subtracting the step instead of zeroing the timer keeps the remainder: at 10 cells a second,
    // 0.13 s moves one cell and carries 0.03 s over to the next.
    timeSinceMoveDown -= step;
    MoveDown();
  }
  GlideFallingBrick();
}

// The grid moves the falling brick a whole cell per step; on screen it glides between the
// steps, so that a fall looks like the slides of a merge rather than a jump per cell.
void GameController_Tumblor::GlideFallingBrick() {
  if (!isFalling || isAnimating || !dummyBrick || currentBrick.y < 1) return;
  const Coords below{currentBrick.x, currentBrick.y - 1};
  // With a brick below there is nothing to glide into; the falling brick rests in its cell until
  // the next step lands it.
  if (BrickAt(below)) return;
  // The share of the current step that has passed: at 10 cells a second, 0.04 s puts the brick 40%
  // of the way down. The clamp keeps it within the next cell when a slow frame leaves more than a
  // step on the timer.
  const float progress = std::clamp(timeSinceMoveDown * fallSpeed, 0.0f, 1.0f);
  const platform::Vec2 from = GetBrickPosition(currentBrick), to = GetBrickPosition(below);
  dummyBrick->Rect().anchoredPosition = from + (to - from) * progress;
}

void GameController_Tumblor::MoveDown() {
  NumberedBrick& brick = *dummyBrick;
  Coords below{currentBrick.x, currentBrick.y - 1};
  // One call moves the brick one cell down. When the cell below is taken or the floor is reached,
  // the rest of the method lands it instead.
  if (isFalling && currentBrick.y >= 1 && !BrickAt(below)) {
    brick.Owner().SetActive(true);
    SetBrickAt(currentBrick, nullptr);
    currentBrick = below;
    SetBrickAt(currentBrick, &brick);
    brick.Rect().anchoredPosition = GetBrickPosition(currentBrick);
    return;
  }
  brick.Owner().SetActive(true);
  Coords start = StartCell();
  // Covers a brick that lands in the start cell without having been entered in the grid by aiming;
  // the merges need to find it there.
  if (currentBrick == start && !BrickAt(start)) {
    SetBrickAt(start, &brick);
    brick.Rect().anchoredPosition = GetBrickPosition(start);
  }
  // Stops Update from taking further steps while the landing and the chains play. isFalling stays
  // set until EndTurn.
  isAnimating = true;
  if (landingSfx) landingSfx->Play();
  brick.DoLandingAnimation([this] { AnimateChains([this] { EndTurn(); }); });
}

void GameController_Tumblor::EndTurn() {
  isFalling = false;
  currentBrick = StartCell();
  if (rules_ && rules_->IsOver()) {
    EndGame();
    return;
  }
  RecomputeTopRowFlags();
  Spawn(nextBrick->Number(), false);
  // Comes last because it may play a held touch at once, and that needs the new aiming brick, the
  // start cell and fresh column flags.
  FinishTurn();
}

void GameController_Tumblor::EndGame() {
  // Stays set for good, so Update does nothing more on this board.
  isAnimating = true;
  gameOver = true;
  if (heldColumn_ >= 0) TintStrip(heldColumn_, 0);
  heldColumn_ = -1;
  if (IsReplay()) return;  // a replay's end is its board alone
  FinishedGame finished{gameState->Score(), finishedRecord_};
  SaveGameState();
  OnGameOver();
  GameFinished().Invoke(finished);
  Ctx().GetLog().Info("OnGameOver");
  if (auto* director = Director::Instance(); director && director->gameoverScreen)
    director->gameoverScreen->SetActive(true);
}

void GameController_Tumblor::PlaceBrick(Coords cell, int number) {
  if (!Contains(cell) || !dummyBrick) return;  // outside the board, or a controller that never started
  if (auto* old = BrickAt(cell)) Ctx().Destroy(&old->Owner());
  PutBrick(cell, number);
  RecomputeTopRowFlags();
  // Hands the new arrangement to the rules as well; otherwise the next move would be worked out on
  // the old board.
  if (rules_) rules_->Rearrange(VisibleBoard());
}

void GameController_Tumblor::PutBrick(Coords cell, int number) {
  auto* brick = Ctx().Instantiate<NumberedBrick>(brickTemplate, fieldTransform.Get());
  if (!brick) return;
  BrickNumber::Set(*brick, number);
  brick->SetSize(brickWidth());
  brick->Rect().anchoredPosition = GetBrickPosition(cell);
  SetBrickAt(cell, brick);
}

// ---- Merges ------------------------------------------------------------------------------

bool GameController_Tumblor::FullMerge(int value) {
  NumberedBrick* top = BrickAt({value, TopRow()});
  // A full column takes a brick only if its top brick has the same number. Otherwise nothing is
  // played and the aiming brick remains for another try.
  if (!top || top->Number() != nextBrick->Number()) return false;
  if (!PlayMove(rules::Move::Drop(value, nextBrick->Number()))) return false;
  dropUnderWay_ = true;
  BrickNumber::Set(*top, turn_.toppedNumber);
  ShowNextBrick();
  Ctx().GetLog().Info("FullMerge : " + std::to_string(nextBrick->Number()));
  // The aiming brick never entered the grid, so it is kept and given the following number.
  // ShowNextBrick must have updated the preview first.
  BrickNumber::Set(*dummyBrick, nextBrick->Number());
  FinishWithChains();
  return true;
}

void GameController_Tumblor::FinishWithChains() {
  // Ends the turns that leave the aiming brick unused: a merge at the top, a hammer and a swap.
  // Unlike EndTurn it spawns no new one.
  AnimateChains([this] {
    RecomputeTopRowFlags();
    FinishTurn();
  });
}

void GameController_Tumblor::VideoAds() {
  // The answer comes back within this run: the ad networks' state is the run's own.
  ads::AdsManager::Rewarded_Google([&run = Ctx()](bool rewarded) {
    run.GetLog().Info(std::string("Rewarded_Google : ") + (rewarded ? "True" : "False"));
    if (!rewarded) return;
    auto& progress = UserProgress::Of(run);
    // Works on the run's progress alone, so the coins are paid even if this play area is gone when
    // the answer arrives.
    progress.SetCoins(platform::SaturatingAdd(progress.Coins(), 100));
    EventManager::Invoke_CoinsPaid(100);
  });
}

void GameController_Tumblor::Spin() {
  Director* director = Director::Instance();
  if (!director) return;
  if (director->SpinScreen) director->SpinScreen->SetActive(true);
  if (director->menuBtn) director->menuBtn->SetActive(false);
  if (director->closeBtn) director->closeBtn->SetActive(true);
}

// ---- Replay -------------------------------------------------------------------------------

void GameController_Tumblor::Replay(rules::GameRules game) {
  // Has to be called before Start, which chooses between a replay and the stored game and expects
  // the rules to be in place for a replay.
  rules_ = std::move(game);
  replay_ = true;
}

void GameController_Tumblor::StartReplay() {
  SpawnNextBrick();
  CreateEmptyField();
  gameState = std::make_shared<GameStateTumblor>();  // the replay's own, kept nowhere
  gameState->SetScore(rules_->Score());
  PutBricks(rules_->GetBoard().Field());
  if (rules_->IsOver()) EndGame();
}

bool GameController_Tumblor::PlayRecordedMove(const rules::Move& move) {
  // Refuses a move while a turn is still being shown, so whoever plays a record has to wait for
  // the board to come to rest between moves.
  if (!IsReplay() || !HasStarted() || IsBusy() || gameOver) return false;
  switch (move.kind) {
    // The recorded drop must equal the one the rules would make in that column now, so a record
    // that has drifted from the game is refused.
    case rules::MoveKind::Drop: return move == rules_->DropInto(move.column) && ReplayDrop(move.column);
    case rules::MoveKind::Hammer: return ReplayHammer(move.cells[0]);
    case rules::MoveKind::Swap: return ReplaySwap(move.cells[0], move.cells[1]);
  }
  return false;
}

bool GameController_Tumblor::ReplayDrop(int column) {
  if (column < 0 || column >= bricksCount.x) return false;
  if (TopFlag(column)) return FullMerge(column);
  Move(column);
  // Move gives no answer of its own; currentBrick.x shows whether the brick really got to the
  // column.
  return currentBrick.x == column && BeginDrop();
}

// The brick shrinks away where the player's hammer struck it; the bricks above fall after.
bool GameController_Tumblor::ReplayHammer(Coords cell) {
  NumberedBrick* brick = BrickAt(cell);
  if (!brick || !PlayMove(rules::Move::Hammer(cell))) return false;
  isAnimating = true;
  // The cell is emptied at once so that the chains find it free, while the object lives on until
  // it has shrunk away.
  SetBrickAt(cell, nullptr);
  platform::GameObject& gone = brick->Owner();
  platform::TweenSettings shrink{.duration = replayPowerSeconds};
  shrink.onComplete = [this, object = platform::Ref<platform::GameObject>(gone)] {
    Ctx().Destroy(object.Get());
    FinishWithChains();
  };
  Ctx().Tweens().Start(platform::TweenMotion::Scale(gone, {0, 0}, std::move(shrink)));
  return true;
}

// Both bricks slide at once, each to the other's cell; the chains wait for the last to arrive.
bool GameController_Tumblor::ReplaySwap(Coords a, Coords b) {
  NumberedBrick* first = BrickAt(a);
  NumberedBrick* second = BrickAt(b);
  if (!first || !second || !PlayMove(rules::Move::Swap(a, b))) return false;
  isAnimating = true;
  powers.SwapBricks(a, b);
  // Shared by both callbacks, which outlive this call. The first arrival lowers it to 1, the
  // second to 0, and that one starts the chains.
  auto sliding = std::make_shared<int>(2);
  for (auto [brick, to] : {std::pair{first, b}, std::pair{second, a}}) {
    platform::TweenSettings slide{.duration = replayPowerSeconds};
    slide.onComplete = [this, sliding] {
      if (--*sliding == 0) FinishWithChains();
    };
    Ctx().Tweens().Start(platform::TweenMotion::AnchoredPosition(brick->Owner(), GetBrickPosition(to), std::move(slide)));
  }
  return true;
}

}  // namespace tumblor
