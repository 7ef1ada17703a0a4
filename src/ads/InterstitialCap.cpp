/*
 * Decides whether one interstitial request may go ahead, testing the place first and the clock
 * second, so a request refused for its place leaves the time window untouched.
 */
#include "ads/InterstitialCap.h"

#include <algorithm>
#include <utility>

namespace ads {

InterstitialCap::Verdict InterstitialCap::Admit(const Rules& rules, double now, std::optional<AdPlace> place) {
  if (place)
    if (Verdict verdict = AdmitAt(rules, *place); verdict != Verdict::Admitted) return verdict;
  return AdmitInTime(rules, now);
}

void InterstitialCap::CarryOver(double now, std::optional<double> secondsAgo) {
  carriedOver_ = true;
  // With now at 10 and secondsAgo at 50 this stores -40, so a 120-second window refuses until now
  // reaches 80.
  if (secondsAgo && !lastAdmitted_) lastAdmitted_ = now - std::max(0.0, *secondsAgo);
}

InterstitialCap::Verdict InterstitialCap::AdmitAt(const Rules& rules, AdPlace place) {
  if (!rules.places.contains(place)) return Verdict::NotABreak;
  const bool breakOpen = std::exchange(breakOpen_, false);
  return breakOpen || !rules.onePerFinishedGame ? Verdict::Admitted : Verdict::BreakUsed;
}

InterstitialCap::Verdict InterstitialCap::AdmitInTime(const Rules& rules, double now) {
  if (rules.afterFirstDrop && !dropped_) return Verdict::Capped;
  if (lastAdmitted_ && now - *lastAdmitted_ < rules.seconds) return Verdict::Capped;
  // Only an admitted request restarts the window; refusals do not lengthen the wait.
  lastAdmitted_ = now;
  return Verdict::Admitted;
}

}  // namespace ads
