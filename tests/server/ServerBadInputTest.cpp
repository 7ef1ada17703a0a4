// Bad input against a started server, one table: forged and tampered records, a reused game
// id, tokens wrong or missing, bodies too large or not objects, bad names, SQL metacharacters
// in every field, boards and limits that do not exist. Each is answered with its 4xx and its
// code, logs one line, and stores nothing.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "ApiCalls.h"
#include "PlayedGames.h"
#include "ServerProcess.h"
#include "TempDir.h"
#include "TestStore.h"
#include "rules/GameRecord.h"
#include "rules/RandomPlayer.h"

using nlohmann::json;
using tumblor::rules::GameRecord;
using tumblor::testing::ApiCalls;
using tumblor::testing::NewGameId;
using tumblor::testing::Reply;
using tumblor::testing::ServerProcess;
using tumblor::testing::StoreKind;
using tumblor::testing::TempDir;
using tumblor::testing::TestStore;

namespace {

// One request and the refusal it must get. An empty token means that no Authorization header is
// sent. The content type comes last with a default, so a row names it only when it differs.
struct BadCase {
  std::string name;
  std::string method;
  std::string path;
  std::string body;
  std::string token;
  int status;
  std::string code;
  std::string contentType = "application/json";
};

// std::get throws if the text does not parse to a record, so this is for records known to be good.
GameRecord RecordOf(const std::string& text) { return std::get<GameRecord>(GameRecord::FromText(text)); }

// dump escapes quotes and control characters, so a hostile id or record reaches the server as an
// ordinary string value inside valid JSON.
std::string Body(const std::string& gameId, const std::string& record) {
  return json{{"gameId", gameId}, {"record", record}}.dump();
}

// Waits for the server's log to reach `count` lines (it writes a line once the answer is out).
std::vector<std::string> LogReaching(const ServerProcess& server, size_t count) {
  // Polls up to 200 times at 5 ms, about a second, then returns whatever is there. The caller must
  // check the size, which can fall short of the count or exceed it.
  std::vector<std::string> lines = server.LogLines();
  for (int i = 0; i < 200 && lines.size() < count; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    lines = server.LogLines();
  }
  return lines;
}

class ServerBadInput : public ::testing::TestWithParam<StoreKind> {};

}  // namespace

INSTANTIATE_TEST_SUITE_P(Stores, ServerBadInput, ::testing::Values(StoreKind::Sqlite, StoreKind::Postgresql),
                         tumblor::testing::StoreName);

