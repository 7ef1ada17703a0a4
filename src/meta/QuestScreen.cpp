/*
 * Ties five fixed quest rows to pairs of counters held by the Director, one for progress and one
 * for the claimed mark. The row number is the link: the public handlers, the entries of `quest`
 * and QuestAt must keep the same order. Showing the screen redraws the scores and marks before the
 * interstitial is requested. A press goes through Claim, which checks the counters itself, stores
 * the result and then redraws from them.
 */
#include "meta/QuestScreen.h"

#include <algorithm>
#include <string>

#include "ads/AdsManager.h"
#include "platform/Button.h"
#include "platform/Context.h"
#include "platform/Math.h"
#include "platform/SaveTogether.h"
#include "platform/Text.h"
#include "progress/Director.h"

namespace tumblor {

namespace {
// Both redraw loops stop at this count or at the end of `quest`, so a shorter list is allowed and
// extra entries are ignored.
constexpr int kRows = 5;
}

// Hands out pointers to the counters, not their values, so a caller reads the current count with
// () and stores a new one with (value). Rows outside 0 to 4 would land on the hammer quest through
// the default.
QuestScreen::Quest QuestScreen::QuestAt(int row) const {
  using D = Director;
  switch (row) {
    case 0: return {CompleteAllQuest_score, &D::gs_CompleteAllQuest, &D::gs_Done_CompleteAllQuest};
    case 1: return {Complete1SpinQuest_score, &D::gs_Complete1SpinQuest, &D::gs_Done_Complete1SpinQuest};
    case 2: return {Reach512Quest_score, &D::gs_Reach512Quest, &D::gs_Done_Reach512Quest};
    case 3: return {Merge250BlockQuest_score, &D::gs_Merge250BlockQuest, &D::gs_Done_Merge250BlockQuest};
    default: return {UseHammerQuest_score, &D::gs_UseHammerQuest, &D::gs_Done_UseHammerQuest};
  }
}

void QuestScreen::OnEnable() {
  ResetScore();
  ResetInteractable();
  ads::AdsManager::Interstitial_Google(ads::AdPlace::Quests);
}

void QuestScreen::ResetScore() {
  Director* director = Director::Instance();
  if (!director) return;
  for (int row = 0; row < kRows && row < static_cast<int>(quest.size()); ++row) {
    platform::GameObject* score = quest[row] ? quest[row]->FindChild("Score") : nullptr;
    auto* text = score ? score->GetComponent<platform::Text>() : nullptr;
    if (!text) continue;
    Quest q = QuestAt(row);
    // Progress may run past the target, so it is capped for display: 320 merged blocks against 300
    // read "300/300".
    text->text = std::to_string(std::min((director->*q.progress)(), q.target)) + "/" + std::to_string(q.target);
  }
}

void QuestScreen::ResetInteractable() {
  Director* director = Director::Instance();
  if (!director) return;
  for (int row = 0; row < kRows && row < static_cast<int>(quest.size()); ++row) {
    if (!quest[row]) continue;
    Quest q = QuestAt(row);
    const bool claimed = (director->*q.claimed)() > 0;
    // A finished quest says it is waiting for its claim, where its reward is shown.
    if (auto* claim = quest[row]->FindChild("Claim"))
      claim->SetActive(!claimed && (director->*q.progress)() >= q.target);
    // From here on only claimed rows change; an unfinished row keeps its button as it was, and
    // Claim turns the press away.
    if (!claimed) continue;
    if (auto* button = quest[row]->GetComponent<platform::Button>()) button->interactable = false;
    if (auto* done = quest[row]->FindChild("Done")) done->SetActive(true);
  }
}

void QuestScreen::CompleteAllQuest() { Claim(0); }
void QuestScreen::Complete1SpinQuest() { Claim(1); }
void QuestScreen::Reach512Quest() { Claim(2); }
void QuestScreen::Merge250BlockQuest() { Claim(3); }

void QuestScreen::UseHammerQuest() {
  // The claimed mark as it stood before the claim: the log of a hammer-quest claim carries it.
  if (Director* director = Director::Instance()) Ctx().GetLog().Info(std::to_string(director->gs_Done_UseHammerQuest()));
  Claim(4);
}

void QuestScreen::Claim(int row) {
  Director* director = Director::Instance();
  if (!director) return;
  Quest q = QuestAt(row);
  // At 3 of 4 nothing happens; at 4 of 4 the claim passes once, after which the mark is 1 and
  // stops it.
  if ((director->*q.progress)() < q.target || (director->*q.claimed)() > 0) return;
  // The marks and the reward are stored in one transaction: nothing that interrupts the claim
  // can pay twice, or mark it claimed unpaid.
  const Reward reward{.coins = RewardOf(row)};
  {
    platform::SaveTogether together(Ctx().Prefs());
    (director->*q.claimed)(platform::SaturatingAdd((director->*q.claimed)(), 1));
    // Row 0 counts the claims of the other rows, so claiming rows 1 to 4 brings it to its target
    // of 4. Its own claim must not count.
    if (row != 0) director->gs_CompleteAllQuest(platform::SaturatingAdd(director->gs_CompleteAllQuest(), 1));
    reward.PayInto(Ctx());
  }
  payout.Show(reward);
  ResetInteractable();
  ResetScore();
  Claimed.Invoke(row);
}

}  // namespace tumblor
