/*
 * Drives UserProgress through a platform::Context at three levels: the record of coins, items and
 * ids compared as exact text, the game states stored beside it under their own ids, and what a
 * second Context finds on disk. The first call to Current in a run loads the record, so stored
 * text and the clock have to be in place before it. Damaged text is copied to a key named after
 * the time, and log lines are counted to show that this is done once.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "TempDir.h"
#include "game/GameStateTumblor.h"
#include "platform/Context.h"
#include "platform/Log.h"
#include "platform/Settings.h"
#include "progress/GameState.h"
#include "progress/UserProgress.h"

using namespace tumblor;

using tumblor::testing::TempDir;

namespace {

// The comparison is on the text itself, so the order of the keys and the absence of spaces are
// part of what is checked.
constexpr const char* kFresh =
    R"({"coins":0,"purchasedItems":[],"purchaseInProgress":[],"currentGameId":"","currentThemeId":""})";
constexpr const char* kGameId = "Tumblor_Tap(Clone)";

// Every test gets its own ctx, and with it an empty store and log. Tests that make a further
// Context called run work on that one through Current, not on ctx.
class UserProgressTest : public ::testing::Test {
 protected:
  // The fallback tells a missing key from one that holds empty text, which several tests store on
  // purpose.
  std::string Stored(const std::string& key = "UserProgress") { return ctx.Prefs().GetString(key, "<none>"); }
  int ErrorLines() {
    int n = 0;
    for (auto& line : ctx.GetLog().Lines()) n += line.level == platform::Log::Level::Error;
    return n;
  }
  // Counts ProgressUpdate raises and checks each one comes after the record reached the store.
  int CountUpdates(const std::function<void(UserProgress&)>& change, const std::string& expectStored) {
    auto& progress = UserProgress::Current();
    int raised = 0;
    // The check sits inside the subscriber because that is the moment that counts: a raise before
    // the write would still see the previous text in the store.
    auto id = progress.ProgressUpdate.Add([&] {
      ++raised;
      EXPECT_EQ(Stored(), expectStored);
    });
    change(progress);
    // The subscriber holds references to raised and expectStored, so it has to go before this call
    // returns.
    progress.ProgressUpdate.Remove(id);
    return raised;
  }

  platform::Context ctx;
};

}  // namespace

// ---- The record ------------------------------------------------------------------------

TEST_F(UserProgressTest, FirstRunStartsEmptyAndFirstWriteHasEveryKey) {
  auto& progress = UserProgress::Current();
  EXPECT_EQ(&progress, &UserProgress::Current());
  EXPECT_EQ(progress.Coins(), 0);
  EXPECT_EQ(progress.CurrentGameId(), "");
  EXPECT_EQ(progress.CurrentThemeId(), "");
  EXPECT_FALSE(progress.IsItemPurchased(""));
  // Current has been called twice by now, and a single line shows that the record was loaded once.
  // With nothing stored, the line shows {} as the text.
  ASSERT_EQ(ctx.GetLog().Lines().size(), 1u);
  EXPECT_EQ(ctx.GetLog().Lines()[0].text, "UserProgress : {}");
  EXPECT_FALSE(ctx.Prefs().HasKey("UserProgress"));  // loading alone writes nothing

  // Setting the value it already has still writes and tells.
  EXPECT_EQ(CountUpdates([](UserProgress& p) { p.SetCoins(0); }, kFresh), 1);
  EXPECT_EQ(progress.ProgressUpdate.Count(), 1);  // the built-in do-nothing subscriber
}

TEST_F(UserProgressTest, EverySetterWritesTheWholeRecordBeforeTelling) {
  struct Case {
    const char* name;
    std::function<void(UserProgress&)> change;
    const char* stored;
  };
  // The rows run in order on one record, so each expected text carries the changes of the rows
  // before it: the -40 from the first is still there in the last. A new row must do the same. The
  // j delimiter is needed because the game id contains )" once quoted, which would end a plain raw
  // string.
  const Case cases[] = {
      {"coins", [](UserProgress& p) { p.SetCoins(-40); },
       R"({"coins":-40,"purchasedItems":[],"purchaseInProgress":[],"currentGameId":"","currentThemeId":""})"},
      {"game id", [](UserProgress& p) { p.SetCurrentGameId(kGameId); },
       R"j({"coins":-40,"purchasedItems":[],"purchaseInProgress":[],"currentGameId":"Tumblor_Tap(Clone)","currentThemeId":""})j"},
      {"theme id", [](UserProgress& p) { p.SetCurrentThemeId("Neon \"2\""); },
       R"j({"coins":-40,"purchasedItems":[],"purchaseInProgress":[],"currentGameId":"Tumblor_Tap(Clone)","currentThemeId":"Neon \"2\""})j"},
      {"purchase", [](UserProgress& p) { p.OnItemPurchased("Neon"); },
       R"j({"coins":-40,"purchasedItems":["Neon"],"purchaseInProgress":[],"currentGameId":"Tumblor_Tap(Clone)","currentThemeId":"Neon \"2\""})j"},
      {"progress", [](UserProgress& p) { p.SetItemPurchaseProgress("Forest", 3); },
       R"j({"coins":-40,"purchasedItems":["Neon"],"purchaseInProgress":[{"item":"Forest","value":3}],"currentGameId":"Tumblor_Tap(Clone)","currentThemeId":"Neon \"2\""})j"},
  };
  for (auto& c : cases) {
    EXPECT_EQ(CountUpdates(c.change, c.stored), 1) << c.name;
    EXPECT_EQ(Stored(), c.stored) << c.name;
  }
}

TEST_F(UserProgressTest, ItemListsKeepOrderRepeatsAndOneProgressEntryPerItem) {
  auto& progress = UserProgress::Current();
  progress.OnItemPurchased("Neon");
  progress.OnItemPurchased("Neon");
  progress.SetItemPurchaseProgress("Forest", 1);
  progress.SetItemPurchaseProgress("Sea", 2);
  progress.SetItemPurchaseProgress("Forest", 5);
  EXPECT_TRUE(progress.IsItemPurchased("Neon"));
  EXPECT_FALSE(progress.IsItemPurchased("neon"));
  EXPECT_EQ(progress.GetItemPurchaseProgress("Forest"), 5);
  EXPECT_EQ(progress.GetItemPurchaseProgress("Desert"), 0);
  // Purchases are simply appended, so Neon stands twice. Progress for a known item drops its old
  // entry and adds the new one at the end: Forest 1, Sea 2, Forest 5 leaves Sea 2, then Forest 5.
  EXPECT_EQ(Stored(),
            R"({"coins":0,"purchasedItems":["Neon","Neon"],)"
            R"("purchaseInProgress":[{"item":"Sea","value":2},{"item":"Forest","value":5}],"currentGameId":"","currentThemeId":""})");
}

TEST_F(UserProgressTest, StoredRecordIsReadOnceWithDefaultsForMissingKeysAndExtraKeysIgnored) {
  // The text leaves out currentGameId and adds version and note, which the record does not know.
  // Neither is an error, and the save at the end shows the first filled in and the others gone.
  ctx.Prefs().SetString("UserProgress",
                        R"({"coins":250,"version":3,"purchasedItems":["Neon"],)"
                        R"("purchaseInProgress":[{"item":"Sea","value":2,"note":"x"},{"value":4}],"currentThemeId":"Neon"})");
  auto& progress = UserProgress::Current();
  ctx.Prefs().SetString("UserProgress", R"({"coins":1})");  // never read again this run
  EXPECT_EQ(UserProgress::Current().Coins(), 250);
  EXPECT_EQ(progress.GetItemPurchaseProgress("Sea"), 2);
  EXPECT_EQ(progress.GetItemPurchaseProgress(""), 4);  // an entry without item keeps the default id
  EXPECT_EQ(ErrorLines(), 0);
  // Save writes what is held in memory, so the 250 coins replace the {"coins":1} put in the store
  // behind its back.
  progress.Save();
  EXPECT_EQ(Stored(),
            R"({"coins":250,"purchasedItems":["Neon"],"purchaseInProgress":[{"item":"Sea","value":2},{"item":"","value":4}],)"
            R"("currentGameId":"","currentThemeId":"Neon"})");
}

TEST_F(UserProgressTest, UnreadableRecordStartsNewWithOneErrorLine) {
  // The last two are valid JSON but not objects, and count as unreadable just the same. So does
  // empty text, which differs from having no key at all: that is a first run and logs no error.
  const char* bad[] = {
      "",
      "{coins:5}",
      R"({"coins":5)",
      "[]",
      R"("text")",
  };
  for (auto text : bad) {
    platform::Context run;  // a fresh run, so Current loads again
    // The clock goes first because the load names the copy after it: 4 March 2026, 05:06:07
    // becomes 20260304-050607.
    run.Clock().Set({2026, 3, 4, 5, 6, 7});
    run.Prefs().SetString("UserProgress", text);
    auto& progress = UserProgress::Current();
    EXPECT_EQ(progress.Coins(), 0) << text;
    auto& lines = run.GetLog().Lines();
    ASSERT_EQ(lines.size(), 2u) << text;
    EXPECT_EQ(lines[0].text, std::string("UserProgress : ") + text);
    EXPECT_EQ(lines[1].level, platform::Log::Level::Error) << text;
    EXPECT_TRUE(lines[1].text.starts_with("UserProgress : unreadable (")) << lines[1].text;
    EXPECT_NE(lines[1].text.find("kept as UserProgress.broken-20260304-050607"), std::string::npos) << lines[1].text;
    // Until this save the run only holds a new record in memory. Afterwards the main key has the
    // fresh text and the copy still has the damaged one.
    progress.Save();
    EXPECT_EQ(run.Prefs().GetString("UserProgress"), kFresh) << text;
    EXPECT_EQ(run.Prefs().GetString("UserProgress.broken-20260304-050607"), text);
  }
}

// A bad member costs only that member: it reads as its default with one warning naming the
// record and the member, every other member is kept, and the text is kept aside once.
TEST_F(UserProgressTest, EachBadMemberOfTheRecordReadsAsItsDefaultAndTheRestIsKept) {
  struct Case {
    const char* coins;
    const char* items;
    // The middle part of the warning, compared in full below. For a list entry it carries the
    // index counted from 0, so the second item is purchasedItems[1].
    const char* fault;
    int readCoins;
    std::vector<std::string> readItems;
  };
  const std::vector<std::string> both = {"Neon", "Sea"};
  // 1099511627776 is 2 to the 40th, too large for 32 bits. NaN is not valid JSON, yet it costs
  // only the coins. A bad list entry drops that entry alone, while a list that is not an array is
  // lost whole, so the last row expects no items.
  const Case cases[] = {
      {R"("5100")", R"(["Neon","Sea"])", R"("coins" is not a 32-bit integer)", 0, both},
      {"1.5", R"(["Neon","Sea"])", R"("coins" is not a 32-bit integer)", 0, both},
      {"1099511627776", R"(["Neon","Sea"])", R"("coins" is not a 32-bit integer)", 0, both},
      {"NaN", R"(["Neon","Sea"])", R"("coins" is not a 32-bit integer)", 0, both},
      {"9", "[\"Neon\",\"S\xff" "a\",\"Sea\"]", R"("purchasedItems[1]" is not UTF-8)", 9, both},
      {"9", R"(["Neon",7,"Sea"])", R"("purchasedItems[1]" is not a string)", 9, both},
      {"9", R"("Neon")", R"("purchasedItems" is not an array)", 9, {}},
  };
  for (const Case& c : cases) {
    // The members after the two under test are sound and stay the same in every row. Finding them
    // read back shows that the reader carries on past the fault.
    const std::string text = std::string(R"({"coins":)") + c.coins + R"(,"purchasedItems":)" + c.items +
                             R"(,"purchaseInProgress":[{"item":"Sea","value":2}],"currentGameId":"g","currentThemeId":"Neon"})";
    SCOPED_TRACE(text);
    platform::Context run;
    run.Clock().Set({2026, 3, 4, 5, 6, 7});
    run.Prefs().SetString("UserProgress", text);
    auto& progress = UserProgress::Current();
    EXPECT_EQ(progress.Coins(), c.readCoins);
    for (const std::string& item : c.readItems) EXPECT_TRUE(progress.IsItemPurchased(item)) << item;
    EXPECT_EQ(progress.GetItemPurchaseProgress("Sea"), 2);
    EXPECT_EQ(progress.CurrentGameId(), "g");
    EXPECT_EQ(progress.CurrentThemeId(), "Neon");
    auto& lines = run.GetLog().Lines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[1].level, platform::Log::Level::Warning);
    EXPECT_EQ(lines[1].text, std::string("UserProgress : ") + c.fault +
                                 ", read as its default; the text is kept as UserProgress.broken-20260304-050607");
    EXPECT_EQ(run.Prefs().GetString("UserProgress.broken-20260304-050607"), text);
  }
}

TEST_F(UserProgressTest, ARecordStoredAsANumberIsKeptAsideLikeUnreadableText) {
  platform::Context run;
  run.Clock().Set({2026, 3, 4, 5, 6, 7});
  // The copy keeps the stored type: it is read back below with GetInt, as 250.
  run.Prefs().SetInt("UserProgress", 250);
  auto& progress = UserProgress::Current();
  EXPECT_EQ(progress.Coins(), 0);
  auto& lines = run.GetLog().Lines();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[1].level, platform::Log::Level::Error);
  EXPECT_NE(lines[1].text.find("kept as UserProgress.broken-20260304-050607"), std::string::npos) << lines[1].text;
  EXPECT_EQ(run.Prefs().GetInt("UserProgress.broken-20260304-050607"), 250);
  progress.Save();
  EXPECT_EQ(run.Prefs().GetString("UserProgress"), kFresh);
}

TEST_F(UserProgressTest, IdsThatAreNotUtf8StillSave) {
  auto& progress = UserProgress::Current();
  // The byte 0xff cannot occur in UTF-8. Only the text before it is checked, so what the save puts
  // in its place is left open.
  progress.SetCurrentThemeId("Neon\xff");
  EXPECT_NE(Stored().find(R"("currentThemeId":"Neon)"), std::string::npos);
}

// ---- Game states -----------------------------------------------------------------------

TEST_F(UserProgressTest, MissingGameStatesAnswerNoneAndSaveNothing) {
  auto& progress = UserProgress::Current();
  // Text is stored under the empty key on purpose: an empty game id must answer none without
  // looking it up.
  ctx.Prefs().SetString("", R"({"score":1})");
  EXPECT_EQ(progress.GetGameState<GameState>(""), nullptr);
  EXPECT_EQ(progress.GetGameState<GameStateTumblor>(kGameId), nullptr);
  // Registering null leaves nothing to save, so the next call must not create the key.
  progress.SetGameState(kGameId, nullptr);
  progress.SaveGameState(kGameId);
  EXPECT_FALSE(ctx.Prefs().HasKey(kGameId));
  // A registered base state is not handed out as the subclass while nothing is stored.
  progress.SetGameState("Classic", std::make_shared<GameState>());
  EXPECT_EQ(progress.GetGameState<GameStateTumblor>("Classic"), nullptr);
  EXPECT_NE(progress.GetGameState<GameState>("Classic"), nullptr);
}

TEST_F(UserProgressTest, RegisteredStateIsSharedAndSavedWithItsInPlaceChanges) {
  auto& progress = UserProgress::Current();
  progress.SetCoins(3);
  const auto record = Stored();
  auto state = std::make_shared<GameStateTumblor>();
  progress.SetGameState(kGameId, state);
  EXPECT_FALSE(ctx.Prefs().HasKey(kGameId));  // registering writes nothing
  EXPECT_EQ(progress.GetGameState<GameStateTumblor>(kGameId), state);
  // Both requests return the registered object itself, so a score counter asking for the base type
  // sees the changes the mode makes.
  EXPECT_EQ(progress.GetGameState<GameState>(kGameId), state);

  // The score also lifts the top score, from 0 to 620, which is why both are 620 in the saved
  // text.
  state->SetScore(620);
  state->SetField({});
  int raised = 0;
  progress.ProgressUpdate.Add([&] { ++raised; });
  progress.SaveGameState(kGameId);
  EXPECT_EQ(Stored(kGameId),
            R"({"score":620,"topScore":620,"field":[],"currentBrick":{"x":0,"y":0},"nextBrick":0,"boardScore":0,)"
            R"("seed":"","drawn":0,"record":""})");
  // A game state goes under its own key only: the coins record keeps its text, and ProgressUpdate
  // is not raised.
  EXPECT_EQ(Stored(), record);
  EXPECT_EQ(raised, 0);
}

TEST_F(UserProgressTest, StoredStateIsBuiltOnceThenShared) {
  // The text has no boardScore, seed, drawn or record, and the state is built all the same.
  ctx.Prefs().SetString(kGameId, R"({"score":120,"topScore":500,"field":[],"currentBrick":{"x":2,"y":6},"nextBrick":0})");
  auto& progress = UserProgress::Current();
  auto first = progress.GetGameState<GameStateTumblor>(kGameId);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->TopScore(), 500);
  EXPECT_EQ(first->CurrentBrick(), (Coords{2, 6}));
  first->SetScore(0);
  // The same pointer comes back, so the score set to 0 above is not lost to a second reading of
  // the stored text.
  EXPECT_EQ(progress.GetGameState<GameStateTumblor>(kGameId), first);
}

TEST_F(UserProgressTest, BaseStateIsRebuiltAsSubclassWhenTheModeAsks) {
  // Every key that ToText writes is present and in its order, so the rebuilt state can be compared
  // with the stored text as a whole.
  ctx.Prefs().SetString(kGameId, R"({"score":120,"topScore":500,"field":[4],"currentBrick":{"x":1,"y":1},"nextBrick":2,"boardScore":0,)"
                                    R"("seed":"","drawn":0,"record":""})");
  auto& progress = UserProgress::Current();
  auto counterView = progress.GetGameState<GameState>(kGameId);  // a score counter that starts first
  ASSERT_NE(counterView, nullptr);
  EXPECT_EQ(std::dynamic_pointer_cast<GameStateTumblor>(counterView), nullptr);
  counterView->SetScore(900);  // unsaved: the rebuild reads the stored text, not this

  auto modeView = progress.GetGameState<GameStateTumblor>(kGameId);
  ASSERT_NE(modeView, nullptr);
  EXPECT_NE(modeView.get(), counterView.get());
  // The score is 120 again, not the 900 set on the base object. A change made through the base
  // type must be saved before the mode asks, or the rebuild drops it.
  EXPECT_EQ(modeView->ToText(), Stored(kGameId));
  // The rebuilt object has taken over the id and now answers for the base type too. The earlier
  // counterView is cut off from it.
  EXPECT_EQ(progress.GetGameState<GameState>(kGameId), modeView);
}

TEST_F(UserProgressTest, UnreadableStateAnswersNoneWithOneErrorLine) {
  // These texts differ from one another, so none is taken for a repeat of the one before. Valid
  // JSON that is not an object, such as 7 or null, is refused like broken text.
  const char* bad[] = {"", "{", "[1,2]", "7", "null", "not json"};
  auto& progress = UserProgress::Current();
  int errors = 0;
  ctx.Clock().Set({2026, 3, 4, 5, 6, 7});
  std::string backup = std::string(kGameId) + ".broken-20260304-050607";
  for (auto text : bad) {
    ctx.Prefs().SetString(kGameId, text);
    EXPECT_EQ(progress.GetGameState<GameStateTumblor>(kGameId), nullptr) << text;
    EXPECT_EQ(ErrorLines(), ++errors) << text;
    // Each damaged text keeps a backup of its own, also within the same second.
    EXPECT_EQ(Stored(errors == 1 ? backup : backup + "-" + std::to_string(errors)), text);
    EXPECT_NE(ctx.GetLog().Lines().back().text.find(kGameId), std::string::npos);
  }
  // Asked again, as the mode asks after a score counter: the same text is not kept twice.
  EXPECT_EQ(progress.GetGameState<GameState>(kGameId), nullptr);
  EXPECT_EQ(ErrorLines(), errors);
  ctx.Prefs().SetInt("Numbers", 4);  // a key that holds no text at all
  EXPECT_EQ(progress.GetGameState<GameState>("Numbers"), nullptr);
  EXPECT_EQ(ErrorLines(), ++errors);
  // The numbering goes by the full name of the copy, so this first one for Numbers has no suffix
  // although six others share its second.
  EXPECT_EQ(ctx.Prefs().GetInt("Numbers.broken-20260304-050607"), 4);

  // The mode then registers a new state, and its first save replaces the damaged text.
  progress.SetGameState(kGameId, std::make_shared<GameStateTumblor>());
  progress.SaveGameState(kGameId);
  EXPECT_EQ(Stored(kGameId), GameStateTumblor().ToText());
}

TEST_F(UserProgressTest, AStateWithABadMemberIsReadWithoutItAndKeptAsideOnce) {
  auto& progress = UserProgress::Current();
  ctx.Clock().Set({2026, 3, 4, 5, 6, 7});
  const std::string text = R"({"score":40,"topScore":900,"field":[1,null],"boardScore":40})";
  ctx.Prefs().SetString(kGameId, text);
  auto state = progress.GetGameState<GameStateTumblor>(kGameId);
  ASSERT_NE(state, nullptr);
  EXPECT_EQ(state->TopScore(), 900);
  EXPECT_EQ(state->BoardScore(), 40);
  // One null costs the whole field, the good 1 included, unlike the purchased items of the record,
  // where only the bad entry goes. The other members keep their values.
  EXPECT_TRUE(state->GetField().empty());
  // Asked again as another type, as a score counter asks: read again, not kept aside twice.
  auto counterView = progress.GetGameState<GameState>(kGameId);
  ASSERT_NE(counterView, nullptr);
  EXPECT_EQ(counterView->TopScore(), 900);
  int warnings = 0;
  for (auto& line : ctx.GetLog().Lines()) warnings += line.level == platform::Log::Level::Warning;
  // Both readings meet the same damaged text, but the warning comes only with the first, when the
  // copy is made.
  EXPECT_EQ(warnings, 1);
  EXPECT_EQ(ErrorLines(), 0);
  EXPECT_EQ(Stored(std::string(kGameId) + ".broken-20260304-050607"), text);
  EXPECT_FALSE(ctx.Prefs().HasKey(std::string(kGameId) + ".broken-20260304-050607-2"));
}

// ---- On disk ---------------------------------------------------------------------------

TEST(UserProgressOnDisk, EachWriteSurvivesARunThatEndsWithoutSaving) {
  struct Case {
    const char* name;
    std::function<void(UserProgress&)> write;
    std::function<void(UserProgress&)> check;
  };
  const Case cases[] = {
      {"record", [](UserProgress& p) { p.SetCoins(7); }, [](UserProgress& p) { EXPECT_EQ(p.Coins(), 7); }},
      {"game state",
       [](UserProgress& p) {
         auto state = std::make_shared<GameStateTumblor>();
         state->SetScore(340);
         p.SetGameState(kGameId, state);
         p.SaveGameState(kGameId);
       },
       [](UserProgress& p) {
         auto state = p.GetGameState<GameStateTumblor>(kGameId);
         ASSERT_NE(state, nullptr);
         EXPECT_EQ(state->TopScore(), 340);
       }},
  };
  // Each call is one whole run: the Context is gone when the lambda returns, so the next call on
  // the same folder can learn the value only from disk.
  auto run = [](const TempDir& dir, const std::function<void(UserProgress&)>& step) {
    platform::Context::Options options;
    options.dataDir = dir.Path();
    platform::Context context(std::move(options));
    step(UserProgress::Current());
  };  // the run ends like a killed app: nobody flushes the settings on the way out
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A folder for each case keeps the record written by the first from being seen by the second.
    TempDir dir("tumblor-progress");
    run(dir, c.write);
    run(dir, c.check);
  }
}

// A record read in part at start-up is stored again as it was read, with the copy of its
// text: however many starts follow, there is one copy and one warning.
TEST(UserProgressOnDisk, ARecordKeptAsideAtStartIsRewrittenSoLaterStartsFindItClean) {
  TempDir dir("tumblor-progress");
  const std::string text = R"({"coins":"5100","purchasedItems":["Neon"],"currentThemeId":"Neon"})";
  {
    // The inner block closes this store before the first Context opens the same settings.db.
    platform::Log log;
    platform::Settings store(dir.Path() / "settings.db", log);
    store.SetString("UserProgress", text);
    ASSERT_TRUE(store.Save());
  }
  // Three starts, because the second shows that the rewritten record reads without a warning, and
  // the third that it stays so. The coins held as the text "5100" are the fault that sets off the
  // copy.
  for (int start = 1; start <= 3; ++start) {
    SCOPED_TRACE("start " + std::to_string(start));
    platform::Context::Options options;
    options.dataDir = dir.Path();
    platform::Context context(std::move(options));
    auto& progress = UserProgress::Current();
    EXPECT_TRUE(progress.IsItemPurchased("Neon"));
    EXPECT_EQ(progress.CurrentThemeId(), "Neon");
    int warnings = 0, copies = 0;
    for (auto& line : context.GetLog().Lines()) warnings += line.level == platform::Log::Level::Warning;
    // The copies are counted in the store, which outlasts the run, so the one made at the first
    // start is found at the later two. The warnings come from this run's log, so they go from 1 to
    // 0.
    for (auto& [key, value] : context.Prefs().All()) copies += key.starts_with("UserProgress.broken-");
    EXPECT_EQ(warnings, start == 1 ? 1 : 0);
    EXPECT_EQ(copies, 1);
  }
}
