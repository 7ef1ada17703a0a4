/*
 * Checks the state of a game as it is changed, announced and stored as JSON text. GameState holds
 * the score, the best score and the field, and GameStateTumblor adds members that follow those in
 * the text. Most tests load a state with FromText or through its setters, then compare getters or
 * the exact output of ToText. Reading is strict about the text as a whole, which must be an
 * object, but lenient about single members.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/GameStateTumblor.h"
#include "progress/GameState.h"
#include "progress/JsonObjectReader.h"

using namespace tumblor;

TEST(GameState, ScoreLiftsTopScoreButNeverLowersIt) {
  struct Case {
    const char* stored;
    int set;
    int score, topScore;
  };
  // The best becomes the larger of the stored best and the new score: with 500 stored, 620 lifts
  // it to 620 and 0 leaves it at 500. A negative score is kept as given, so -7 is not raised to 0.
  const Case cases[] = {
      {"{}", 120, 120, 120},
      {R"({"score":120,"topScore":500})", 0, 0, 500},
      {R"({"topScore":500})", 620, 620, 620},
      {R"({"topScore":500})", 500, 500, 500},
      {R"({"topScore":500})", -7, -7, 500},
      {R"({"topScore":-3})", 0, 0, 0},  // a damaged negative best is healed by the first set
  };
  for (auto& c : cases) {
    GameState state;
    state.FromText(c.stored);
    state.SetScore(c.set);
    EXPECT_EQ(state.Score(), c.score) << c.stored << " set " << c.set;
    EXPECT_EQ(state.TopScore(), c.topScore) << c.stored << " set " << c.set;
  }
}

TEST(GameState, StateUpdateRaisedOncePerSetAfterTheChange) {
  GameState state;
  std::vector<std::pair<int, int>> seen;
  // The listener reads the state while it is being called, so each pair shows that score and best
  // had both changed before the announcement.
  state.StateUpdate.Add([&] { seen.emplace_back(state.Score(), state.TopScore()); });
  state.SetScore(30);
  state.SetScore(30);  // the same value still counts as a set
  state.SetScore(10);
  EXPECT_EQ(seen, (std::vector<std::pair<int, int>>{{30, 30}, {30, 30}, {10, 30}}));
}

TEST(GameState, FieldIsCopiedInAndOut) {
  GameState state;
  std::vector<int> values{2, 0, 4};
  state.SetField(values);
  // The state must hold its own copy: this 99 in the caller's vector may not show up in the field.
  values[0] = 99;
  auto out = state.GetField();
  out[1] = 99;
  EXPECT_EQ(state.GetField(), (std::vector<int>{2, 0, 4}));
}

// The texts are compared character by character, so a renamed, moved or added member, or a space
// between members, fails here.
TEST(GameState, StoredTextListsMembersInDeclaredOrder) {
  GameState base;
  EXPECT_EQ(base.ToText(), R"({"score":0,"topScore":0,"field":[]})");
  GameStateTumblor fresh;
  EXPECT_EQ(fresh.ToText(), R"({"score":0,"topScore":0,"field":[],"currentBrick":{"x":0,"y":0},"nextBrick":0,"boardScore":0,"seed":"","drawn":0,"record":""})");

  GameStateTumblor played;
  // Two sets give the score and the best different values, 340 and 500, so a mix-up of the two
  // would be seen.
  played.SetScore(500);
  played.SetScore(340);
  played.SetField({0, 2, 0, 16});
  played.SetCurrentBrick({2, 6});
  played.SetNextBrick(8);
  played.SetBoardScore(300);
  // The largest unsigned 64-bit number, which a double cannot hold exactly. Kept as a string, it
  // comes back digit for digit.
  played.SetSeed("18446744073709551615");
  played.SetDrawn(12);
  played.SetRecord("AQAFBw==");
  const std::string text =
      R"({"score":340,"topScore":500,"field":[0,2,0,16],"currentBrick":{"x":2,"y":6},"nextBrick":8,"boardScore":300,)"
      R"("seed":"18446744073709551615","drawn":12,"record":"AQAFBw=="})";
  EXPECT_EQ(played.ToText(), text);

  GameStateTumblor read;
  read.FromText(text);
  // Writing the state out again covers every stored member at once, including those without a
  // getter check below.
  EXPECT_EQ(read.ToText(), text);
  EXPECT_EQ(read.CurrentBrick(), (Coords{2, 6}));
  EXPECT_EQ(read.BoardScore(), 300);
  EXPECT_EQ(read.Seed(), "18446744073709551615");
  EXPECT_EQ(read.Record(), "AQAFBw==");
}

TEST(GameState, ReadKeepsDefaultsForMissingMembersAndIgnoresOthers) {
  GameStateTumblor state;
  // The brick has a y but no x, so the default also applies inside the nested object: x stays 0.
  // The two large numbers are the limits of a 32-bit integer and must be read as valid.
  state.FromText(R"({"topScore":2147483647,"extra":[1,{"a":null}],"currentBrick":{"y":-2147483648},"nextBrick":4})");
  EXPECT_EQ(state.ToText(),
            R"({"score":0,"topScore":2147483647,"field":[],"currentBrick":{"x":0,"y":-2147483648},"nextBrick":4,"boardScore":0,)"
            R"("seed":"","drawn":0,"record":""})");

  GameState base;  // the subclass's text is a valid base text: its extra members are ignored
  base.FromText(state.ToText());
  EXPECT_EQ(base.TopScore(), 2147483647);
}

TEST(GameState, OnlyATextThatIsNotAnObjectThrowsReaderError) {
  // Both kinds of failure are listed: text that does not parse, such as the object without its
  // closing brace, and valid JSON of another type, such as an array or null.
  const char* bad[] = {"", "not json", R"({"score":1)", "[]", "7", "null", "\"text\""};
  for (auto text : bad) {
    GameStateTumblor state;
    EXPECT_THROW(state.FromText(text), JsonObjectReader::Error) << text;
  }
}

// A bad member costs only that member: it keeps its default, is named, and the rest is read.
TEST(GameState, EachBadMemberReadsAsItsDefaultAndTheOthersAreKept) {
  // Placed after the bad member in the text, so these values arrive only if reading goes on past
  // the fault.
  constexpr const char* kRest = R"("score":12,"topScore":500,"seed":"7","drawn":3)";
  struct Case {
    const char* member;
    const char* fault;
  };
  // NaN and -Infinity are not standard JSON and 1e400 is too large for a double, yet each is
  // reported as a fault of its member and does not throw. One bad element costs the whole array:
  // [2,1.5] reads as an empty field, not as [2]. A nested member is named by its path, as in
  // currentBrick.x.
  const Case cases[] = {
      {R"("field":[2,1.5])", R"("field" is not a 32-bit integer)"},
      {R"("field":[2,NaN])", R"("field" is not a 32-bit integer)"},
      {R"("field":{})", R"("field" is not an array)"},
      {R"("nextBrick":"4")", R"("nextBrick" is not a 32-bit integer)"},
      {R"("nextBrick":1e400)", R"("nextBrick" is not a 32-bit integer)"},
      {R"("nextBrick":-Infinity)", R"("nextBrick" is not a 32-bit integer)"},
      {R"("boardScore":"x")", R"("boardScore" is not a 32-bit integer)"},
      {R"("record":7)", R"("record" is not a string)"},
      {R"("currentBrick":{"x":"0"})", R"("currentBrick.x" is not a 32-bit integer)"},
  };
  for (const Case& c : cases) {
    const std::string text = std::string("{") + c.member + "," + kRest + "}";
    SCOPED_TRACE(text);
    GameStateTumblor state;
    // FromText returns the faults it met, and there must be exactly one, so a bad member may not
    // cause complaints about its neighbours.
    EXPECT_EQ(state.FromText(text), std::vector<std::string>{c.fault});
    EXPECT_EQ(state.Score(), 12);
    EXPECT_EQ(state.TopScore(), 500);
    EXPECT_EQ(state.Seed(), "7");
    EXPECT_EQ(state.Drawn(), 3);
    EXPECT_TRUE(state.GetField().empty());
    EXPECT_EQ(state.NextBrick(), 0);
    EXPECT_EQ(state.BoardScore(), 0);
    EXPECT_EQ(state.Record(), "");
  }
}
