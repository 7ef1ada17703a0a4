/*
 * Checks that replaying a record gives the same result as the game that produced it, and that
 * forged or damaged records are refused with a reason. Honest records come from RandomPlayer or
 * from a seed searched for to fit a script. Forgeries start from such a record and either change
 * its fields or decode its text, alter bytes at computed offsets and encode it again. The offset
 * helpers repeat the binary layout, so they must change together with the record format.
 */
#include "rules/RecordReplay.h"

#include <gtest/gtest.h>

#include "rules/Base64.h"
#include "rules/BrickStream.h"
#include "rules/GameRules.h"
#include "rules/RandomPlayer.h"

namespace rules = tumblor::rules;
using rules::GameRecord;
using rules::GameRules;
using rules::Move;
using rules::MoveKind;
using rules::RecordReplay;
using rules::ReplayResult;
using tumblor::Coords;
using tumblor::testing::PlayStyle;
using tumblor::testing::RandomPlayer;

namespace {

using Bytes = std::vector<std::uint8_t>;

// The first seed whose stream deals `bricks` first.
std::uint64_t SeedDealing(const std::vector<std::int32_t>& bricks) {
  // Tries seeds until one fits and has no other end, so `bricks` may hold only numbers the stream
  // deals: 2, 4, 8 or 16. Three given bricks take about 64 seeds on average.
  for (std::uint64_t seed = 1;; ++seed) {
    rules::BrickStream stream(seed);
    bool deals = true;
    // Once a brick differs, && stops drawing from this stream; the next seed gets a stream of its
    // own.
    for (std::int32_t brick : bricks) deals = deals && stream.Next() == brick;
    if (deals) return seed;
  }
}

// The record is copied into the return value before the temporary game it came from is destroyed.
GameRecord Played(const PlayStyle& style) { return *RandomPlayer::Play(style).Record(); }

// -- forging ---------------------------------------------------------------------------------

Bytes BytesOf(const GameRecord& record) { return std::get<Bytes>(rules::Base64::Decode(record.ToText())); }

// A varint holds seven bits a byte and takes at least one byte, even for 0: 127 needs one, 128 and
// 300 need two.
size_t VarintLength(std::uint64_t value) {
  size_t length = 1;
  while (value >>= 7) ++length;
  return length;
}

// Where move `index` starts in the binary: after 13 bytes of header and the move count.
size_t MoveOffset(const GameRecord& record, size_t index) {
  // The header is four single bytes, eight of seed and one for the start number. With 30 moves the
  // count takes one byte, so move 0 starts at byte 14. A hammer is a tag and one cell; a drop or a
  // swap has a third byte.
  size_t offset = 13 + VarintLength(record.moves.size());
  for (size_t i = 0; i < index; ++i) offset += record.moves[i].kind == MoveKind::Hammer ? 2 : 3;
  return offset;
}

// The score is the last field, so its place is found from the end without walking the moves.
size_t ScoreOffset(const GameRecord& record) { return BytesOf(record).size() - VarintLength(record.score); }

// Encoding again keeps the base64 valid, so the changed byte reaches the record reader instead of
// failing in the decoder. `at` must lie inside the record, as the index is not checked.
std::string Patched(const GameRecord& record, size_t at, std::uint8_t byte) {
  Bytes bytes = BytesOf(record);
  bytes[at] = byte;
  return rules::Base64::Encode(bytes);
}

// The record's bytes up to `at`, then `tail`.
std::string Spliced(const GameRecord& record, size_t at, const Bytes& tail) {
  // With `at` equal to the size nothing is cut and `tail` is simply appended, which is how the
  // trailing bytes are forged.
  Bytes bytes = BytesOf(record);
  bytes.resize(at);
  bytes.insert(bytes.end(), tail.begin(), tail.end());
  return rules::Base64::Encode(bytes);
}

// Takes the record by value, so one honest record can serve many forgeries without being changed.
template <class Change>
GameRecord With(GameRecord record, Change change) {
  change(record);
  return record;
}

// Searches from `from` on. If there is no such move the test is marked failed and the move count
// is returned, which is not the index of a move.
size_t FirstMove(const GameRecord& record, MoveKind kind, size_t from = 0) {
  size_t index = from;
  while (index < record.moves.size() && record.moves[index].kind != kind) ++index;
  EXPECT_LT(index, record.moves.size()) << "no such move in the record";
  return index;
}

struct FullColumnDrop {
  GameRecord record;
  int column = -1;
};

// The game cut where a column first stands full under a brick other than the next, with a
// drop into that column added.
FullColumnDrop DropIntoFullColumn(const GameRecord& played) {
  // No start number is chosen here, so `played` must have none; otherwise the bricks dealt would
  // not match its moves.
  GameRules game(played.seed, played.columns, played.rows);
  for (const Move& move : played.moves) {
    const rules::Board& board = game.GetBoard();
    // A full column still takes a brick equal to its top one, by merging with it, so a column
    // whose top equals the next brick would make no forgery.
    for (int column = 0; column < board.Columns(); ++column)
      if (board.Height(column) == board.Rows() && board.At({column, board.TopRow()}) != game.NextBrick()) {
        // The record so far is legal and the added drop carries the brick the seed deals, so the
        // full column is the one thing wrong with it.
        FullColumnDrop forged{*game.Record(), column};
        forged.record.moves.push_back(game.DropInto(column));
        return forged;
      }
    // Applied after the search, so the board is looked at before each move.
    game.Apply(move);
  }
  ADD_FAILURE() << "no column stood full in the game";
  return {played, -1};
}

// Replays the record to find a cell that is empty after its last move, where a hammer added at the
// end would strike nothing.
Coords AnEmptyCell(const GameRecord& record) {
  const rules::Board board = RecordReplay::Replay(record).board;
  for (int x = 0; x < board.Columns(); ++x)
    for (int y = 0; y < board.Rows(); ++y)
      if (board.At({x, y}) == 0) return {x, y};
  ADD_FAILURE() << "the board is full";
  return {};
}

std::string Cell(Coords cell) { return "(" + std::to_string(cell.x) + ", " + std::to_string(cell.y) + ")"; }

}  // namespace

