// The game as a client of a real tumblor-server, started on a free loopback port over a fresh
// data folder: finished games reach it once, and wait in the settings while it is down.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include "DriverScript.h"
#include "TempDir.h"
#include "rules/RandomPlayer.h"
#include "server/ApiCalls.h"
#include "server/PlayedGames.h"
#include "server/ServerProcess.h"

namespace {

using Json = nlohmann::json;
using tumblor::testing::ServerProcess;

// The scripts are read from the source tree, beside this file.
const std::filesystem::path kScripts = std::filesystem::path(__FILE__).parent_path() / "scripts";

std::string Url(int port) { return "http://127.0.0.1:" + std::to_string(port); }

// The scripts, one after the other, with the server's address set before their first line, run
// in `dir`'s data folder `data`.
tumblor::testing::ScriptRun RunAgainst(const std::string& url, std::initializer_list<const char*> scripts,
                                       const std::filesystem::path& dir, const std::string& data) {
  // The joined script is named after the data folder and the first script, such as
  // "player-ranking_later.txt", so runs for "ann" and "bob" in one directory do not overwrite each
  // other. The list must name at least one script, since its first element is read here.
  const std::filesystem::path withUrl = dir / (data + "-" + *scripts.begin());
  std::ofstream out(withUrl);
  out << "set ServicesUrl string " << url << "\n";
  // Each script named must exist and hold text: inserting a stream buffer that yields no
  // characters sets failbit on `out`, and the scripts after it would then be dropped without a
  // word.
  for (const char* script : scripts) out << std::ifstream(kScripts / script).rdbuf();
  // Closing flushes the text to disk, which has to happen before the driver opens the file by its
  // path.
  out.close();
  return tumblor::testing::RunDriverScript(withUrl, dir, "", data);
}

// A path the dump lacks gives "(none)" instead of an exception, so a missing row shows up as a
// readable mismatch. "texts" itself must be there, because a const Json cannot create it.
std::string Text(const Json& dump, const std::string& path) {
  return dump["texts"].value("LeaderboardScreen/Card/" + path, std::string("(none)"));
}

// Compares bare object names, not paths: an active object of that name anywhere in the dump
// counts, whichever screen or row it belongs to.
bool Shown(const Json& dump, const std::string& name) {
  const Json& active = dump["active"];
  return std::find(active.begin(), active.end(), name) != active.end();
}

// The requests the server logged for `method path` (a line per request: … METHOD PATH STATUS …).
int Requests(const ServerProcess& server, const std::string& methodAndPath) {
  const auto lines = server.LogLines();
  return static_cast<int>(std::count_if(lines.begin(), lines.end(), [&](const std::string& line) {
    // The blanks on both sides make this a match of the whole path: "POST /v1/games" does not
    // count a request to "/v1/games/" followed by an id.
    return line.find(" " + methodAndPath + " ") != std::string::npos;
  }));
}

// The game the server stored under `gameId`, or null.
Json StoredGame(const ServerProcess& server, const std::string& gameId) {
  // No answer and a status other than 200 both become null, so callers assert is_object() before
  // they read fields.
  auto answer = server.Client().Get(("/v1/games/" + gameId).c_str());
  return answer && answer->status == 200 ? Json::parse(answer->body) : Json();
}

// The game id the log says was ranked, or "".
std::string RankedGameId(const Json& dump) {
  for (const Json& line : dump["log"]) {
    const std::string text = line.get<std::string>();
    // The prefix is 14 characters long, so the rest of the line is the id. The first such line
    // wins, which suits runs that rank a single game.
    if (text.rfind("Game ranked : ", 0) == 0) return text.substr(14);
  }
  return "";
}

}  // namespace

