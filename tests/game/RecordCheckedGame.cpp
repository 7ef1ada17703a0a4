/*
 * Plays one random game from a seed through the real buttons and touches, and checks after each
 * action that the game's own record tells the same story as the screen. Play sets the game up with
 * Begin, then alternates NextTurn, which acts and says which move it expects to be recorded, with
 * Check, which compares that with the record and the record's replay with the scene. movesBefore_
 * carries the number of moves confirmed so far from one check to the next. The first mismatch
 * stays in report_ and ends the run; a game that reaches its end is also checked against its
 * finish announcement.
 */
#include "game/RecordCheckedGame.h"

#include <charconv>

#include "ads/AdNetworks.h"
#include "ads/AdSimulator.h"
#include "platform/Button.h"
#include "progress/AppPathConfig.h"
#include "progress/Director.h"
#include "progress/UserProgress.h"
#include "rules/RecordReplay.h"
#include "themes/ScoreCounter.h"
#include "themes/TopScoreCounter.h"

namespace tumblor::testing {

namespace {

constexpr std::int32_t kStartNumbers[] = {2, 512, 2048, 8192};
// The same day in two notations, one for the clock and one for the stored reward day; change both
// together.
constexpr const char* kDay = "2024-05-01T10:00:00";
constexpr const char* kDayTaken = "01/05/24";
// These must equal what the game charges: Hammer and Swap work out from them whether a tool should
// take aim, and report a mismatch when it does otherwise.
constexpr int kHammerPrice = 100, kSwapPrice = 150;
// A video plays for a second here rather than five: the check is that it leaves the game alone.
constexpr const char* kVideoSeconds = "1";
constexpr int kVideoFrames = 20 * 60;
// Logged as a marker just before the video is asked for; VideoAnswered looks no further back than
// this text.
constexpr const char* kVideoAsked = "RecordCheckedGame : the free-coins video";

std::string CellName(Coords cell) { return "(" + std::to_string(cell.x) + ", " + std::to_string(cell.y) + ")"; }

// Words both the move asked for and the move recorded, so a mismatch message can set them side by
// side.
std::string Describe(const rules::Move& move) {
  switch (move.kind) {
    case rules::MoveKind::Drop:
      return "a drop of " + std::to_string(move.number) + " into column " + std::to_string(move.column);
    case rules::MoveKind::Hammer: return "a hammer on " + CellName(move.cells[0]);
    case rules::MoveKind::Swap: return "a swap of " + CellName(move.cells[0]) + " and " + CellName(move.cells[1]);
  }
  return "a move of unknown kind";
}

// True while either tool waits for the player to pick a brick.
bool Selecting() { return AppPathConfig::HammerTap() || AppPathConfig::SettingTap(); }

}  // namespace

// A run ends at game over, at the first mismatch or at kMaxTurns moves. Refused taps, cancelled
// tools and videos record no move and so do not raise turns, which is why the actions have a limit
// of their own, twice as high.
CheckedGameReport RecordCheckedGame::Play(std::uint32_t seed) {
  RecordCheckedGame game(seed);
  if (!game.Begin()) return game.report_;
  for (int action = 0; action < 2 * kMaxTurns && game.report_.turns < kMaxTurns; ++action) {
    if (game.Board().IsGameOver()) break;
    if (!game.Check(game.NextTurn())) return game.report_;
  }
  game.report_.ended = game.Board().IsGameOver();
  if (game.report_.ended) game.CheckFinish();
  return game.report_;
}

// One seed feeds both the player's choices and the game, so a reported seed repeats the run.
// setup_ is drawn from random_ and then used to build game_, so the members must be initialised in
// this order.
RecordCheckedGame::RecordCheckedGame(std::uint32_t seed)
    : seed_(seed), random_(seed), setup_(Choose(random_)), game_(Prepare(setup_), {}, seed) {
  report_.seed = seed;
  GameController_Tumblor::GameFinished().Add(
      [this](const GameController_Tumblor::FinishedGame& game) { finished_ = game; });
}

// Makes the same seven draws whatever they give, even a start number that no start way will use. A
// draw added, removed or moved changes the game that each seed stands for.
RecordCheckedGame::Setup RecordCheckedGame::Choose(std::mt19937& random) {
  Setup setup;
  setup.sound = random() % 2 == 0;
  setup.adsFill = random() % 2 == 0;
  // Cases 2 and 3 share the default, so half the games on average start without a chosen number.
  switch (random() % 4) {
    case 0: setup.startWay = StartWay::Handed; break;
    case 1: setup.startWay = StartWay::Form; break;
    default: setup.startWay = StartWay::None; break;
  }
  setup.startNumber = kStartNumbers[random() % std::size(kStartNumbers)];
  setup.hammers = static_cast<int>(random() % 4);
  setup.swaps = static_cast<int>(random() % 4);
  // Enough for a tool or a start number now and then, and sometimes one coin short.
  constexpr int kCoins[] = {0, 99, 100, 149, 150, 400, 1000};
  setup.coins = kCoins[random() % std::size(kCoins)];
  return setup;
}

// The returned function holds its own copy of the setup and does not depend on the caller's.
std::function<void(platform::Context&)> RecordCheckedGame::Prepare(const Setup& setup) {
  return [setup](platform::Context& ctx) {
    auto& prefs = ctx.Prefs();
    // A day whose reward is taken: no reward screen over the board, the same day every run.
    ctx.Clock().Set(*platform::LocalDateTime::Parse(kDay));
    prefs.SetString("REWARDTIME", kDayTaken);
    prefs.SetInt("HammerPower", setup.hammers);
    prefs.SetInt("SettingPower", setup.swaps);
    prefs.SetString("UserProgress", "{\"coins\":" + std::to_string(setup.coins) + "}");
    auto& simulator = ads::AdNetworks::Of(ctx).Simulator(ctx);
    for (ads::AdNetwork network : ads::kAdNetworks)
      simulator.Set(network, std::nullopt, "fill", setup.adsFill ? "always" : "never");
    simulator.Set(ads::AdNetwork::Google, ads::AdFormat::Rewarded, "showLength", kVideoSeconds);
  };
}

// ---- The player's hands --------------------------------------------------------------------

bool RecordCheckedGame::Fail(std::string what) {
  // Only the first mismatch is kept, since later ones may just follow from it. The result is false
  // in either case, so that a check can return Fail(...) directly.
  if (report_.mismatch.empty())
    report_.mismatch = "seed " + std::to_string(seed_) + " (game seed " + report_.rulesSeed + "), " + std::move(what);
  return false;
}

// Inside a frame, as a tap on it would press it.
bool RecordCheckedGame::Press(std::string_view path) {
  // True means that the button was found and its press handed to the main thread, not that the
  // press had an effect; callers check the effect themselves.
  platform::GameObject* object = game_.ctx->Find(path);
  auto* button = object ? object->GetComponent<platform::Button>() : nullptr;
  if (!button) return Fail("no button " + std::string(path) + " to press after move " + std::to_string(movesBefore_));
  // The press runs later, inside the frame, and the button may be gone by then; the reference is
  // tested before use.
  platform::Ref<platform::Button> target(button);
  game_.ctx->MainThread().Post([target] {
    if (target) target->Press();
  });
  game_.Frames(1);
  return true;
}

// The cell must hold a brick, as the cells from Bricks do. Its position is read once, so that down
// and up hit the same point.
void RecordCheckedGame::TapCell(Coords cell) {
  platform::Vec2 centre = Board().BrickAt(cell)->Rect().WorldPosition();
  game_.ctx->GetInput().QueuePointer(platform::PointerAction::Down, centre);
  game_.Pointer(platform::PointerAction::Up, centre);
}

// Turns may ignore the result: a failure is kept in report_, and the next Check stops on it.
bool RecordCheckedGame::Settle(const std::string& what) {
  if (game_.Settle()) return true;
  return Fail(what + " after move " + std::to_string(movesBefore_) + " never settled");
}

// Goes column by column, each from row 0 up. The fixed order matters because the tools pick by
// random index, and a seed must find the same brick again.
std::vector<Coords> RecordCheckedGame::Bricks() {
  std::vector<Coords> bricks;
  for (int x = 0; x < Board().bricksCount.x; ++x)
    for (int y = 0; y < Board().bricksCount.y; ++y)
      if (Board().NumberAt({x, y}) != 0) bricks.push_back({x, y});
  return bricks;
}

std::int32_t RecordCheckedGame::ShownScore() {
  for (platform::GameObject* object : game_.ctx->ActiveObjects()) {
    auto* counter = object->GetComponent<ScoreCounter>();
    // The top score's counter can be found as a ScoreCounter too, so it is passed over by its own
    // type.
    if (!counter || dynamic_cast<TopScoreCounter*>(counter) || !counter->label) continue;
    const std::string& text = counter->label->text;
    // Stays -1 if the label does not begin with a number, the same answer as when no counter is
    // found.
    std::int32_t score = -1;
    std::from_chars(text.data(), text.data() + text.size(), score);
    return score;
  }
  return -1;
}

bool RecordCheckedGame::AdOnScreen() {
  const ads::AdSimulator* simulator = ads::AdNetworks::Of(*game_.ctx).SimulatorIfAny();
  return simulator && (simulator->ShowingAd() || simulator->ShownBannerHeight());
}

// ---- The game --------------------------------------------------------------------------------

bool RecordCheckedGame::Begin() {
  report_.sound = setup_.sound;
  game_.Frames(2);
  if (!Press("TapToPlay")) return false;
  game_.Frames(60);  // a banner that fills is on screen by now
  report_.adsShown = AdOnScreen();
  // The sound goes first, because starting through the form replaces the play area and brings back
  // the tap-to-play cover.
  if (!setup_.sound && !TurnSoundOff()) return false;
  if (setup_.startWay == StartWay::Form && !StartThroughTheForm()) return false;
  if (setup_.startWay == StartWay::Handed) {
    Board().selectedNumber(setup_.startNumber);
    report_.startNumber = setup_.startNumber;
  }
  // Rules is tested before its seed is read, and the seed is noted early so that later mismatch
  // messages can name it.
  if (!Board().Rules()) return Fail("the board never started");
  report_.rulesSeed = std::to_string(Board().Rules()->Stream().Seed());
  // A startNumber of 0 means that none was chosen, and then any first brick will do.
  if (report_.startNumber != 0 && Board().nextBrick->Number() != report_.startNumber)
    return Fail("the start number " + std::to_string(report_.startNumber) + " shows as " +
                std::to_string(Board().nextBrick->Number()));
  // Checks the untouched board too: no move was asked for, so the record must exist and be empty.
  return Check({std::nullopt, false, "the start"});
}

// The sound button is pressed once, which works only if the sound was on before; the check at the
// end catches the opposite.
bool RecordCheckedGame::TurnSoundOff() {
  if (!Press("Menu") || !Press("MenuScreen/Card/Sound") || !Press("Close")) return false;
  if (Director::Instance()->isSound) return Fail("the menu's sound button left the sound on");
  return true;
}

// NEW GAME from the menu, then the chosen number; one the coins do not cover is refused, and
// the free 2 is played instead.
bool RecordCheckedGame::StartThroughTheForm() {
  if (!Press("Menu") || !Press("Replay") || !Press("YES")) return false;
  game_.Frames(1);  // the new play area sets itself up
  const std::string option = "StartFormScreen/Card/" + std::to_string(setup_.startNumber);
  if (!Press(option) || !Press("StartFormScreen/Card/Play")) return false;
  report_.startNumber = setup_.startNumber;
  // A form that is still there after Play means the number was refused, for example 8192 with no
  // coins.
  if (game_.ctx->Find("StartFormScreen")) {
    if (!Press("StartFormScreen/Card/2") || !Press("StartFormScreen/Card/Play")) return false;
    report_.startNumber = 2;
  }
  report_.startForm = true;
  return Press("TapToPlay");
}

// Of 100 rolls, 0 to 4 strike with the hammer, 5 to 9 swap, 10 and 11 cancel a tool, 12 and 13
// watch the video, and the other 86 tap a column.
RecordCheckedGame::Asked RecordCheckedGame::NextTurn() {
  const unsigned roll = random_() % 100;
  if (roll < 5) return Hammer();
  if (roll < 10) return Swap();
  if (roll < 12) return CancelATool();
  if (roll < 14) return WatchTheVideo();
  return TapColumn();
}

RecordCheckedGame::Asked RecordCheckedGame::TapColumn() {
  const int column = static_cast<int>(random_() % Board().bricksCount.x);
  const std::int32_t next = Board().nextBrick->Number();
  const std::int32_t top = Board().NumberAt({column, Board().bricksCount.y - 1});
  Asked asked;
  // A full column still takes a brick equal to its top one: with 8 on top, a next 8 is a top
  // merge, while a next 2 is refused. The refused tap is made all the same, and Check then expects
  // no new move.
  if (top == 0 || top == next) {
    asked.move = rules::Move::Drop(column, next);
    asked.topMerge = top != 0;
    asked.what = Describe(*asked.move) + (asked.topMerge ? ", a top merge" : "");
  } else {
    asked.what = "a tap on full column " + std::to_string(column);
  }
  game_.Drop(column);
  Settle(asked.what);
  return asked;
}

RecordCheckedGame::Asked RecordCheckedGame::Hammer() {
  auto& ctx = *game_.ctx;
  // Worked out before the press, which may change the stock or the coins. With no hammers, 99
  // coins are too few and 100 are enough.
  const bool payable = ctx.Prefs().GetInt("HammerPower", 0) > 0 || UserProgress::Current().Coins() >= kHammerPrice;
  Asked asked{std::nullopt, false, payable ? "a hammer" : "a hammer the player cannot pay for"};
  if (!Press("HammerButton")) return asked;
  // Checked both ways: a tool that can be paid for must take aim, and one that cannot must not.
  if (AppPathConfig::HammerTap() != payable) Fail(asked.what + (payable ? " that never took aim" : " that took aim"));
  if (!payable || !AppPathConfig::HammerTap()) return asked;
  const std::vector<Coords> bricks = Bricks();
  // asked.move stays empty here, so Check expects that closing the tool recorded nothing.
  if (bricks.empty()) {
    asked.what = "a hammer with no brick to strike, closed";
    Press("PowerClose");
    return asked;
  }
  const Coords cell = bricks[random_() % bricks.size()];
  asked.move = rules::Move::Hammer(cell);
  asked.what = Describe(*asked.move);
  TapCell(cell);
  Settle(asked.what);
  return asked;
}

RecordCheckedGame::Asked RecordCheckedGame::Swap() {
  auto& ctx = *game_.ctx;
  const bool payable = ctx.Prefs().GetInt("SettingPower", 0) > 0 || UserProgress::Current().Coins() >= kSwapPrice;
  Asked asked{std::nullopt, false, payable ? "a swap" : "a swap the player cannot pay for"};
  if (!Press("SwapButton")) return asked;
  if (AppPathConfig::SettingTap() != payable) Fail(asked.what + (payable ? " that never took aim" : " that took aim"));
  if (!payable || !AppPathConfig::SettingTap()) return asked;
  std::vector<Coords> bricks = Bricks();
  if (bricks.size() < 2) {
    asked.what = "a swap with fewer than two bricks, closed";
    Press("PowerClose");
    return asked;
  }
  const size_t first = random_() % bricks.size();
  const Coords a = bricks[first];
  // The first brick leaves the list before the second draw, so a swap never names the same cell
  // twice.
  bricks.erase(bricks.begin() + static_cast<std::ptrdiff_t>(first));
  const Coords b = bricks[random_() % bricks.size()];
  asked.move = rules::Move::Swap(a, b);
  asked.what = Describe(*asked.move);
  TapCell(a);
  TapCell(b);
  Settle(asked.what);
  return asked;
}

RecordCheckedGame::Asked RecordCheckedGame::CancelATool() {
  const bool hammer = random_() % 2 == 0;
  Asked asked{std::nullopt, false, std::string(hammer ? "a hammer" : "a swap") + " closed before it struck"};
  if (!Press(hammer ? "HammerButton" : "SwapButton")) return asked;
  // A tool the player cannot pay for never takes aim, so there may be nothing to close.
  if (Selecting()) Press("PowerClose");
  if (Selecting()) Fail(asked.what + " kept the board waiting for a brick");
  return asked;
}

// The free-coins video, played to its end where ads fill (and refused where they do not);
// the board waits until its answer has come and its pop-up is gone.
RecordCheckedGame::Asked RecordCheckedGame::WatchTheVideo() {
  Asked asked{std::nullopt, false, "the free-coins video"};
  game_.ctx->GetLog().Info(kVideoAsked);
  if (!Press("VideoAds")) return asked;
  const ads::AdSimulator* simulator = ads::AdNetworks::Of(*game_.ctx).SimulatorIfAny();
  platform::GameObject* popUp = Director::Instance()->collectScreen.Get();
  // Steps one frame at a time so that an ad showing only briefly is still noticed. The answer
  // alone is not enough to go on, because the pop-up that follows it may still cover the board.
  for (int frame = 0; frame < kVideoFrames; ++frame) {
    if (simulator && simulator->ShowingAd()) report_.adsShown = true;
    if (VideoAnswered() && !(popUp && popUp->ActiveSelf())) return asked;
    game_.Frames(1);
  }
  Fail(asked.what + " after move " + std::to_string(movesBefore_) + " never left the board");
  return asked;
}

// The video button's callback logs its answer, paid or not, after the line logged when it was asked.
bool RecordCheckedGame::VideoAnswered() {
  // Reads from the newest line back to the marker, so the answer to an earlier video is not taken
  // for this one.
  const auto& lines = game_.ctx->GetLog().Lines();
  for (auto line = lines.rbegin(); line != lines.rend() && line->text != kVideoAsked; ++line)
    if (line->text.rfind("Rewarded_Google : ", 0) == 0) return true;
  return false;
}

// ---- The checks ------------------------------------------------------------------------------

bool RecordCheckedGame::Check(const Asked& asked) {
  // The action itself may have failed already, for instance on a missing button or a board that
  // never settled; its message is kept and nothing more is compared.
  if (!report_.mismatch.empty()) return false;
  const rules::GameRules* rules = Board().Rules();
  if (!rules) return Fail(asked.what + ": the board has no game");
  // After 7 moves, a drop makes 8 due, while a tap on a full column leaves 7 due. This catches
  // both a lost move and one recorded without being asked for.
  const size_t due = movesBefore_ + (asked.move ? 1 : 0);
  const std::string at = asked.move ? "move " + std::to_string(due) + " (" + asked.what + ")"
                                    : asked.what + " after move " + std::to_string(movesBefore_);
  if (!rules->Record()) return Fail(at + ": the record is void");
  const rules::GameRecord& record = *rules->Record();
  if (record.moves.size() != due)
    return Fail(at + ": the record holds " + std::to_string(record.moves.size()) + " moves, not " +
                std::to_string(due));
  if (asked.move && !(record.moves.back() == *asked.move))
    return Fail(at + ": recorded as " + Describe(record.moves.back()));
  movesBefore_ = due;
  if (asked.move) Tally(asked);
  // Stored before the scene is compared, because CheckScene replays this text and a failed report
  // should carry the record that failed.
  report_.record = record.ToText();
  return CheckScene(record, at);
}

// The record replayed from its text, as `tumblor --verify` replays it; the next brick from the
// rules' own replay.
bool RecordCheckedGame::CheckScene(const rules::GameRecord& record, const std::string& at) {
  const rules::ReplayResult replay = rules::RecordReplay::Replay(report_.record);
  if (!replay.valid) return Fail(at + ": the record does not replay: " + replay.reason);
  for (int x = 0; x < Board().bricksCount.x; ++x)
    for (int y = 0; y < Board().bricksCount.y; ++y)
      if (const int shown = Board().NumberAt({x, y}); shown != replay.board.At({x, y}))
        return Fail(at + ": cell " + CellName({x, y}) + " shows " + std::to_string(shown) + ", the replay has " +
                    std::to_string(replay.board.At({x, y})));
  // The score is read from the label on screen, so a counter that lags behind the game counts as a
  // mismatch too.
  if (const std::int32_t shown = ShownScore(); shown != replay.score)
    return Fail(at + ": the score shows " + std::to_string(shown) + ", the replay has " +
                std::to_string(replay.score));
  if (Board().IsGameOver() != replay.ended)
    return Fail(at + (replay.ended ? ": the replay ended, the board plays on" : ": the board is over, the replay not"));
  const rules::GameRules::Replayed replayed = rules::GameRules::Replay(record);
  if (replayed.game.NextBrick() != Board().nextBrick->Number())
    return Fail(at + ": the next brick shows " + std::to_string(Board().nextBrick->Number()) + ", the replay deals " +
                std::to_string(replayed.game.NextBrick()));
  return true;
}

bool RecordCheckedGame::CheckFinish() {
  if (!finished_) return Fail("the game ended without announcing it");
  // report_.record dates from the check after the last action, so the announced record must match
  // it character for character.
  if (finished_->record != report_.record)
    return Fail("the finished game announced another record: " + finished_->record);
  const rules::ReplayResult replay = rules::RecordReplay::Replay(finished_->record);
  if (finished_->score != replay.score)
    return Fail("the finished game announced a score of " + std::to_string(finished_->score) +
                ", its record replays to " + std::to_string(replay.score));
  return true;
}

// Needs asked.move to be set. A top merge is counted instead of a drop, not as well, so the four
// counters add up to turns.
void RecordCheckedGame::Tally(const Asked& asked) {
  report_.turns = static_cast<int>(movesBefore_);
  switch (asked.move->kind) {
    case rules::MoveKind::Drop: ++(asked.topMerge ? report_.topMerges : report_.drops); break;
    case rules::MoveKind::Hammer: ++report_.hammers; break;
    case rules::MoveKind::Swap: ++report_.swaps; break;
  }
}

}  // namespace tumblor::testing
