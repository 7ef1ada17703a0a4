#pragma once
// The seven-day reward calendar. Once per local calendar day the player claims the day's
// gift, plainly or doubled after a rewarded video. The claim stores the date, the gift and the
// next tile in one transaction; the claim panel's collect button shows the payout in the
// collect pop-up and closes the screen, and leaving the panel any other way loses nothing. Claims on consecutive dates walk through the days; a
// missed date, or the day after the seventh, starts again at day one. State is only
// "REWARDTIME" (the date of the last claim, "dd/MM/yy") and "REWARDCLAIM" (the tile to claim
// next).
//
// Each tile has the children "Animation" (today's highlight, optional), "Text" (says "Today" on
// today's tile), "Done", "Image" and "Item" (the day's amount); the claim panel's item list has
// the coin, hammer and swap items, each an image whose first child is a text.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "meta/CollectPayout.h"
#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/LocalClock.h"
#include "progress/Reward.h"

namespace tumblor {

class DailyReward : public platform::Component {
 public:
  // What each tile pays on a plain claim; a doubled claim pays twice as much.
  static const std::array<Reward, 7>& Rewards();

  std::vector<platform::Ref<platform::GameObject>> days;
  platform::Ref<platform::GameObject> collectScreen;
  platform::Ref<platform::GameObject> collectItemList;
  // Shown exactly while today's gift is claimed: it covers the claim buttons and says so.
  platform::Ref<platform::GameObject> claimedSign;
  bool is2X = false;
  CollectPayout payout;

  void Awake() override;
  void OnEnable() override;
  void Claim();
  void Claim2X();
  void Collect();
  void SetCollectItem(int value);

 private:
  // "REWARDCLAIM", read as 0 when it is outside the calendar.
  int ClaimIndex() const;
  void SetClaimIndex(int index);
  bool ClaimedToday() const;
  // The stored date of the last claim, if "REWARDTIME" holds a real "dd/MM/yy" date.
  std::optional<platform::LocalDateTime> LastClaimDate() const;
  // Stores today's date, `value` times the day's gift and the next tile together, then shows
  // the claim panel for what was paid.
  void MarkClaimed(int value);
  void NextDay();
  void ShowClaimedSign(bool shown) const;
  platform::GameObject* TilePart(int tile, const char* part) const;
  void ShowTilePart(int tile, const char* part, bool shown) const;
  void ShowItem(int item, int pictureTile, std::int32_t amount) const;

  int claimedTile_ = 0;  // the tile of the claim the panel shows
  std::vector<std::string> captions_;  // each tile's own "Text", put back before "Today" moves
};

}  // namespace tumblor