TEST(RankingServerScripts, AFinishedGameArrivesOnceWithItsRecordUnderTheRegisteredPlayer) {
  tumblor::testing::TempDir temp{"tumblor-ranking"};
  ServerProcess server(temp.Path() / "server");
  // A port of 0 counts as a server that did not start; going on would aim the whole run at a
  // useless address.
  ASSERT_NE(server.Port(), 0);
  auto run = RunAgainst(Url(server.Port()), {"ranking_game_finished.txt"}, temp.Path(), "player");
  ASSERT_EQ(run.exitCode, 0);
  ASSERT_EQ(run.dumps.size(), 2u);
  const Json& registered = run.dumps[0]["services"];
  EXPECT_GT(registered["playerId"].get<int>(), 0);
  EXPECT_EQ(registered["queued"], Json::array());
  EXPECT_EQ(run.dumps[0]["settings"]["ServicesToken"], "(secret)") << "the token never shows";

  const Json& sent = run.dump["services"];
  EXPECT_EQ(sent["queued"], Json::array());
  EXPECT_EQ(sent["reached"], true);
  // An empty queue alone could also mean that the game was never queued. The id from the log,
  // looked up on the server, shows that it arrived.
  const std::string gameId = RankedGameId(run.dump);
  ASSERT_FALSE(gameId.empty());
  const Json stored = StoredGame(server, gameId);
  ASSERT_TRUE(stored.is_object());
  EXPECT_EQ(stored["playerId"], registered["playerId"]);
  EXPECT_EQ(stored["score"], run.dump["score"]);
  // Counted in the server's log rather than by stored games, so a repeated request is noticed even
  // if it stores nothing new.
  EXPECT_EQ(Requests(server, "POST /v1/games"), 1);
  EXPECT_EQ(Requests(server, "POST /v1/players"), 1);

  // A later run of the same folder registers no second time and sends nothing more.
  auto later = RunAgainst(Url(server.Port()), {"ranking_later.txt"}, temp.Path(), "player");
  ASSERT_EQ(later.exitCode, 0);
  EXPECT_EQ(later.dump["services"]["playerId"], registered["playerId"]);
  // This is the same server process as before, so a total still at 1 means the later run added no
  // request.
  EXPECT_EQ(Requests(server, "POST /v1/players"), 1);
  EXPECT_EQ(Requests(server, "POST /v1/games"), 1);
}

TEST(RankingServerScripts, AGameThatEndsWhileTheServerIsDownWaitsInTheSettingsAndArrivesOnceItIsBack) {
  tumblor::testing::TempDir temp{"tumblor-ranking"};
  // Held by pointer so that the process can be replaced halfway through the test.
  auto server = std::make_unique<ServerProcess>(temp.Path() / "server");
  ASSERT_NE(server->Port(), 0);
  const std::string firstUrl = Url(server->Port());
  // Registered while the server answers; then it stops.
  auto registration = RunAgainst(firstUrl, {"ranking_later.txt"}, temp.Path(), "player");
  ASSERT_EQ(registration.exitCode, 0);
  const Json playerId = registration.dump["services"]["playerId"];
  ASSERT_GT(playerId.get<int>(), 0);
  server->Kill(SIGTERM);

  // The same address as at registration, where nothing answers now, and the same data folder, so
  // the player is already known when the game ends.
  auto offline = RunAgainst(firstUrl, {"ranking_game_finished.txt"}, temp.Path(), "player");
  ASSERT_EQ(offline.exitCode, 0);
  const Json& waiting = offline.dump["services"];
  // Asserted, not expected: the id is read from element 0 below, and indexing past the end of a
  // const array is undefined.
  ASSERT_EQ(waiting["queued"].size(), 1u);
  EXPECT_EQ(waiting["reached"], false);
  const std::string gameId = waiting["queued"][0];
  // The setting holds the queue as text, so the id is searched for inside the string.
  EXPECT_NE(offline.dump["settings"]["ServicesQueue"].get<std::string>().find(gameId), std::string::npos)
      << "kept in the settings";

  // make_unique starts the new server before the assignment destroys the old object, so the Kill
  // above has to come first; otherwise two processes would share one database folder.
  server = std::make_unique<ServerProcess>(temp.Path() / "server");  // the same database, a new port
  ASSERT_NE(server->Port(), 0);
  auto back = RunAgainst(Url(server->Port()), {"ranking_later.txt"}, temp.Path(), "player");
  ASSERT_EQ(back.exitCode, 0);
  EXPECT_EQ(back.dump["services"]["queued"], Json::array());
  // The id noted while offline must be the one ranked now, which shows that the waiting game
  // itself was sent and not another in its place.
  EXPECT_EQ(RankedGameId(back.dump), gameId);
  const Json stored = StoredGame(*server, gameId);
  ASSERT_TRUE(stored.is_object());
  EXPECT_EQ(stored["playerId"], playerId);
  EXPECT_EQ(stored["score"], offline.dump["score"]);
  EXPECT_EQ(Requests(*server, "POST /v1/games"), 1);
}