TEST_P(ServerBadInput, EachIsRefusedWithItsCodeLoggedOnceAndStoresNothing) {
  TempDir data("server-bad");
  const TestStore store(GetParam(), data.Path());
  std::vector<std::string> flags = store.Flags();
  // With the limits on, the many requests from one client would start to get 429 in place of the
  // code under test.
  for (const char* off : {"games=0", "reads=0", "players=0", "names=0"}) flags.insert(flags.end(), {"--rate-limit", off});
  ServerProcess server(data.Path(), flags);
  ASSERT_GT(server.Port(), 0);
  httplib::Client client = server.Client();
  ApiCalls api(client);
  // Ann owns the stored game and the name. Bob is there to send Ann's game id as another player.
  const auto [ann, annToken] = api.Register();
  const std::string bobToken = api.Register().second;
  ASSERT_EQ(api.Send("PUT", "/v1/players/me/name", R"({"name": "Ann"})", annToken).status, 200);
  std::mt19937_64 random(11);
  // storedId is taken by the submission below; freshId must stay unused. The "no such game" row
  // asks for freshId after the refused submissions, so it would also reveal one that was stored
  // after all.
  const std::string storedId = NewGameId(random), freshId = NewGameId(random);
  const std::string record = tumblor::testing::RecordPool(2)[0], otherRecord = tumblor::testing::RecordPool(2)[1];
  ASSERT_EQ(api.Submit(annToken, storedId, record).status, 200);

  GameRecord forged = RecordOf(record);
  // The moves stay as they were, so the claimed score no longer agrees with them.
  forged.score += 1000;
  GameRecord tampered = RecordOf(record);
  // Picks a number that differs from the present one whatever it is: 2 becomes 4, anything else
  // becomes 2.
  tampered.moves[0].number = tampered.moves[0].number == 2 ? 4 : 2;
  // Stopped after at most three turns. The record is sound but the game has not ended, which has a
  // code of its own.
  const std::string unfinished =
      tumblor::testing::RandomPlayer::Play({.seed = 5, .maxTurns = 3}).Record()->ToText();
  // A real player's id with a secret that is not theirs, so the refusal rests on the secret and
  // not on an unknown id.
  const std::string wrongSecret = std::to_string(ann) + "." + std::string(43, 'A');
  const std::string sql = "'; DROP TABLE games; --";

  // A row is meant to be wrong in one way, so that its code can be told apart from the others: the
  // malformed token comes with a good name, and player 999 comes with Ann's real secret. The body
  // with a field twice is written by hand, because a json object holds a key once. In paths and
  // queries the SQL characters are percent-encoded to get through as part of the URL.
  const std::vector<BadCase> cases = {
      {"forged score", "POST", "/v1/games", Body(freshId, forged.ToText()), annToken, 422, "invalid_record"},
      {"tampered move", "POST", "/v1/games", Body(freshId, tampered.ToText()), annToken, 422, "invalid_record"},
      {"tampered text", "POST", "/v1/games", Body(freshId, record.substr(0, record.size() - 4) + "AAA="), annToken, 422,
       "invalid_record"},
      {"unfinished game", "POST", "/v1/games", Body(freshId, unfinished), annToken, 422, "game_not_finished"},
      {"game id again, other record", "POST", "/v1/games", Body(storedId, otherRecord), annToken, 409,
       "game_id_conflict"},
      {"game id again, other player", "POST", "/v1/games", Body(storedId, record), bobToken, 409, "game_id_conflict"},
      {"no token", "POST", "/v1/games", Body(freshId, record), "", 401, "missing_token"},
      {"wrong secret", "POST", "/v1/games", Body(freshId, record), wrongSecret, 401, "bad_token"},
      {"unknown player", "POST", "/v1/games", Body(freshId, record), "999." + annToken.substr(annToken.find('.') + 1),
       401, "bad_token"},
      {"malformed token", "PUT", "/v1/players/me/name", R"({"name": "Eve"})", "not a token", 401, "bad_token"},
      {"1 MiB body", "POST", "/v1/games", std::string(1 << 20, ' '), annToken, 413, "body_too_large"},
      {"array body", "POST", "/v1/games", "[1, 2]", annToken, 400, "not_an_object"},
      {"string body", "POST", "/v1/games", "\"" + record + "\"", annToken, 400, "not_an_object"},
      {"broken JSON", "POST", "/v1/games", "{\"gameId\": ", annToken, 400, "bad_json"},
      {"unknown field", "POST", "/v1/games", json{{"gameId", freshId}, {"record", record}, {"score", 1}}.dump(),
       annToken, 400, "unknown_field"},
      {"number for a string", "POST", "/v1/games", json{{"gameId", 5}, {"record", record}}.dump(), annToken, 400,
       "wrong_type"},
      {"nested object", "POST", "/v1/games", json{{"gameId", {{"a", 1}}}, {"record", record}}.dump(), annToken, 400,
       "wrong_type"},
      {"field twice", "POST", "/v1/games", "{\"gameId\":\"" + freshId + "\",\"gameId\":\"" + freshId + "\"}", annToken,
       400, "duplicate_field"},
      {"record missing", "POST", "/v1/games", json{{"gameId", freshId}}.dump(), annToken, 400, "missing_field"},
      {"not JSON's type", "POST", "/v1/games", Body(freshId, record), annToken, 415, "unsupported_media_type",
       "text/plain"},
      {"name with a control", "PUT", "/v1/players/me/name", json{{"name", "Ann\x01x"}}.dump(), annToken, 400,
       "invalid_name"},
      {"name with a zero-width joiner", "PUT", "/v1/players/me/name", json{{"name", "An\u200Dn"}}.dump(), annToken, 400,
       "invalid_name"},
      {"name of 10 KB", "PUT", "/v1/players/me/name", json{{"name", std::string(10240, 'a')}}.dump(), annToken, 400,
       "invalid_name"},
      {"SQL in the game id", "POST", "/v1/games", Body(sql, record), annToken, 400, "invalid_game_id"},
      {"SQL in the record", "POST", "/v1/games", Body(freshId, sql), annToken, 422, "invalid_record"},
      {"SQL in the name", "PUT", "/v1/players/me/name", json{{"name", "Bo'); DROP TABLE players;--"}}.dump(), annToken,
       400, "invalid_name"},
      {"SQL in the field name", "POST", "/v1/games", json{{sql, "x"}}.dump(), annToken, 400, "unknown_field"},
      {"SQL in the token", "POST", "/v1/games", Body(freshId, record), "1' OR '1'='1", 401, "bad_token"},
      {"SQL in a game's path", "GET", "/v1/games/%27%20OR%201%3D1", "", "", 400, "invalid_game_id"},
      {"SQL in the mode", "GET", "/v1/leaderboards/drop%27--/all", "", "", 404, "unknown_mode"},
      {"SQL in the window", "GET", "/v1/leaderboards/drop/all%3BDROP", "", "", 404, "unknown_window"},
      {"SQL in the limit", "GET", "/v1/leaderboards/drop/all?limit=1%3BDROP", "", "", 400, "bad_limit"},
      {"no such window", "GET", "/v1/leaderboards/drop/month", "", "", 404, "unknown_window"},
      {"no such mode", "GET", "/v1/leaderboards/path/all", "", "", 404, "unknown_mode"},
      {"limit of 10,000", "GET", "/v1/leaderboards/drop/all?limit=10000", "", "", 400, "bad_limit"},
      {"limit of 0", "GET", "/v1/leaderboards/drop/all?limit=0", "", "", 400, "bad_limit"},
      {"limit twice", "GET", "/v1/leaderboards/drop/all?limit=5&limit=6", "", "", 400, "bad_limit"},
      {"other parameter", "GET", "/v1/leaderboards/drop/all?offset=5", "", "", 400, "unknown_parameter"},
      {"board with a wrong token", "GET", "/v1/leaderboards/drop/all", "", wrongSecret, 401, "bad_token"},
      {"no such game", "GET", "/v1/games/" + freshId, "", "", 404, "game_not_found"},
      {"no such path", "GET", "/v1/nothing", "", "", 404, "not_found"},
      {"wrong method", "GET", "/v1/players/me/name", "", annToken, 405, "method_not_allowed"},
  };

  size_t lines = LogReaching(server, 5).size();  // the start, two players, a name, a game
  // The count must be exact before the loop starts, since the rows measure their own log line from
  // it.
  ASSERT_EQ(lines, 5u);
  for (const BadCase& bad : cases) {
    SCOPED_TRACE(bad.name);
    httplib::Headers headers;
    // Left out altogether for an empty token, so that the server sees a missing header and not an
    // empty bearer value.
    if (!bad.token.empty()) headers.emplace("Authorization", "Bearer " + bad.token);
    // Any method other than GET and PUT is sent as POST. A GET takes no body, so the body of such
    // a row is not used.
    const httplib::Result result = bad.method == "GET"   ? client.Get(bad.path, headers)
                                   : bad.method == "PUT" ? client.Put(bad.path, headers, bad.body, bad.contentType)
                                                         : client.Post(bad.path, headers, bad.body, bad.contentType);
    // The refusal has to arrive as an HTTP answer, even for the 1 MiB body; a dropped connection
    // fails here.
    ASSERT_TRUE(result);
    EXPECT_EQ(result->status, bad.status);
    const json body = json::parse(result->body, nullptr, false);
    EXPECT_EQ(body["error"]["code"], bad.code) << result->body;
    EXPECT_TRUE(body["error"]["message"].is_string());
    // The log line is written after the answer, so it may not be there yet. Waiting for it also
    // keeps it from being counted for the next row.
    const std::vector<std::string> log = LogReaching(server, lines + 1);
    ASSERT_EQ(log.size(), lines + 1);
    // The spaces on both sides keep the status and code from matching inside a longer number or
    // word.
    EXPECT_NE(log.back().find(" " + std::to_string(bad.status) + " " + bad.code + " "), std::string::npos) << log.back();
    lines = log.size();
  }
  // LogReaching returns as soon as the expected line is there, so a second line for the last
  // request could still be on its way. The pause gives it time to show.
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_EQ(server.LogLines().size(), lines) << "one line a request";
  for (const std::string& line : server.LogLines())
    EXPECT_EQ(line.find(annToken.substr(annToken.find('.') + 1)), std::string::npos) << "no secret in the log";

  // Nothing stored: still two players, Ann's name, one game, its three board rows.
  const Reply board = api.Board("all");
  // Bob has no accepted game, so Ann's row is alone on the board.
  ASSERT_EQ(board.body["top"].size(), 1u);
  EXPECT_EQ(board.body["top"][0]["name"], "Ann");
  // The server is stopped first; the counts below then read the store directly, past the API.
  server.Kill(SIGTERM);
  EXPECT_EQ(store.Count("SELECT count(*) FROM players"), 2);
  // The refused renames were sent with Ann's token, so a single one let through would change this
  // count.
  EXPECT_EQ(store.Count("SELECT count(*) FROM players WHERE name = 'Ann'"), 1);
  EXPECT_EQ(store.Count("SELECT count(*) FROM games"), 1);
  // One game stands on the day, week and all-time boards, one row each; a refused game that
  // reached a board could add to them.
  EXPECT_EQ(store.Count("SELECT count(*) FROM bests"), 3);
}