TEST(RecordReplay, PlayedGamesReplayToTheGameTheRulesPlayed) {
  int hammers = 0, swaps = 0, topMerges = 0;
  for (const PlayStyle& style : {
           PlayStyle{.seed = 1},
           PlayStyle{.seed = 2, .hammers = 3, .swaps = 4, .toolEvery = 7},
           PlayStyle{.seed = 3, .startNumber = 8192, .maxTurns = 50},
           PlayStyle{.seed = 4, .columns = 8, .rows = 16, .hammers = 5, .swaps = 5, .toolEvery = 10},
           PlayStyle{.seed = 5, .columns = 2, .rows = 3},
           PlayStyle{.seed = 6, .columns = 1, .rows = 1},
       }) {
    SCOPED_TRACE(style.seed);
    const GameRules game = RandomPlayer::Play(style);
    const GameRecord& record = *game.Record();
    // The two overloads must agree: one takes the record as it is, the other reads it from text
    // first.
    for (const ReplayResult& result : {RecordReplay::Replay(record), RecordReplay::Replay(record.ToText())}) {
      EXPECT_TRUE(result.valid) << result.reason;
      EXPECT_EQ(result.badMove, -1);
      EXPECT_EQ(result.score, game.Score());
      EXPECT_EQ(result.turns, game.MovesMade());
      EXPECT_EQ(result.ended, game.IsOver());
      EXPECT_EQ(result.board, game.GetBoard());
      // `largest` is the highest brick of the whole game, and a hammer may since have removed it,
      // so it can exceed what the final board holds.
      EXPECT_GE(result.largest, game.GetBoard().Largest());
    }
    // The cut style stops at 50 turns and the others keep the default of a million, so 1000 tells
    // them apart.
    EXPECT_EQ(game.IsOver(), style.maxTurns > 1000) << "the played-out games end, the cut ones do not";
    // The game is played once more because a top merge shows only in the TurnScript that Apply
    // fills, not in the record.
    GameRules again(record.seed, record.columns, record.rows);
    // This must come before the first Apply, since a start number is refused once a move has been
    // made.
    again.ChooseStartNumber(record.startNumber);
    for (const Move& move : record.moves) {
      rules::TurnScript script;
      again.Apply(move, &script);
      hammers += move.kind == MoveKind::Hammer;
      swaps += move.kind == MoveKind::Swap;
      topMerges += script.topMerge;
    }
  }
  // The records hold every kind of move there is, a top merge (written as a plain drop) too.
  EXPECT_GT(hammers, 0);
  EXPECT_GT(swaps, 0);
  EXPECT_GT(topMerges, 0);
}