TEST(RankingServerScripts, TwoPlayersSeeEachOthersGamesAndWatchThemFromTheServersBoard) {
  tumblor::testing::TempDir temp{"tumblor-ranking"};
  ServerProcess server(temp.Path() / "server");
  ASSERT_NE(server.Port(), 0);
  // The order matters: Ann's run is over before Bob's begins, so her equal score is stored first,
  // and her own board is drawn before his game exists.
  auto first = RunAgainst(Url(server.Port()), {"ranking_game_finished.txt", "ranking_open.txt"}, temp.Path(), "ann");
  auto second = RunAgainst(Url(server.Port()), {"ranking_game_finished.txt", "ranking_open.txt"}, temp.Path(), "bob");
  ASSERT_EQ(first.exitCode, 0);
  ASSERT_EQ(second.exitCode, 0);
  // ranking_game_finished.txt gives two dumps on its own, as the first test asserts, so
  // ranking_open.txt adds three: indexes 2 to 4.
  ASSERT_EQ(second.dumps.size(), 5u);
  const Json ann = first.dump["services"]["playerId"], bob = second.dump["services"]["playerId"];
  ASSERT_NE(ann, bob);

  // The same score: the game stored first ranks first. Bob sees both, his own row marked.
  for (const Json* board : {&second.dumps[2], &second.dumps[3]}) {
    // dump() writes a number as bare digits, so an id of 1 gives "Player 1".
    EXPECT_EQ(Text(*board, "Row1/Name"), "Player " + ann.dump());
    EXPECT_EQ(Text(*board, "Row1/Points"), "1240");
    EXPECT_EQ(Text(*board, "Row2/Place"), "2.");
    EXPECT_EQ(Text(*board, "Row2/Name"), "Player " + bob.dump());
    EXPECT_EQ(Text(*board, "Row2/Points"), "1240");
    EXPECT_EQ(Text(*board, "Row3/Points"), "-");
    EXPECT_EQ(Text(*board, "Status"), "Your rank: 2");
    EXPECT_TRUE(Shown(*board, "TabDay") && Shown(*board, "TabAll"));
    EXPECT_FALSE(Shown(*board, "Empty"));
  }
  const auto youMarks = [](const Json& dump) {
    int marks = 0;
    // Counted instead of asked through Shown, which could not tell one marked row from two.
    for (const Json& name : dump["active"]) marks += name == "You";
    return marks;
  };
  EXPECT_EQ(youMarks(second.dumps[2]), 1);
  EXPECT_EQ(Text(first.dumps[2], "Status"), "Your rank: 1") << "Ann's board had only her game";

  // Ann's game, fetched from the server and watched from its first move.
  const Json& replay = second.dump["replay"];
  ASSERT_TRUE(replay.is_object());
  EXPECT_EQ(replay["moves"], 107) << "the stored 106 and the drop that ended it";
  // Both runs open the top row and both times it is Ann's game: one fetch in her run and one in
  // Bob's make 2.
  EXPECT_EQ(Requests(server, "GET /v1/games/" + RankedGameId(first.dump)), 2) << "Ann's top row was her own game";
}

TEST(RankingServerScripts, WithTheServerOutOfReachTheRankingShowsThisDevicesBestAndSaysSo) {
  tumblor::testing::TempDir temp{"tumblor-ranking"};
  int port = 0;
  {
    ServerProcess stopped(temp.Path() / "server");  // a loopback port nobody listens on any more
    // Read inside the block, because the process ends with it and the number is all that is needed
    // afterwards.
    port = stopped.Port();
  }
  ASSERT_NE(port, 0);
  auto run = RunAgainst(Url(port), {"ranking_game_finished.txt", "ranking_open.txt"}, temp.Path(), "player");
  ASSERT_EQ(run.exitCode, 0);
  ASSERT_EQ(run.dumps.size(), 5u);
  const Json& board = run.dumps[2];
  EXPECT_EQ(Text(board, "Status"), "Offline: this device's best");
  // The offline rows are read through Score and Date, where the server's board has Name and
  // Points.
  EXPECT_EQ(Text(board, "Row1/Score"), "1240");
  EXPECT_EQ(Text(board, "Row1/Date"), "2024-05-01");
  EXPECT_EQ(Text(board, "Row2/Score"), "-");
  // Since bare names are compared, this holds for all rows at once: no active object in the dump
  // is called Name.
  EXPECT_FALSE(Shown(board, "Name"));
  EXPECT_EQ(board["services"]["queued"].size(), 1u) << "the game still waits for the server";
  ASSERT_TRUE(run.dump["replay"].is_object()) << "this device's record, watched offline";
  EXPECT_EQ(run.dump["replay"]["moves"], 107);
}

