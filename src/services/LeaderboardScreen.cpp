#include "services/LeaderboardScreen.h"

#include <string>

#include "platform/Context.h"
#include "services/GPGSIds.h"
#include "services/PlayGamesPlatform.h"
#include "services/PlayGamesStandIn.h"

namespace tumblor {

void LeaderboardScreen::Refresh() {
  std::vector<std::int64_t> best;
  if (PlayGamesStandIn* standIn = PlayGamesPlatform::StandIn(Ctx()))
    for (const auto& score : standIn->KeptScores())
      if (score.leaderboardId == GPGSIds::leaderboard_score) best.push_back(score.value);
  for (size_t place = 0; place < values.size(); ++place)
    if (values[place]) values[place]->text = place < best.size() ? std::to_string(best[place]) : "-";
  if (emptyNote) emptyNote->SetActive(best.empty());
}

}  // namespace tumblor