// Both games finish with a hammer on the last brick, so the board ends empty and `largest` can
// only come from what the replay remembered: 8 in the first, 4 in the second.
TEST(RecordReplay, CountsMergesAndKeepsTheLargestBrickAfterAHammerTookIt) {
  struct Case {
    const char* name;
    std::vector<std::int32_t> dealt;
    std::int32_t startNumber;
    std::vector<Move> moves;
    std::int32_t score;
    int merges;
    std::int32_t largest;
  };
  for (const Case& c : {
           // 2 + 2 make 4 (4 points), the 4 dropped on it 8 (8 points); the hammer empties the board.
           Case{"a chain of drops", {2, 2, 4}, 0,
                {Move::Drop(0, 2), Move::Drop(0, 2), Move::Drop(0, 4), Move::Hammer({0, 0})}, 12, 2, 8},
           // The start number takes the first brick's place: the stream deals its second next.
           Case{"a start number", {4, 2}, 2, {Move::Drop(1, 2), Move::Drop(1, 2), Move::Hammer({1, 0})}, 4, 1, 4},
       }) {
    SCOPED_TRACE(c.name);
    GameRecord record;
    record.columns = 2;
    record.rows = 3;
    // The moves name the bricks they drop, so the seed must deal exactly these or the replay would
    // refuse them.
    record.seed = SeedDealing(c.dealt);
    record.startNumber = c.startNumber;
    record.moves = c.moves;
    record.score = c.score;
    const ReplayResult result = RecordReplay::Replay(record.ToText());
    EXPECT_TRUE(result.valid) << result.reason;
    EXPECT_EQ(result.merges, c.merges);
    EXPECT_EQ(result.largest, c.largest);
    EXPECT_EQ(result.turns, static_cast<int>(c.moves.size()));
    EXPECT_TRUE(result.board.IsEmpty());
    EXPECT_FALSE(result.ended);
  }
}

TEST(RecordReplay, AGameResumedFromItsStoredStateKeepsARecordThatReplays) {
  GameRules first = RandomPlayer::Play({.seed = 31, .hammers = 2, .swaps = 2, .toolEvery = 4, .maxTurns = 20});
  ASSERT_FALSE(first.IsOver());
  // The stream carries its draw count, so the bricks go on where they stopped, and the old record
  // is handed over so that later moves follow the first 20 and the whole game replays from its
  // seed.
  GameRules resumed =
      GameRules::Resume(first.GetBoard(), first.Score(), first.NextBrick(), first.Stream(), first.Record());
  EXPECT_EQ(resumed.MovesMade(), 20);
  // Goes round the five default columns and skips those that refuse the brick. Check returns an
  // empty text when a move is allowed, and a game that is not over has a column that takes it.
  for (int column = 0; !resumed.IsOver(); column = (column + 1) % 5)
    if (resumed.Check(resumed.DropInto(column)).empty()) resumed.Apply(resumed.DropInto(column));
  const ReplayResult result = RecordReplay::Replay(*resumed.Record());
  EXPECT_TRUE(result.valid) << result.reason;
  EXPECT_TRUE(result.ended);
  EXPECT_EQ(result.score, resumed.Score());
  EXPECT_EQ(result.board, resumed.GetBoard());
}

TEST(RecordReplay, AStartNumberChosenAfterTheFirstMoveIsRefusedAndLeftOutOfTheRecord) {
  GameRules game(41);
  game.Apply(game.DropInto(2));
  EXPECT_FALSE(game.ChooseStartNumber(2048));
  // 0 stands for no start number chosen, so the refused call must leave the record as it was.
  EXPECT_EQ(game.Record()->startNumber, 0);
  EXPECT_TRUE(RecordReplay::Replay(game.Record()->ToText()).valid);
}