TEST(RankingServerScripts, RefusedGamesLeaveTheQueueWithTheirReasonAndAForgottenPlayerRegistersAgain) {
  tumblor::testing::TempDir temp{"tumblor-ranking"};
  auto server = std::make_unique<ServerProcess>(temp.Path() / "first");
  ASSERT_NE(server->Port(), 0);
  auto registration = RunAgainst(Url(server->Port()), {"ranking_later.txt"}, temp.Path(), "player");
  ASSERT_EQ(registration.exitCode, 0);
  ASSERT_GT(registration.dump["services"]["playerId"].get<int>(), 0);
  server->Kill(SIGTERM);

  // A server with a database of its own does not know the token; a game it cannot verify is
  // refused for good, the one after it still goes.
  server = std::make_unique<ServerProcess>(temp.Path() / "second");
  ASSERT_NE(server->Port(), 0);
  const std::filesystem::path script = temp.Path() / "refused.txt";
  // The temporary stream is destroyed at the end of this statement, so the file is complete before
  // the driver runs. It is written here and not by RunAgainst because the queue must be set
  // between the address and the script.
  std::ofstream(script) << "set ServicesUrl string " << Url(server->Port()) << "\n"
                        << R"(set ServicesQueue string [{"gameId":"6f1c3a5e-4b1d-4e7a-9c2f-0d3e5a7b9c11","record":"AAAA"}])"
                        << "\n"
                        << std::ifstream(kScripts / "ranking_game_finished.txt").rdbuf();
  auto run = tumblor::testing::RunDriverScript(script, temp.Path(), "", "player");
  ASSERT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.dump["services"]["queued"], Json::array());
  // The new id is not compared with the old one, as two separate databases may hand out the same
  // number. The POST count below is what shows the new registration.
  EXPECT_NE(run.dump["services"]["playerId"], Json()) << "registered anew";
  EXPECT_EQ(Requests(*server, "POST /v1/players"), 1);
  // Counted by prefix, up to the error code; the explanation after it is left open. Exactly 1
  // means the bad game was not offered again and again.
  int refusals = 0;
  for (const Json& line : run.dump["errors"])
    refusals += line.get<std::string>().starts_with(
        "Game refused by the ranking : 6f1c3a5e-4b1d-4e7a-9c2f-0d3e5a7b9c11 : 422 invalid_record: ");
  EXPECT_EQ(refusals, 1) << run.dump["errors"];
  const std::string gameId = RankedGameId(run.dump);
  ASSERT_FALSE(gameId.empty());
  // The game finished in this run was queued behind the refused one, so finding it stored shows
  // that a refusal does not block the rest.
  EXPECT_TRUE(StoredGame(*server, gameId).is_object());
}

TEST(RankingServerScripts, AnUnreadableQueueIsKeptAsideAndTheGameStartsWithAnEmptyOne) {
  tumblor::testing::TempDir temp{"tumblor-ranking"};
  const std::filesystem::path script = temp.Path() / "unreadable.txt";
  // Port 9 on loopback: nobody answers, and nothing leaves the machine.
  std::ofstream(script) << "set ServicesUrl string http://127.0.0.1:9\n"
                        << R"(set ServicesQueue string [{"gameId":1}])" << "\n"
                        << std::ifstream(kScripts / "ranking_later.txt").rdbuf();
  auto run = tumblor::testing::RunDriverScript(script, temp.Path(), "", "player");
  ASSERT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.dump["services"]["queued"], Json::array());
  // The entry is valid JSON, but its gameId is a number and it has no record. The text must be
  // kept under the other key exactly as it was set.
  EXPECT_EQ(run.dump["settings"]["ServicesQueue.unreadable"], R"([{"gameId":1}])");
  // The whole list is compared, so any further error fails the test too.
  EXPECT_EQ(run.dump["errors"], Json::array({"ServicesQueue unreadable : kept as ServicesQueue.unreadable"}));
}

