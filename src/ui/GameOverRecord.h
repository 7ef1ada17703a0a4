#pragma once
// What a game that beat the best adds to the game-over card: NEW BEST and the biggest brick of
// the game, here the largest number on the final board (the board stays on screen under the
// card until RESTART replaces it; a larger brick the hammer took earlier is not counted). The
// card grows by `recordHeight` to make room for `record`, and is its own size otherwise; its
// parts that belong to the top edge are anchored there.
#include "game/NumberedBrick.h"
#include "game/PlayArea.h"
#include "platform/Component.h"
#include "platform/GameObject.h"
#include "ui/NewBestCelebration.h"

namespace tumblor {

class GameOverRecord : public platform::Component {
 public:
  platform::Ref<NewBestCelebration> newBest;
  platform::Ref<platform::GameObject> record;
  platform::Ref<NumberedBrick> biggestBrick;
  float recordHeight = 0;

  // The largest number on the board, 0 for an empty one.
  static int LargestNumber(const PlayArea& board);

  void Awake() override;
  void OnEnable() override;

 private:
  float ownHeight_ = 0;
};

}  // namespace tumblor
