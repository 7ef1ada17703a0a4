/*
 * Plays merge scripts as a sequence of callbacks. PlayChain takes the next chain, PlayPass starts
 * all groups of a pass, CompleteGroup waits for the last of them and upgrades the target, and Fall
 * settles the columns before the next pass. One shared Run holds the position in the scripts and
 * is captured by each callback, so it lives as long as a step is outstanding. The grid is updated
 * ahead of the animation, and a destroyed board ends the sequence without calling onComplete.
 */
#include "game/MergeChain.h"

#include <string>

#include "game/BaseGameController.h"
#include "game/BrickNumber.h"
#include "game/MergeAbsorption.h"
#include "game/NumberedBrick.h"
#include "platform/Context.h"
#include "rules/ChainResolver.h"
#include "rules/GameRules.h"

namespace tumblor {

struct MergeChain::Run {
  std::vector<rules::ChainScript> chains;
  size_t chain = 0;
  size_t pass = 0;
  int runningGroups = 0;
  std::function<void()> onComplete;
  // Valid only while `pass` is below the chain's pass count, so PlayPass checks for the end first.
  const rules::MergePass& Pass() const { return chains[chain].passes[pass]; }
};

MergeChain::MergeChain(BaseGameController& board, Hooks hooks) : board_(board), hooks_(std::move(hooks)) {}

namespace {
template <class Hook, class... Args>
void Call(const Hook& hook, Args&&... args) {
  if (hook) hook(std::forward<Args>(args)...);
}

}  // namespace

void MergeChain::Merge(std::vector<Coords> cells, std::function<void()> onComplete, bool gravityFirst) {
  if (!board_) return;
  // The rules resolve the whole chain on a board of their own before any brick moves; the tally is
  // needed for the call but not used afterwards.
  rules::Board rulesBoard = board_->VisibleBoard();
  rules::TurnTally tally;
  rules::ChainScript script;
  rules::ChainResolver::Run(rulesBoard, cells, gravityFirst, tally, &script);
  Play({std::move(script)}, std::move(onComplete));
}

void MergeChain::Play(std::vector<rules::ChainScript> chains, std::function<void()> onComplete) {
  auto run = std::make_shared<Run>();
  run->chains = std::move(chains);
  run->onComplete = std::move(onComplete);
  PlayChain(run);
}

void MergeChain::PlayChain(const std::shared_ptr<Run>& run) {
  // An empty list of chains completes at once.
  if (run->chain == run->chains.size()) {
    Call(run->onComplete);
    return;
  }
  run->pass = 0;
  const rules::ChainScript& chain = run->chains[run->chain];
  if (!chain.gravityFirst) return PlayPass(run);
  Fall(chain.leadingFalls, [this, run] { PlayPass(run); });
}

void MergeChain::PlayPass(const std::shared_ptr<Run>& run) {
  if (!board_) return;
  BaseGameController& board = *board_;
  // Called before the end check, so a chain of two passes raises it three times, the last time
  // just before the next chain or the completion.
  Call(hooks_.passStarted);
  if (run->pass == run->chains[run->chain].passes.size()) {
    ++run->chain;
    PlayChain(run);
    return;
  }
  const rules::MergePass& pass = run->Pass();
  // Every group's bricks leave the grid before any of them moves, as the rules took them off.
  std::vector<MergeAbsorption::Paths> gathers;
  for (const rules::MergeGroup& group : pass.groups) {
    auto paths = std::make_shared<std::vector<MergeAbsorption::BrickPath>>();
    for (const rules::AbsorbedBrick& absorbed : group.absorbed) {
      paths->push_back({board.BrickAt(absorbed.from), absorbed.path});
      board.SetBrickAt(absorbed.from, nullptr);
    }
    gathers.push_back(std::move(paths));
  }
  // Set in full before the first Gather, so that a group finishing at once cannot bring the count
  // to zero while others have yet to start.
  run->runningGroups = static_cast<int>(gathers.size());
  for (auto& paths : gathers) MergeAbsorption::Gather(board_, std::move(paths), [this, run] { CompleteGroup(run); });
}

void MergeChain::CompleteGroup(const std::shared_ptr<Run>& run) {
  if (--run->runningGroups > 0) return;
  if (!board_) return;
  Call(hooks_.mergingSound);
  const rules::MergePass& pass = run->Pass();
  // run->pass moves on only after the falls have landed, so Pass() still names the pass just
  // merged when this runs.
  auto next = [this, run] {
    const rules::MergePass& played = run->Pass();
    Fall(played.falls, [this, run] {
      ++run->pass;
      PlayPass(run);
    });
  };
  NumberedBrick* target = board_->BrickAt(pass.groups[pass.upgraded].target);
  // With no brick at the target the upgrade is skipped, but the falls still play and the chain
  // goes on.
  if (!target) return next();
  BrickNumber::Set(*target, pass.newNumber);
  Call(hooks_.upgraded, *target, pass.newNumber);
  platform::Ref<NumberedBrick> targetRef(target);
  target->DoMergingAnimation([this, targetRef, next] {
    if (!board_) return;
    if (targetRef) Call(hooks_.mergeShown, *targetRef);
    next();
  });
}

void MergeChain::Fall(const std::vector<rules::BrickFall>& falls, std::function<void()> then) {
  if (!board_) return;
  BaseGameController& board = *board_;
  // The board's height, logged at every settle pass: the log of a merge chain carries it.
  board.Ctx().GetLog().Info(std::to_string(board.bricksCount.y));
  if (falls.empty()) return then();
  std::vector<std::pair<NumberedBrick*, Coords>> moves;
  // The order of the falls matters: a brick going from 1 to 0 must be listed before one going from
  // 2 to 1, or the second would overwrite the first on the grid.
  for (const rules::BrickFall& fall : falls) {
    NumberedBrick* brick = board.BrickAt(fall.from);
    board.SetBrickAt(fall.from, nullptr);
    board.SetBrickAt(fall.to, brick);
    if (brick) moves.push_back({brick, fall.to});
  }
  if (moves.empty()) return then();
  // All moves last as long, so they end together; the first one carries the chain on. A move
  // calls back only while its brick lives.
  for (size_t i = 0; i < moves.size(); ++i) {
    platform::Ref<NumberedBrick> ref(moves[i].first);
    const bool carriesChain = i == 0;
    ref->DoLocalMove(board.GetBrickPosition(moves[i].second), [this, ref, carriesChain, then] {
      if (!carriesChain) {
        ref->DoLandingAnimation();
        return;
      }
      if (!board_) return;
      Call(hooks_.landingSound);
      // The chain waits for this brick's landing animation as well as its move; the other bricks
      // land without reporting back.
      ref->DoLandingAnimation(then);
    });
  }
}

}  // namespace tumblor