TEST(RankingServerScripts, APlayerBelowTheTopSeesItsFirstRowsAndThenTheRowsAroundThemselves) {
  tumblor::testing::TempDir temp{"tumblor-ranking"};
  // Fifteen registrations and fifteen submissions follow in quick succession from one machine, so
  // this server gets its own limits for both.
  ServerProcess server(temp.Path() / "server", {"--rate-limit", "players=0", "--rate-limit", "games=0"});
  ASSERT_NE(server.Port(), 0);
  // Twelve players above the game the script ends (1240) and three below: it ranks 13th.
  httplib::Client http = server.Client();
  tumblor::testing::ApiCalls api(http);
  // A fixed seed gives the same sequence of game ids on each run of the test.
  std::mt19937_64 ids(7);
  int above = 0, below = 0;
  // Seeds are tried until both groups are full. The bound of 2000 ends the search if they never
  // fill, and the two assertions after the loop then report the shortfall.
  for (std::uint64_t seed = 1; (above < 12 || below < 3) && seed < 2000; ++seed) {
    const auto game = tumblor::testing::RandomPlayer::Play(tumblor::testing::PlayStyle{.seed = seed});
    const bool isAbove = game.Score() > 1240;
    // A score of exactly 1240 is skipped because ties go by order of storing and would shift the
    // expected rank. A game for a full group is skipped too: with 12 above and 1 below, a 1500 is
    // passed over and a 900 is kept.
    if (game.Score() == 1240 || (isAbove ? above >= 12 : below >= 3)) continue;
    // A new player is registered for each game kept, so the fifteen games belong to fifteen
    // players.
    const std::string token = api.Register().second;
    ASSERT_EQ(api.Submit(token, tumblor::testing::NewGameId(ids), game.Record()->ToText()).status, 200);
    ++(isAbove ? above : below);
  }
  ASSERT_EQ(above, 12);
  ASSERT_EQ(below, 3);

  auto run = RunAgainst(Url(server.Port()), {"ranking_game_finished.txt", "ranking_open.txt"}, temp.Path(), "player");
  ASSERT_EQ(run.exitCode, 0);
  const Json& board = run.dumps[2];
  EXPECT_EQ(Text(board, "Status"), "Your rank: 13");
  // The top four, then six rows around the player, who is third of them.
  const char* places[] = {"1.", "2.", "3.", "4.", "10.", "11.", "12.", "13.", "14.", "15."};
  // Rows 1 to 4 hold places 1 to 4, and rows 5 to 10 hold places 10 to 15. With sixteen players in
  // all, places 5 to 9 and 16 are left out.
  for (int row = 0; row < 10; ++row) {
    SCOPED_TRACE(row + 1);
    EXPECT_EQ(Text(board, "Row" + std::to_string(row + 1) + "/Place"), places[row]);
  }
  // Place 13 falls on row 8, with three rows of its group above it and two below.
  EXPECT_EQ(Text(board, "Row8/Points"), "1240");
  EXPECT_EQ(Text(board, "Row8/Name"), "Player " + run.dump["services"]["playerId"].dump());
}

TEST(RankingServerScripts, AnUnansweredClientTriesAgainAfterWaitsThatDouble) {
  tumblor::testing::TempDir temp{"tumblor-ranking"};
  auto run = tumblor::testing::RunDriverScript(kScripts / "ranking_backoff.txt", temp.Path());
  ASSERT_EQ(run.exitCode, 0);
  ASSERT_EQ(run.dumps.size(), 5u);
  // Failures logged so far at each dump, not new ones: a repeated number means that no further
  // attempt failed between two dumps, and a step up means that one more did.
  const int attempts[] = {1, 1, 2, 2, 3};
  for (size_t dump = 0; dump < run.dumps.size(); ++dump) {
    SCOPED_TRACE(dump);
    int failures = 0;
    for (const Json& line : run.dumps[dump]["log"])
      failures += line.get<std::string>().starts_with("Ranking server not reached : ");
    EXPECT_EQ(failures, attempts[dump]);
    EXPECT_EQ(run.dumps[dump]["services"]["reached"], false);
    // A playerId of 0 stands for a client that is not registered; the other tests ask for more
    // than 0 after a registration.
    EXPECT_EQ(run.dumps[dump]["services"]["playerId"], 0);
  }
}
