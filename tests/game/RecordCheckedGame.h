#pragma once
// One random game played through the real scene as a player plays it, checked turn by turn
// against the rules: after every turn the board on screen, the score shown, the next brick and
// whether the game is over must be what the rules' replay of the game's record so far gives,
// and the record must have grown by the move the player made and by nothing else. At the end
// the finished game's record and score, as the game announces them, must be the replay's too.
//
// The player: in some games a start number (through the start form after NEW GAME from the
// menu, or handed to the board as the form hands it, before the first drop), the sound turned
// off through the menu in half of them, ads that fill or never do; then taps on random columns
// (a full one too, which takes nothing unless its top brick matches the next), the hammer and
// the swap tool through their buttons and taps on bricks (now and then a cancel), and the
// free-coins video. Everything comes from one seed: a seed that fails fails again alone.
#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <string_view>

#include "GameHarness.h"
#include "rules/GameRecord.h"
#include "rules/Move.h"

namespace tumblor::testing {

struct CheckedGameReport {
  std::uint32_t seed = 0;   // the run's seed: the player's choices and the scene's randomness
  std::string rulesSeed;    // the game's own seed, as the dump gives it
  int turns = 0;            // moves in the record
  int drops = 0, topMerges = 0, hammers = 0, swaps = 0;
  std::int32_t startNumber = 0;  // 0: none chosen
  bool startForm = false;        // chosen through the start form
  bool sound = true;
  bool adsShown = false;  // an ad was on screen (the banner, the video)
  bool ended = false;     // the game ended (rather than reaching the turn limit)
  std::string record;     // the last record's text
  std::string mismatch;   // the first difference, naming the move; empty when the two agreed
};

class RecordCheckedGame {
 public:
  static constexpr int kMaxTurns = 2000;

  static CheckedGameReport Play(std::uint32_t seed);

 private:
  enum class StartWay { None, Handed, Form };
  struct Setup {
    bool sound = true;
    bool adsFill = true;
    StartWay startWay = StartWay::None;
    std::int32_t startNumber = 0;
    int hammers = 0, swaps = 0, coins = 0;  // stocks and coins at the start
  };
  // What a tap or a tool asked of the board: the move it makes, if it makes one.
  struct Asked {
    std::optional<rules::Move> move;
    bool topMerge = false;
    std::string what;  // in words, for the report
  };

  explicit RecordCheckedGame(std::uint32_t seed);
  static Setup Choose(std::mt19937& random);
  static std::function<void(platform::Context&)> Prepare(const Setup& setup);

  GameController_Tumblor& Board() { return game_.Controller(); }
  bool Fail(std::string what);
  bool Press(std::string_view path);
  void TapCell(Coords cell);
  bool Settle(const std::string& what);
  std::vector<Coords> Bricks();

  bool Begin();
  bool TurnSoundOff();
  bool StartThroughTheForm();
  Asked TapColumn();
  Asked Hammer();
  Asked Swap();
  Asked CancelATool();
  Asked WatchTheVideo();
  Asked NextTurn();

  // The record after the turn: grown by `asked.move` alone, replaying to what the scene shows.
  bool Check(const Asked& asked);
  bool CheckScene(const rules::GameRecord& record, const std::string& at);
  bool CheckFinish();
  void Tally(const Asked& asked);
  std::int32_t ShownScore();
  bool AdOnScreen();
  bool VideoAnswered();

  std::uint32_t seed_;
  std::mt19937 random_;
  Setup setup_;
  GameHarness game_;
  CheckedGameReport report_;
  size_t movesBefore_ = 0;
  std::optional<GameController_Tumblor::FinishedGame> finished_;
};

}  // namespace tumblor::testing
