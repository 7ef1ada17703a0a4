#pragma once
// The whole game with the start screens out of the way, and the few moves the main-mode tests
// make: touch, drag and release on column strips, bricks written into cells, a chosen number
// for the next drop.
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "GameHarness.h"
#include "game/GameController_Tumblor.h"
#include "game/NumberedBrick.h"
#include "game/PlaySfx.h"
#include "platform/Image.h"
#include "progress/Director.h"

namespace tumblor::testing {

// Columns from the left, each from the bottom row up; 0 is an empty cell.
using Board = std::vector<std::vector<int>>;

struct Placed {
  int x, y, number;
};

class Play {
 public:
  // With no `dataDir` the store lives in memory.
  explicit Play(std::function<void(platform::Context&)> prepare = {}, std::uint32_t seed = 1234,
                std::filesystem::path dataDir = {})
      : game(std::move(prepare), std::move(dataDir), seed) {
    game.Frames(2);
    // The tap-to-play cover and the daily reward are drawn over the board and take its touches;
    // no interstitial comes before the first drop.
    Director* director = Director::Instance();
    if (director->RewardScreen) director->RewardScreen->SetActive(false);
    director->TapToPlay();
    game.Frames(1);
  }

  GameController_Tumblor& Controller() { return game.Controller(); }

  void Touch(int column) { game.Pointer(platform::PointerAction::Down, game.StripCentre(column)); }
  void DragTo(int column) { game.Pointer(platform::PointerAction::Move, game.StripCentre(column)); }
  void Release(int column) { game.Pointer(platform::PointerAction::Up, game.StripCentre(column)); }

  // The aiming and the preview brick both take `number`, as after a start-number choice.
  void Aim(int number) { Controller().selectedNumber(number); }
  void Place(const std::vector<Placed>& bricks) {
    for (const Placed& brick : bricks) Controller().PlaceBrick({brick.x, brick.y}, brick.number);
  }
  // Drops `number` into `column` and plays the turn out; false if it never settles.
  bool DropNumber(int column, int number) {
    Aim(number);
    game.Drop(column);
    return game.Settle();
  }

  Board CurrentBoard() {
    Board board(5, std::vector<int>(7, 0));
    for (int x = 0; x < 5; ++x)
      for (int y = 0; y < 7; ++y) board[x][y] = game.NumberAt(x, y);
    return board;
  }
  static Board BoardOf(const std::vector<Placed>& bricks) {
    Board board(5, std::vector<int>(7, 0));
    for (const Placed& brick : bricks) board[brick.x][brick.y] = brick.number;
    return board;
  }

  // Every cell filled but the top of column 2, with no two equal neighbours: a 2 dropped
  // into column 2 fills the top row without a merge.
  static std::vector<Placed> AllButOneTopCell() {
    std::vector<Placed> bricks;
    for (int x = 0; x < 5; ++x)
      for (int y = 0; y < 7; ++y)
        if (x != 2 || y != 6) bricks.push_back({x, y, 2 << ((x + 2 * y) % 9)});
    return bricks;
  }

  float StripAlpha(int column) {
    return Controller().tapInputController->Owner().Child(column)->GetComponent<platform::Image>()->color.a;
  }
  int LandingSounds() {
    int count = 0;
    for (const auto& played : game.ctx->GetAudio().PlayedSounds())
      if (played.clip == Controller().landingSfx->source()->name) ++count;
    return count;
  }
  int Setting(const std::string& key) { return game.ctx->Prefs().GetInt(key, 0); }
  int LogCount(const std::string& prefix) {
    int count = 0;
    for (const auto& line : game.ctx->GetLog().Lines())
      if (line.text.rfind(prefix, 0) == 0) ++count;
    return count;
  }

  GameHarness game;
};

}  // namespace tumblor::testing
