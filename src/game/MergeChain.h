#pragma once
// Merge resolution and gravity on the main board, as the player sees them. What merges and
// where is the rules' to say (rules::ChainScript); this plays their answer with the bricks:
//
//   pass -> absorption steps (per group) -> upgrade -> merge animation -> gravity -> pass ...
//
// Every group of a pass gathers at once, each absorbed brick sliding cell by cell along the
// path the rules gave it (MergeAbsorption); the group the rules upgrade is the one whose
// gathering ends last. Then the columns fall as the rules said, and the next pass plays. The
// chain moves bricks on the board and nothing else; what a merge means beyond the board (the
// turn's input guard, sounds, the live score, the coin effect) is told to its hooks.
//
// The path-move mode plays its merges with a pass of its own (GameController::MergePass), which
// says in full what differs and why: it has no rules' script, so it finds its groups on the board,
// raises every group's brick (not one target a pass), has no gravity, and rolls its coin once a
// pass and stores it at once.
#include <functional>
#include <memory>
#include <vector>

#include "game/Coords.h"
#include "platform/Ref.h"
#include "rules/TurnScript.h"

namespace tumblor {

class BaseGameController;
class NumberedBrick;

class MergeChain {
 public:
  struct Hooks {
    std::function<void()> passStarted;                      // each pass, before it plays
    std::function<void()> mergingSound;                      // the last group of a pass is absorbed
    std::function<void(NumberedBrick&, int)> upgraded;       // the target took this new number
    std::function<void(NumberedBrick&)> mergeShown;          // one frame into its merge animation
    std::function<void()> landingSound;                      // gravity's bricks are landing
  };

  MergeChain(BaseGameController& board, Hooks hooks);

  // Plays `chains` one after the other; `onComplete` once, when the last one is still.
  void Play(std::vector<rules::ChainScript> chains, std::function<void()> onComplete);
  // The chain the rules give for the board as it stands (its visible bricks), from `cells`,
  // gravity first when `gravityFirst`; played at once.
  void Merge(std::vector<Coords> cells, std::function<void()> onComplete, bool gravityFirst = false);

 private:
  struct Run;
  void PlayChain(const std::shared_ptr<Run>& run);
  void PlayPass(const std::shared_ptr<Run>& run);
  void CompleteGroup(const std::shared_ptr<Run>& run);
  // Moves the bricks of `falls` on the grid at once and on screen together; `then` when they
  // have landed, at once when nothing falls.
  void Fall(const std::vector<rules::BrickFall>& falls, std::function<void()> then);

  // Tweens and routines call back into the chain; they find it through the board, which owns it.
  platform::Ref<BaseGameController> board_;
  Hooks hooks_;
};

}  // namespace tumblor
