/*
 * Checks the text form of a GameRecord and its equality. ToText must give a fixed layout, FromText
 * must read it back to an equal record, and a change to a field must make two records unequal. The
 * records are games played by RandomPlayer, small ones built by hand, and one filled to its
 * limits.
 */
#include "rules/GameRecord.h"

#include <gtest/gtest.h>

#include <limits>

#include "rules/RandomPlayer.h"

using tumblor::rules::GameRecord;
using tumblor::rules::Move;
using tumblor::testing::PlayStyle;
using tumblor::testing::RandomPlayer;

namespace {

// ADD_FAILURE marks the test failed but lets it run on, so a default record is returned in place
// of the one that could not be read.
GameRecord Read(std::string_view text) {
  auto read = GameRecord::FromText(text);
  if (auto* why = std::get_if<std::string>(&read)) ADD_FAILURE() << *why;
  return std::holds_alternative<GameRecord>(read) ? std::get<GameRecord>(read) : GameRecord();
}

GameRecord Played(const PlayStyle& style) { return *RandomPlayer::Play(style).Record(); }

// The longest record there is: every move a swap, the largest board, every number at its top.
GameRecord Longest() {
  GameRecord record;
  record.columns = 8;
  record.rows = 16;
  record.seed = std::numeric_limits<std::uint64_t>::max();
  record.startNumber = std::int32_t{1} << 30;
  // One slot is left for a drop, so the highest brick number is written too. Drops and swaps both
  // take three bytes, so the drop makes the text no shorter.
  record.moves.assign(GameRecord::kMaxMoves - 1, Move::Swap({7, 15}, {0, 0}));
  record.moves.push_back(Move::Drop(7, std::int32_t{1} << 30));
  record.score = std::numeric_limits<std::int32_t>::max();
  return record;
}

}  // namespace

TEST(GameRecordText, IsTheDocumentedLittleEndianLayoutInPaddedBase64) {
  GameRecord record;
  record.seed = 0x0102030405060708;
  record.startNumber = 512;
  // A brick is written as its power of two, 4 as 02, and a cell as one byte with x in the high
  // half, so (3, 1) is 31.
  record.moves = {Move::Drop(2, 4), Move::Hammer({3, 1}), Move::Swap({0, 0}, {4, 6})};
  // 300 is 2 * 128 + 44: the low seven bits come first with the continuation bit set, 0x2c | 0x80
  // = 0xac, then 02.
  record.score = 300;
  // 01 00 05 07 | 08 07 06 05 04 03 02 01 | 09 | 03 | 00 02 02 | 01 31 | 02 00 46 | ac 02
  EXPECT_EQ(record.ToText(), "AQAFBwgHBgUEAwIBCQMAAgIBMQIARqwC");
  EXPECT_EQ(Read("AQAFBwgHBgUEAwIBCQMAAgIBMQIARqwC"), record);
}

TEST(GameRecordText, ReadsBackEveryRecordItWritesAndWritesBackTheSameText) {
  struct Case {
    const char* name;
    GameRecord record;
  };
  for (const Case& c : {
           Case{"drops played out", Played({.seed = 11})},
           Case{"hammers and swaps", Played({.seed = 12, .hammers = 3, .swaps = 3, .toolEvery = 9})},
           Case{"a start number", Played({.seed = 13, .startNumber = 2048, .maxTurns = 40})},
           Case{"the largest board", Played({.seed = 14, .columns = 8, .rows = 16, .hammers = 4, .swaps = 4, .toolEvery = 30})},
           Case{"the smallest board", Played({.seed = 15, .columns = 1, .rows = 1})},
           Case{"no move", Played({.seed = 16, .maxTurns = 0})},
           Case{"the longest", Longest()},
       }) {
    SCOPED_TRACE(c.name);
    const std::string text = c.record.ToText();
    EXPECT_LE(text.size(), GameRecord::kMaxTextLength);
    const GameRecord read = Read(text);
    EXPECT_EQ(read, c.record);
    EXPECT_TRUE(read.ToText() == text);
  }
}

TEST(GameRecordEquality, EveryFieldCounts) {
  // Tools fall on turns 3, 6, 9 and 12. By turn 6 one hammer is spent, fewer are left than swaps,
  // and so moves[5] is no hammer and the "one move" case really changes it.
  const GameRecord base = Played({.seed = 21, .hammers = 2, .swaps = 2, .toolEvery = 3, .maxTurns = 12});
  struct Case {
    const char* name;
    void (*change)(GameRecord&);
  };
  for (const Case& c : {
           Case{"mode", [](GameRecord& r) { r.mode = 1; }},
           Case{"columns", [](GameRecord& r) { r.columns = 6; }},
           Case{"rows", [](GameRecord& r) { r.rows = 8; }},
           Case{"seed", [](GameRecord& r) { r.seed ^= 1; }},
           Case{"start number", [](GameRecord& r) { r.startNumber = 512; }},
           Case{"one move", [](GameRecord& r) { r.moves[5] = Move::Hammer({4, 6}); }},
           Case{"one move fewer", [](GameRecord& r) { r.moves.pop_back(); }},
           Case{"score", [](GameRecord& r) { r.score += 2; }},
       }) {
    SCOPED_TRACE(c.name);
    GameRecord changed = base;
    c.change(changed);
    EXPECT_FALSE(changed == base);
  }
  EXPECT_TRUE(GameRecord(base) == base);
}
