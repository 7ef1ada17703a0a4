#include "services/LeaderboardScreen.h"

#include <algorithm>
#include <string>

#include "platform/Translator.h"
#include "platform/Context.h"
#include "services/GPGSIds.h"
#include "services/PlayGamesPlatform.h"
#include "services/PlayGamesStandIn.h"

namespace tumblor {

namespace {

using ServerRow = PlayGamesServerClient::BoardRow;

// An unset reference is skipped, here and in SetActive, so a scene may leave parts out.
void SetText(const platform::Ref<platform::Text>& text, std::string value) {
  if (text) text->text = std::move(value);
}

void SetActive(const platform::Ref<platform::GameObject>& object, bool active) {
  if (object) object->SetActive(active);
}

// The rows a board of `places` shows: the top, or, for a player ranked below it, the first few
// of the top and then the rows around the player, the player in the middle where it can be.
std::vector<ServerRow> ShownRows(const PlayGamesServerClient::Board& board, size_t places) {
  std::vector<ServerRow> shown(board.top.begin(), board.top.begin() + std::min(places, board.top.size()));
  // Without a ranked player, with one whose rank fits the places, or with no surrounding rows, the
  // plain top is the answer.
  if (!board.me || board.me->rank <= static_cast<int>(places) || board.around.empty()) return shown;
  // Up to two thirds go to the player's surroundings: with 10 places that is 10 * 2 / 3 = 6,
  // leaving 4 for the top.
  const size_t aroundPlaces = std::min(board.around.size(), places * 2 / 3);
  const auto me = std::find_if(board.around.begin(), board.around.end(),
                               [&](const ServerRow& row) { return row.playerId == board.me->playerId; });
  // If the player is not among the surrounding rows, this equals their count and the window below
  // ends at the last row.
  const size_t meAt = static_cast<size_t>(me - board.around.begin());
  // Half a window before the player, clamped at both ends. With 11 surrounding rows and a window
  // of 6, a player at index 5 gives first = 2, index 1 gives 0, and index 10 gives 7, cut to 11 -
  // 6 = 5.
  const size_t first = std::min(meAt - std::min(meAt, aroundPlaces / 2), board.around.size() - aroundPlaces);
  // When few surrounding rows came, the top keeps more places: 2 of them leave 8 of 10.
  shown.resize(std::min(shown.size(), places - aroundPlaces));
  shown.insert(shown.end(), board.around.begin() + static_cast<std::ptrdiff_t>(first),
               board.around.begin() + static_cast<std::ptrdiff_t>(first + aroundPlaces));
  return shown;
}

}  // namespace

std::string LeaderboardScreen::Filled(const std::string& text, std::int64_t number) const {
  return platform::Translator::Filled(text, {{"n", std::to_string(number)}});
}

void LeaderboardScreen::SetStatus(std::string text) { SetText(status, std::move(text)); }

void LeaderboardScreen::Refresh() {
  PlayGamesServerClient* server = PlayGamesPlatform::Server(Ctx());
  for (size_t tab = 0; tab < tabs.size(); ++tab) SetActive(tabs[tab], server != nullptr);
  if (status) status->Owner().SetActive(server != nullptr);
  if (!server) {
    ShowLocal();
    return;
  }
  for (size_t tab = 0; tab < tabs.size(); ++tab)
    if (tabs[tab]) tabs[tab]->FindChild("Selected")->SetActive(tab == static_cast<size_t>(tab_));
  SetStatus(loadingText);
  // Each refresh takes a new number. If a tab change raises it from 1 to 2, the answer to fetch 1
  // finds 2 and is dropped, so a slow reply cannot overwrite the newer tab.
  const int fetch = ++fetches_;
  platform::Ref<LeaderboardScreen> self(*this);
  server->FetchBoard(tab_, [self, fetch](const PlayGamesServerClient::Board& board) {
    if (self && self->fetches_ == fetch) self->ShowServerBoard(board);
  });
}

void LeaderboardScreen::ShowTab(Window window) {
  tab_ = window;
  Refresh();
}

void LeaderboardScreen::ShowParts(bool server) {
  for (const Row& row : rows) {
    for (const auto* text : {&row.value, &row.date})
      if (*text) (*text)->Owner().SetActive(!server);
    for (const auto* text : {&row.name, &row.points})
      if (*text) (*text)->Owner().SetActive(server);
    // Both marks are cleared here; each fill path then sets its own, so none is left over from the
    // other kind of board.
    SetActive(row.newestMark, false);
    SetActive(row.youMark, false);
  }
}

void LeaderboardScreen::ShowLocal() {
  ShowParts(false);
  std::vector<PlayGamesStandIn::Row> local;
  int lastGame = 0;
  if (PlayGamesStandIn* standIn = PlayGamesPlatform::StandIn(Ctx())) {
    for (const auto& row : standIn->Rows())
      if (row.leaderboardId == GPGSIds::leaderboard_score) local.push_back(row);
    lastGame = standIn->LastGame();
  }
  records_.assign(rows.size(), "");
  // Clearing the ids keeps Watch from fetching a server game that an earlier fill left at this
  // place.
  gameIds_.assign(rows.size(), "");
  for (size_t place = 0; place < rows.size(); ++place) {
    const Row& shown = rows[place];
    const PlayGamesStandIn::Row* row = place < local.size() ? &local[place] : nullptr;
    if (row) records_[place] = row->record;
    SetActive(shown.watchButton, !records_[place].empty());
    SetText(shown.place, std::to_string(place + 1) + ".");
    SetText(shown.value, row ? std::to_string(row->value) : "-");
    SetText(shown.date, row ? platform::Translator::Date(row->date) : "");
    // The test for game > 0 keeps a row numbered 0 from matching a lastGame of 0.
    SetActive(shown.newestMark, row && row->game > 0 && row->game == lastGame);
  }
  // With a server configured the note stays hidden even if the local list is empty, as the status
  // line is in use then.
  SetActive(emptyNote, local.empty() && !PlayGamesPlatform::Server(Ctx()));
}

void LeaderboardScreen::ShowServerBoard(const PlayGamesServerClient::Board& board) {
  if (!board.reached) {
    ShowLocal();
    SetStatus(offlineText);
    return;
  }
  ShowParts(true);
  SetActive(emptyNote, false);
  const std::vector<ServerRow> shown = ShownRows(board, rows.size());
  records_.assign(rows.size(), "");
  gameIds_.assign(rows.size(), "");
  for (size_t place = 0; place < rows.size(); ++place) {
    const Row& row = rows[place];
    const ServerRow* server = place < shown.size() ? &shown[place] : nullptr;
    if (server) gameIds_[place] = server->gameId;
    SetActive(row.watchButton, server != nullptr);
    // A filled row shows the player's rank, which can differ from its place: the fifth row may
    // read "42.". An unfilled one falls back to its place number.
    SetText(row.place, server ? std::to_string(server->rank) + "." : std::to_string(place + 1) + ".");
    SetText(row.name, !server ? "" : server->name.empty() ? Filled(playerText, server->playerId) : server->name);
    SetText(row.points, server ? std::to_string(server->score) : "-");
    SetActive(row.youMark, server && board.me && server->playerId == board.me->playerId);
  }
  SetStatus(board.me ? Filled(rankText, board.me->rank) : noRankText);
}

void LeaderboardScreen::Watch(size_t place) {
  if (place < records_.size() && !records_[place].empty()) {
    WatchGame.Invoke(records_[place]);
    return;
  }
  PlayGamesServerClient* server = PlayGamesPlatform::Server(Ctx());
  if (!server || place >= gameIds_.size() || gameIds_[place].empty()) return;
  platform::Ref<LeaderboardScreen> self(*this);
  server->FetchRecord(gameIds_[place], [self](std::optional<std::string> record) {
    // The answer may come after the screen was destroyed or closed; raising WatchGame then would
    // start a game nobody is waiting for.
    if (!self || !self->IsActiveAndEnabled()) return;
    if (record)
      self->WatchGame.Invoke(*record);
    else
      self->SetStatus(self->unavailableText);
  });
}

}  // namespace tumblor
