/*
 * Runs a claim calendar from two stored values, the last claim's date and the next tile. Opening
 * the screen first restarts a broken run, then paints the tiles from those values. Both kinds of
 * claim end in one routine that stores everything before it shows anything. That routine also
 * remembers the tile and the doubling, because the stored index has already moved on when the
 * panel and the payout need them.
 */
#include "meta/DailyReward.h"

#include "ads/AdsManager.h"
#include "platform/Context.h"
#include "platform/Image.h"
#include "platform/SaveTogether.h"
#include "platform/Text.h"
#include "progress/ScreenSwitch.h"
#include "progress/StoredKeys.h"

namespace tumblor {

namespace {

constexpr const char* kDateFormat = "dd/MM/yy";
constexpr std::int64_t kSecondsPerDay = 24 * 60 * 60;
// The values are child positions in the claim panel's item list, so the two must keep the same
// order.
enum Item { kCoinItem = 0, kHammerItem = 1, kSwapItem = 2 };

bool SameDate(const platform::LocalDateTime& a, const platform::LocalDateTime& b) {
  return a.year == b.year && a.month == b.month && a.day == b.day;
}

// Goes through seconds so that month and year ends carry over: 31 December gives 1 January.
platform::LocalDateTime DayAfter(const platform::LocalDateTime& date) {
  return platform::LocalDateTime::FromSeconds(date.ToSeconds() + kSecondsPerDay);
}

}  // namespace

// Indexed by tile number, so this table and `days` must keep the same length and order.
const std::array<Reward, 7>& DailyReward::Rewards() {
  static const std::array<Reward, 7> rewards = {{
      {.coins = 100},
      {.coins = 150},
      {.hammers = 5},
      {.coins = 450},
      {.coins = 500},
      {.swaps = 5},
      {.coins = 1999, .hammers = 5, .swaps = 5},
  }};
  return rewards;
}

// ---- Calendar state ------------------------------------------------------------------------

int DailyReward::ClaimIndex() const {
  return StoredKeys::ReadInt(Ctx(), StoredKeys::REWARDCLAIM);
}

void DailyReward::SetClaimIndex(int index) {
  StoredKeys::Write(Ctx(), StoredKeys::REWARDCLAIM, index);
}

bool DailyReward::ClaimedToday() const {
  auto last = LastClaimDate();
  return last && SameDate(*last, Ctx().Clock().Now());
}

std::optional<platform::LocalDateTime> DailyReward::LastClaimDate() const {
  return StoredKeys::ReadDate(Ctx(), StoredKeys::REWARDTIME);
}

// ---- Tiles and panel -----------------------------------------------------------------------

platform::GameObject* DailyReward::TilePart(int tile, const char* part) const {
  if (tile < 0 || tile >= static_cast<int>(days.size()) || !days[tile]) return nullptr;
  return days[tile]->FindChild(part);
}

void DailyReward::ShowTilePart(int tile, const char* part, bool shown) const {
  if (auto* object = TilePart(tile, part)) object->SetActive(shown);
}

void DailyReward::Awake() {
  if (!Ctx().Prefs().HasKey(StoredKeys::REWARDCLAIM.name)) SetClaimIndex(0);
  for (int tile = 0; tile < static_cast<int>(days.size()); ++tile) {
    auto* part = TilePart(tile, "Text");
    auto* text = part ? part->GetComponent<platform::Text>() : nullptr;
    // A tile without a label still adds an empty caption, which keeps the indices of `captions_`
    // equal to tile numbers.
    captions_.push_back(text ? text->text : "");
  }
}

// Labels and highlights are reset on every opening, or yesterday's tile would still say "Today".
void DailyReward::OnEnable() {
  const int tiles = static_cast<int>(days.size());
  for (int tile = 0; tile < tiles; ++tile) {
    ShowTilePart(tile, "Animation", false);
    if (auto* part = TilePart(tile, "Text"))
      if (auto* text = part->GetComponent<platform::Text>()) text->text = captions_[tile];
  }
  const platform::LocalDateTime today = Ctx().Clock().Now();
  bool claimedToday = false;
  // With no stored date the index stays as it is. A stored date that can't be read counts as a
  // broken run. For a last claim on 30 April, 1 May carries on and 2 May goes back to the first
  // tile.
  if (Ctx().Prefs().HasKey(StoredKeys::REWARDTIME.name)) {
    auto last = LastClaimDate();
    claimedToday = last && SameDate(*last, today);
    // Consecutive dates carry on across the end of a month or a year; anything else restarts.
    if (!claimedToday && !(last && SameDate(DayAfter(*last), today))) SetClaimIndex(0);
  }
  // Read only now, since the check above may have set it back to 0.
  const int claim = ClaimIndex();
  if (!claimedToday && claim < tiles) {
    ShowTilePart(claim, "Animation", true);
    if (auto* part = TilePart(claim, "Text"))
      if (auto* text = part->GetComponent<platform::Text>()) text->text = N_("Today");
  }
  // The index is the next tile to claim, so an index of 3 marks tiles 0, 1 and 2 as done.
  for (int tile = 0; tile < tiles; ++tile) ShowTilePart(tile, "Done", tile < claim);
  ShowClaimedSign(claimedToday);
  if (collectScreen) collectScreen->SetActive(false);
  ads::AdsManager::Interstitial_Google(ads::AdPlace::DailyReward);
}

void DailyReward::SetCollectItem(int value) {
  if (collectItemList)
    for (int i = 0; i < collectItemList->ChildCount(); ++i) collectItemList->Child(i)->SetActive(false);
  // Not `ClaimIndex()`, which already names the next day's tile by now.
  const int claim = claimedTile_;
  const Reward& gift = Rewards()[claim];
  // Each comparison adds 0 or 1: the hammer tile sums to 1 and counts as one kind, the last tile
  // sums to 3 and does not.
  const bool oneKind = (gift.coins > 0) + (gift.hammers > 0) + (gift.swaps > 0) == 1;
  // A tile of one kind lends the item its own picture; the mixed last tile borrows those of
  // the first tiles of each kind.
  if (gift.coins > 0) ShowItem(kCoinItem, oneKind ? claim : 0, gift.coins * value);
  if (gift.hammers > 0) ShowItem(kHammerItem, oneKind ? claim : 2, gift.hammers * value);
  if (gift.swaps > 0) ShowItem(kSwapItem, oneKind ? claim : 5, gift.swaps * value);
}

void DailyReward::ShowItem(int item, int pictureTile, std::int32_t amount) const {
  platform::GameObject* object = collectItemList ? collectItemList->Child(item) : nullptr;
  if (!object) return;
  object->SetActive(true);
  auto* image = object->GetComponent<platform::Image>();
  auto* picture = TilePart(pictureTile, "Image");
  auto* source = picture ? picture->GetComponent<platform::Image>() : nullptr;
  if (image && source) image->sprite = source->sprite;
  platform::GameObject* label = object->Child(0);
  if (auto* text = label ? label->GetComponent<platform::Text>() : nullptr) text->text = std::to_string(amount);
}

// ---- Claims --------------------------------------------------------------------------------

void DailyReward::MarkClaimed(int value) {
  // Must be taken before `NextDay` moves the index, as the payment, the tile marks and the panel
  // all use it.
  claimedTile_ = ClaimIndex();
  is2X = value == 2;
  {
    // The braces end the transaction before any display work starts. A doubled claim of tile 3,
    // for example, stores the date, 900 coins and index 4 together.
    platform::SaveTogether together(Ctx().Prefs());
    StoredKeys::Write(Ctx(), StoredKeys::REWARDTIME, Ctx().Clock().Now().Format(kDateFormat));
    Rewards()[claimedTile_].Times(value).PayInto(Ctx());
    NextDay();
  }
  ShowTilePart(claimedTile_, "Done", true);
  ShowTilePart(claimedTile_, "Animation", false);
  ShowClaimedSign(true);
  if (collectScreen) collectScreen->SetActive(true);
  SetCollectItem(value);
}

void DailyReward::ShowClaimedSign(bool shown) const {
  if (claimedSign) claimedSign->SetActive(shown);
}

void DailyReward::Claim() {
  // A second press on the same day stops here, before anything is stored.
  if (ClaimedToday()) return;
  MarkClaimed(1);
}

void DailyReward::Claim2X() {
  if (ClaimedToday()) return;
  // The video's answer can come after this screen is gone, so the callback holds a reference it
  // can test instead of a bare `this`.
  platform::Ref<DailyReward> self(this);
  ads::AdsManager::Rewarded_Google([self](bool paid) {
    if (!self) return;
    self->Ctx().GetLog().Info(std::string("Rewarded_Google : ") + (paid ? "True" : "False"));
    // A late answer after a plain claim of the same day pays nothing more.
    if (!paid || self->ClaimedToday()) return;
    self->MarkClaimed(2);
  });
}

// The claim has paid; there is nothing left to do here today, so the card shows the payout
// and closes itself, back to where it was opened from: the menu, or at start-up the board,
// ready for the first drop.
void DailyReward::Collect() {
  if (collectScreen) collectScreen->SetActive(false);
  // Only shows the amount, which `MarkClaimed` has already credited. It is worked out again from
  // the remembered tile and doubling, so both must stay unchanged between claim and collect.
  payout.Show(Rewards()[claimedTile_].Times(is2X ? 2 : 1));
  ScreenSwitch::Close(Owner());
}

void DailyReward::NextDay() {
  const int next = ClaimIndex() + 1;
  // Wraps after the last tile: with seven tiles, index 6 is followed by 0.
  SetClaimIndex(next < static_cast<int>(days.size()) ? next : 0);
}

}  // namespace tumblor