// Every way a record can lie or break, each refused with its reason and nothing more.
TEST(RecordReplay, RefusesForgedAndBrokenRecordsNamingWhatIsWrongAndWhere) {
  // `ended` is a game of drops played to its end, for the forgeries that need a full column or a
  // finished game. `open` stops after 30 turns with tools on turns 7, 14, 21 and 28, so it holds
  // moves of different lengths and can still take another.
  const GameRecord ended = Played({.seed = 7});
  const GameRecord open = Played({.seed = 8, .hammers = 2, .swaps = 2, .toolEvery = 7, .maxTurns = 30});
  ASSERT_TRUE(RecordReplay::Replay(ended).ended);
  ASSERT_EQ(open.moves.size(), 30u);
  // Starting from 1 leaves the first move alone. Turn 2 is a drop and turn 7 a hammer, so these
  // are moves 1 and 6, starting at bytes 17 and 32.
  const size_t drop = FirstMove(open, MoveKind::Drop, 1);
  const size_t hammer = FirstMove(open, MoveKind::Hammer);
  const std::int32_t dealt = open.moves[drop].number;
  // Stays among the numbers the stream deals, 16 becoming 2 and 4 becoming 8, so the move is
  // refused for its place in the deal and not for its number.
  const std::int32_t forgedNumber = dealt == 16 ? 2 : dealt * 2;
  const FullColumnDrop full = DropIntoFullColumn(ended);
  const Coords empty = AnEmptyCell(open);
  const size_t score = ScoreOffset(open);
  const auto at = [](size_t offset) { return " at byte " + std::to_string(offset); };
  const auto move = [](size_t index) { return "move " + std::to_string(index); };

  struct Forgery {
    std::string name;
    // A text passes through the reader first, while a GameRecord goes straight to the replay.
    // Faults the reader would catch, such as column 5 on a board of five, are therefore given as
    // records to reach the replay's own checks.
    std::variant<std::string, GameRecord> input;
    std::string reason;  // the start of the reason
    // The index of the move the rules refused. It stays -1 when the whole record is at fault and
    // also when the reader refuses, even if the reason names a move.
    long badMove = -1;
  };
  // The varints, low seven bits first: a1 9c 01 is 33 + 28 * 128 + 16384 = 20001, one move too
  // many; ff ff ff ff 7f is 2^35 - 1, past a 32-bit score; 85 80 00 is 5 in three bytes where one
  // would do. The cell 0x57 is (5, 7), while the last cell of a 5 x 7 board is (4, 6).
  const std::vector<Forgery> forgeries = {
      // What the rules refuse.
      {"a changed score", With(open, [](GameRecord& r) { r.score += 2; }).ToText(),
       "the record claims a score of " + std::to_string(open.score + 2) + "; its moves score " +
           std::to_string(open.score)},
      {"a column outside the board, in a record", With(open, [&](GameRecord& r) { r.moves[drop].column = 5; }),
       move(drop) + ": a drop into column 5, outside the board", static_cast<long>(drop)},
      {"a drop into a full column", full.record.ToText(),
       move(full.record.moves.size() - 1) + ": a drop into full column " + std::to_string(full.column),
       static_cast<long>(full.record.moves.size() - 1)},
      {"a hammer on an empty cell", With(open, [&](GameRecord& r) { r.moves.push_back(Move::Hammer(empty)); }).ToText(),
       move(30) + ": a hammer on empty cell " + Cell(empty), 30},
      {"a brick the seed does not deal",
       With(open, [&](GameRecord& r) { r.moves[drop].number = forgedNumber; }).ToText(),
       move(drop) + ": a drop of " + std::to_string(forgedNumber) + " where the seed deals " + std::to_string(dealt),
       static_cast<long>(drop)},
      {"a move after the game ended",
       With(ended, [](GameRecord& r) { r.moves.push_back(Move::Hammer({0, r.rows - 1})); }).ToText(),
       move(ended.moves.size()) + ": a move after the game ended", static_cast<long>(ended.moves.size())},
      {"a start number that is no brick's, in a record", With(open, [](GameRecord& r) { r.startNumber = 3; }),
       "the record's start number is 3, not a brick number"},
      {"a board too wide, in a record", With(open, [](GameRecord& r) { r.columns = 9; }),
       "the record's column count is 9, outside 1..8"},
      {"an unknown mode, in a record", With(open, [](GameRecord& r) { r.mode = 2; }),
       "the record's mode is 2, not a mode this game has"},
      {"too many moves, in a record", With(open, [](GameRecord& r) { r.moves.resize(GameRecord::kMaxMoves + 1); }),
       "the record's move count is 20001, more than 20000"},
      // What the reader refuses.
      {"a record of 10 MB", std::string(10 << 20, 'A'),
       "the text is 10485760 characters long, more than a record's " + std::to_string(GameRecord::kMaxTextLength)},
      {"10 MB that are not even base64", std::string(10 << 20, '{'), "the text is 10485760 characters long"},
      {"an empty text", std::string(), "the text is empty"},
      {"a text that is not base64", std::string("{\"score\": 1000000}"), "not base64: its length 18"},
      {"a base64 text that is not a record", std::string("SGVsbG8gd29ybGQh"),
       "format version 72 is newer than this game reads (1)"},
      {"a record of a future version", Patched(open, 0, 7), "format version 7 is newer than this game reads (1)"},
      {"a record of version 0", Patched(open, 0, 0), "format version 0 is not one this game reads (1)"},
      {"an unknown mode", Patched(open, 1, 1), "the mode at byte 1 is 1, not a mode this game has"},
      {"a board too wide", Patched(open, 2, 9), "the column count at byte 2 is 9, outside 1..8"},
      {"a board of no rows", Patched(open, 3, 0), "the row count at byte 3 is 0, outside 1..16"},
      {"a start-number exponent past the largest brick", Patched(open, 12, 31),
       "the start number's exponent at byte 12 is 31, outside 1..30"},
      {"too many moves", Spliced(open, 13, {0xa1, 0x9c, 0x01}), "the move count at byte 13 is 20001, more than 20000"},
      {"an unknown move tag", Patched(open, MoveOffset(open, 2), 7),
       move(2) + "'s tag" + at(MoveOffset(open, 2)) + " is 0x07, not a drop"},
      {"a column outside the board", Patched(open, MoveOffset(open, drop) + 1, 5),
       move(drop) + "'s column" + at(MoveOffset(open, drop) + 1) + " is 5, outside the board's 5 columns"},
      {"a cell outside the board", Patched(open, MoveOffset(open, hammer) + 1, 0x57),
       move(hammer) + "'s cell" + at(MoveOffset(open, hammer) + 1) + " is 0x57, (5, 7), outside the 5 x 7 board"},
      {"a drop exponent that is no brick's", Patched(open, MoveOffset(open, drop) + 2, 0),
       move(drop) + "'s exponent" + at(MoveOffset(open, drop) + 2) + " is 0, not a brick number's (1..30)"},
      {"a record cut inside a move", Spliced(open, MoveOffset(open, 3) + 1, {}),
       "the record ends at byte " + std::to_string(MoveOffset(open, 3) + 1) + ", inside " + move(3) + "'s"},
      {"a record cut inside the header", Spliced(open, 9, {}), "the record ends at byte 9, inside the seed"},
      {"a record cut before the score", Spliced(open, score, {}),
       "the record ends at byte " + std::to_string(score) + ", inside the score"},
      {"trailing bytes", Spliced(open, BytesOf(open).size(), {0, 0}),
       "2 trailing bytes follow the score, from byte " + std::to_string(BytesOf(open).size())},
      {"a score in a varint padded with a zero", Spliced(open, score, {0x80 | 5, 0x80, 0}),
       "the score" + at(score) + " is a varint longer than its value needs"},
      {"a varint of six bytes", Spliced(open, score, {0xff, 0xff, 0xff, 0xff, 0xff, 0x01}),
       "the score" + at(score) + " is a varint longer than its value needs"},
      {"a score past 32 bits", Spliced(open, score, {0xff, 0xff, 0xff, 0xff, 0x7f}),
       "the score" + at(score) + " is 34359738367, more than 2147483647"},
      {"a move count in a padded varint", Spliced(open, 13, {0x80, 0x00}),
       "the move count at byte 13 is a varint longer than its value needs"},
      // 16 bytes, their last written "Ag==": "Ah==" sets a bit that is no byte's.
      {"stray bits in the last base64 character", std::string("AQAFBwAAAAAAAAAAAACsAh=="),
       "not base64: the last character, at offset 21, carries bits beyond the data"},
  };
  for (const Forgery& forgery : forgeries) {
    SCOPED_TRACE(forgery.name);
    // The generic lambda is compiled for both alternatives, so overload resolution picks the
    // Replay that fits the input held.
    const ReplayResult result = std::visit([](const auto& input) { return RecordReplay::Replay(input); }, forgery.input);
    EXPECT_FALSE(result.valid);
    // Compares only the start, since some of the expected reasons are given in part.
    EXPECT_EQ(result.reason.rfind(forgery.reason, 0), 0u) << result.reason;
    EXPECT_EQ(result.badMove, forgery.badMove);
  }
}
