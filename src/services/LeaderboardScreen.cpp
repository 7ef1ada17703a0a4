#include "services/LeaderboardScreen.h"

#include <string>

#include "platform/Context.h"
#include "services/GPGSIds.h"
#include "services/PlayGamesPlatform.h"
#include "services/PlayGamesStandIn.h"

namespace tumblor {

namespace {

void SetText(const platform::Ref<platform::Text>& text, std::string value) {
  if (text) text->text = std::move(value);
}

}  // namespace

void LeaderboardScreen::Refresh() {
  std::vector<PlayGamesStandIn::Row> rows;
  int lastGame = 0;
  if (PlayGamesStandIn* standIn = PlayGamesPlatform::StandIn(Ctx())) {
    for (const auto& row : standIn->Rows())
      if (row.leaderboardId == GPGSIds::leaderboard_score) rows.push_back(row);
    lastGame = standIn->LastGame();
  }
  records_.assign(values.size(), "");
  for (size_t place = 0; place < values.size(); ++place) {
    const PlayGamesStandIn::Row* row = place < rows.size() ? &rows[place] : nullptr;
    if (row) records_[place] = row->record;
    if (place < watchButtons.size() && watchButtons[place]) watchButtons[place]->SetActive(!records_[place].empty());
    SetText(values[place], row ? std::to_string(row->value) : "-");
    if (place < dates.size()) SetText(dates[place], row && !row->date.empty() ? row->date : "");
    if (place < newestMarks.size() && newestMarks[place])
      newestMarks[place]->SetActive(row && row->game > 0 && row->game == lastGame);
  }
  if (emptyNote) emptyNote->SetActive(rows.empty());
}

void LeaderboardScreen::Watch(size_t place) {
  if (place < records_.size() && !records_[place].empty()) WatchGame.Invoke(records_[place]);
}

}  // namespace tumblor
