/*
 * Builds three dialogs as trees of nodes: the list of quests, the seven-day gift calendar with its
 * claim panel, and the prize wheel. Each one starts from PaidDialog, which puts the screen's logic
 * component on a fresh dialog and gives it the callbacks that pay out. The builder then fills the
 * card and stores in that component pointers to the parts it will need later. Quest titles and
 * wheel prizes come from the tables at the top, while quest amounts and daily gifts are read from
 * the logic classes. The dialogs come back inactive, so building one shows nothing yet.
 */
#include "scene/RewardScreens.h"

#include <array>
#include <cmath>
#include <string>

#include "meta/DailyReward.h"
#include "meta/QuestScreen.h"
#include "meta/SpinScreen.h"
#include "platform/Animator.h"
#include "platform/Button.h"
#include "platform/HorizontalLayout.h"
#include "platform/UprightChildren.h"
#include "powers/CollectScreen.h"
#include "scene/Animations.h"
#include "scene/Layout.h"
#include "scene/Palette.h"
#include "ui/VideoReadyLook.h"

namespace tumblor {

using platform::GameObject;
using platform::Vec2;

namespace {

// The reward screens pay through the live pop-up, found at the moment of payment.
CollectPayout ThroughCollectScreen() {
  // Turns a member function of the pop-up into a plain callback that takes an amount. It captures
  // the member pointer and no pop-up, so the callback may be made before the pop-up exists and
  // keeps working if another instance takes over. With no instance the call does nothing.
  auto call = [](void (CollectScreen::*operation)(std::int32_t)) {
    return [operation](std::int32_t num) {
      if (CollectScreen* popup = CollectScreen::Instance()) (popup->*operation)(num);
    };
  };
  // Switches the pop-up's whole object on or off, and like the payers it does nothing when there
  // is no instance.
  auto shown = [](bool show) {
    if (CollectScreen* popup = CollectScreen::Instance()) popup->Owner().SetActive(show);
  };
  // The callbacks are matched by position: coins, hammers, swaps, then visibility. The first three
  // have the same type, so exchanging two of them would still compile and pay the wrong kind of
  // gift.
  return {call(&CollectScreen::ShowCoins), call(&CollectScreen::ShowHammers), call(&CollectScreen::ShowSwaps), shown};
}

platform::SpritePtr CoinPicture() {
  return platform::MakeSprite("coin", platform::SpriteShape::Diamond, 0, "", Palette::kDiamond);
}
platform::SpritePtr HammerPicture() {
  return platform::MakeSprite("hammer", platform::SpriteShape::RoundedRect, 0.28f, "\u2692", Palette::kHammer);
}
platform::SpritePtr SwapPicture() {
  return platform::MakeSprite("swap", platform::SpriteShape::Circle, 0, "\u21C4", Palette::kSwap);
}

// What a day tile shows: the picture of its main gift and that gift's amount.
struct TileGift {
  platform::SpritePtr picture;
  int amount;
};
// Tests coins first, then hammers, so a gift of several kinds is represented by its coins. Swaps
// are the fallback without a test: a gift with nothing in it would give the swap picture and the
// amount 0.
TileGift MainGift(const Reward& gift) {
  if (gift.coins > 0) return {CoinPicture(), gift.coins};
  if (gift.hammers > 0) return {HammerPicture(), gift.hammers};
  return {SwapPicture(), gift.swaps};
}

struct QuestText {
  const char* title;
  // The method that a tap on this quest's row runs, on the QuestScreen that Quests creates.
  void (QuestScreen::*claim)();
};
// An entry's index is the quest's row everywhere: it selects the title, the claim method, the
// amount from QuestScreen::RewardOf and the place in the screen's quest list. Reordering entries
// here therefore also changes which reward amount each title gets.
constexpr std::array<QuestText, 5> kQuests = {{
    {N_("Complete all quests"), &QuestScreen::CompleteAllQuest},
    {N_("Win 4 prizes on the wheel"), &QuestScreen::Complete1SpinQuest},
    {N_("Make a 512"), &QuestScreen::Reach512Quest},
    {N_("Merge 300 times"), &QuestScreen::Merge250BlockQuest},
    {N_("Use the hammer"), &QuestScreen::UseHammerQuest},
}};

// Where each segment sits on the wheel, clockwise from the top: big and small prizes mixed.
constexpr std::array<int, 12> kSegmentOrder = {1, 7, 3, 10, 6, 5, 2, 11, 9, 4, 12, 8};

// The amount is text because the wheel only draws it.
struct Prize {
  platform::SpritePtr picture;
  std::string amount;
};
// Takes the segment's number, 1 to 12, and not its position on the wheel. It decides only what is
// drawn, so a prize changed here must also be changed where the SpinScreen pays it.
Prize PrizeOf(int segment) {
  switch (segment) {
    case 1: return {CoinPicture(), "1000"};
    case 2: return {CoinPicture(), "300"};
    case 3: return {SwapPicture(), "4"};
    case 4: return {CoinPicture(), "50"};
    case 5: return {CoinPicture(), "25"};
    case 6: return {HammerPicture(), "4"};
    case 7: return {CoinPicture(), "10"};
    case 8: return {CoinPicture(), "100"};
    case 9: return {SwapPicture(), "1"};
    case 10: return {CoinPicture(), "1"};
    case 11: return {CoinPicture(), "5"};
    // Serves segment 12, the one number in kSegmentOrder without a case of its own.
    default: return {HammerPicture(), "1"};
  }
}

}  // namespace

// Estimates the text's width from its number of digits instead of measuring it, then centres coin,
// gap and text as one block. Height 64 and amount 100 give a coin of 48, a gap of 12 and a text of
// 115.2, together 175.2, so the block starts 87.6 left of the centre.
void RewardScreens::CoinAmount(GameObject& parent, const std::string& name, int amount, Vec2 centre, float height) {
  const std::string text = std::to_string(amount);
  const float side = height * 0.75f, width = height * 0.6f * static_cast<float>(text.size());
  const float left = centre.x - (side + 12 + width) / 2;
  ui_.Fill(ui_.Node(parent, name + "Diamond", {left + side / 2, centre.y}, {side, side}), Palette::kWhite,
           CoinPicture());
  auto& label = ui_.Label(parent, name, text, {left + side + 12 + width / 2, centre.y}, {width, height}, height * 0.8f,
                          Palette::kDialogText);
  // Keeps the digits next to the coin when they turn out narrower than the estimate.
  label.alignment = platform::TextAlign::Left;
}

// T needs a payout member that accepts a CollectPayout. The template can be defined in this source
// file because it is private and its users, the three screen builders, are here too.
template <class T>
T& RewardScreens::PaidDialog(GameObject& root, const char* name, const char* title, Vec2 size) {
  auto& component = screens_.Dialog(root, name, title, size).template AddComponent<T>();
  component.payout = ThroughCollectScreen();
  return component;
}

// ---- Quests --------------------------------------------------------------------------------

const char* RewardScreens::QuestTitle(int row) {
  // A row outside the table gives an empty string, so the index need not be checked first.
  return row >= 0 && row < static_cast<int>(kQuests.size()) ? kQuests[row].title : "";
}

GameObject& RewardScreens::Quests(GameObject& root) {
  const Vec2 size = Layout::kMenuCardSize;
  auto& quests = PaidDialog<QuestScreen>(root, "QuestScreen", N_("QUESTS"), size);
  auto& screen = quests.Owner();
  auto& card = ScreenFactory::Card(screen);
  constexpr Vec2 kRow{820, 210};
  for (int row = 0; row < static_cast<int>(kQuests.size()); ++row) {
    // Rows are 210 high and 235 apart, which leaves 25 between them. The centres run down from
    // 1150 through 915, 680 and 445 to 210.
    const float y = 1150 - row * 235.0f;
    auto& button = ui_.Button(card, "Quest" + std::to_string(row), "", {size.x / 2, y}, kRow,
                              Call(quests, kQuests[row].claim));
    button.GetComponent<platform::Image>()->color = Palette::kTile;
    auto& title = ui_.Label(button, "Title", kQuests[row].title, {300, 135}, {520, 60}, 42, Palette::kDialogText);
    title.alignment = platform::TextAlign::Left;
    auto& score = ui_.Label(button, "Score", "0/0", {300, 65}, {520, 60}, 46, Palette::kMuted);
    score.alignment = platform::TextAlign::Left;
    CoinAmount(button, "Reward", QuestScreen::RewardOf(row), {690, kRow.y / 2}, 64);
    // The done mark and the claim pill share the reward's centre and are added after it, so
    // whichever is switched on lies over the amount.
    auto& done = ui_.Node(button, "Done", {690, kRow.y / 2}, {210, 130});
    ui_.Fill(done, Palette::kDone, UiFactory::Rounded(0.4f));
    ui_.Write(done, N_("\u2714 DONE"), 40, Palette::kWhite);
    done.SetActive(false);
    // The row takes the tap; the pill says a tap claims.
    auto& claim = ui_.Node(button, "Claim", {690, kRow.y / 2}, {210, 130});
    ui_.Fill(claim, Palette::kButton, UiFactory::Rounded(0.4f));
    ui_.Write(claim, N_("CLAIM"), 46, Palette::kButtonText);
    claim.SetActive(false);
    // Added in row order, so an index in this list means the same quest as in kQuests.
    quests.quest.emplace_back(button);
  }
  return screen;
}

// ---- Daily reward --------------------------------------------------------------------------

GameObject& RewardScreens::DayTile(GameObject& card, int day, Vec2 centre, Vec2 size) {
  // Days count from 1 and the table from 0, so day 7 reads entry 6. The day passed in must lie
  // between 1 and the table's length.
  const Reward& gift = DailyReward::Rewards()[day - 1];
  auto& tile = ui_.Node(card, "Day" + std::to_string(day), centre, size);
  // The highlight sits behind the tile's face, a rim that pulses around it.
  auto& glow = ui_.Node(tile, "Animation", {size.x / 2, size.y / 2}, {size.x + 24, size.y + 24});
  ui_.Fill(glow, Palette::kSelection, UiFactory::Rounded(0.2f));
  glow.AddComponent<platform::Animator>(Animations::Pulse());
  glow.SetActive(false);
  // The face is a child of its own because a fill on the tile itself would be drawn behind the
  // glow, not in front of it.
  ui_.Fill(ui_.Node(tile, "Face", {size.x / 2, size.y / 2}, size), Palette::kTile, UiFactory::Rounded(0.18f));
  // The claimed mark: a green face under the labels and picture, which stay readable, and a
  // tick in the lower corner, clear of the picture and of the caption ("Today" is wider than
  // "Day 1") along the top.
  auto& done = ui_.Node(tile, "Done", {size.x / 2, size.y / 2}, size);
  ui_.Fill(done, Palette::kDoneFace, UiFactory::Rounded(0.18f));
  constexpr float kTick = 56;
  // Sits 10 in from the right and lower edges: on a 250 by 250 tile its centre is {212, 38}.
  auto& tick = ui_.Node(done, "Tick", {size.x - kTick / 2 - 10, kTick / 2 + 10}, {kTick, kTick});
  ui_.Fill(tick, Palette::kDone, UiFactory::Circle());
  ui_.Write(tick, "\u2714", 34, Palette::kWhite);
  done.SetActive(false);
  // The number is passed as a value and not joined to the text, so a translation can put {n}
  // wherever its word order needs it.
  ui_.Label(tile, "Text", N_("Day {n}"), {size.x / 2, size.y - 34}, {size.x - 20, 46}, 34, Palette::kMuted).values = {
      {"n", std::to_string(day)}};
  TileGift main = MainGift(gift);
  ui_.Fill(ui_.Node(tile, "Image", {size.x / 2, size.y / 2 + 2}, {96, 96}), Palette::kWhite, main.picture);
  ui_.Label(tile, "Item", std::to_string(main.amount), {size.x / 2, 38}, {size.x - 20, 56}, 46, Palette::kDialogText);
  // Both conditions matter: a gift of hammers without coins already has the hammer as its main
  // picture and would show it twice.
  if (gift.hammers > 0 && gift.coins > 0) {
    // The last day adds tools beside its coins.
    for (auto [name, picture, amount, x] : {std::tuple{"Hammers", HammerPicture(), gift.hammers, size.x / 2 - 230},
                                            std::tuple{"Swaps", SwapPicture(), gift.swaps, size.x / 2 + 230}}) {
      // On the 810 wide tile the tools land at x 175 and 635, either side of the coins at 405. On
      // a 250 wide tile the same offsets fall outside its edges, so a gift of this kind needs the
      // wide tile.
      ui_.Fill(ui_.Node(tile, name, {x, size.y / 2 + 2}, {88, 88}), Palette::kWhite, picture);
      ui_.Label(tile, std::string(name) + "Amount", "+" + std::to_string(amount), {x, 38}, {160, 56}, 42,
                Palette::kDialogText);
    }
  }
  return tile;
}

// Returns the panel and hands out the list inside it through itemList, so the caller can give both
// to its component without searching for the list.
GameObject& RewardScreens::ClaimPanel(GameObject& screen, GameObject*& itemList) {
  auto& panel = ui_.Stretch(screen, "ClaimPanel");
  // The fill takes taps over the whole screen, which keeps the calendar's buttons out of reach
  // while the panel is up.
  ui_.Fill(panel, Palette::kOverlay, {}, true).reachesWindowEdges = true;
  constexpr Vec2 kCard{760, 640};
  auto& card = ui_.Node(panel, "Card", Layout::kScreenCentre, kCard);
  ui_.Fill(card, Palette::kDialog, UiFactory::Rounded(0.1f), true);
  ui_.Label(card, "Title", N_("YOUR GIFT"), {kCard.x / 2, 560}, {kCard.x - 60, 90}, 64, Palette::kDialogText);
  auto& list = ui_.Node(card, "collectItemList", {kCard.x / 2, 350}, {kCard.x, 240});
  // The three items below are all created at the same point and depend on this layout to stand
  // side by side.
  list.AddComponent<platform::HorizontalLayout>().spacing = 220;
  for (const char* name : {"Coins", "Hammers", "Swaps"}) {
    auto& item = ui_.Node(list, name, {kCard.x / 2, 150}, {130, 130});
    ui_.Fill(item, Palette::kWhite);
    ui_.Label(item, "Amount", "0", {65, -45}, {200, 70}, 56, Palette::kDialogText);
    item.SetActive(false);
  }
  itemList = &list;
  panel.SetActive(false);
  return panel;
}

GameObject& RewardScreens::DailyReward(GameObject& root) {
  const Vec2 size = Layout::kRewardCardSize;
  // This method hides the class of the same name, so the class needs its namespace here. In front
  // of `::`, as in DailyReward::Claim below, name lookup skips functions and finds the class
  // without it.
  auto& reward = PaidDialog<tumblor::DailyReward>(root, "RewardScreen", N_("DAILY REWARD"), size);
  auto& screen = reward.Owner();
  auto& card = ScreenFactory::Card(screen);
  // It opens at start-up in place of the tap-to-play cover, just under the top bar.
  card.Rect().anchoredPosition = Layout::kRewardCardCentre;
  // Clear of the first row's pulsing rim, which reaches 12 above its tiles.
  ui_.Label(card, "Hint", N_("Come back every day for a bigger gift"), {size.x / 2, 1012}, {size.x - 60, 44}, 36,
            Palette::kMuted);
  constexpr Vec2 kTile{250, 250};
  for (int day = 1; day <= 6; ++day) {
    // Two rows of three: day 5 gives column 1 and row 1, so its centre is {450, 570}. Tiles of 250
    // leave gaps of 30 across and 20 down.
    const int column = (day - 1) % 3, row = (day - 1) / 3;
    reward.days.emplace_back(DayTile(card, day, {170 + column * 280.0f, 840 - row * 270.0f}, kTile));
  }
  // Added last, so that day n stays at index n - 1. The tile spans y 185 to 415, between the
  // second row, which ends at 445, and the buttons, which reach up to 170.
  reward.days.emplace_back(DayTile(card, 7, {size.x / 2, 300}, {810, 230}));
  UiFactory::KeyboardDefault(ui_.Button(card, "Claim", N_("CLAIM"), {245, 100}, {380, 140}, Call(reward, &DailyReward::Claim)));
  auto& twice = ui_.Button(card, "Claim2X", "", {655, 100}, {380, 140}, Call(reward, &DailyReward::Claim2X));
  // It looks live only once its video has loaded; until then it wears the quiet colours.
  auto& look = twice.AddComponent<VideoReadyLook>();
  look.ready = {Palette::kVideo, Palette::kWhite, N_("\u25B6 VIDEO")};
  look.waiting = {Palette::kSecondaryButton, Palette::kMuted, N_("NO VIDEO YET")};
  look.face = twice.GetComponent<platform::Image>();
  look.texts = {&ui_.Label(twice, "Caption", N_("CLAIM \u00D72"), {190, 88}, {360, 64}, 54, Palette::kWhite)};
  // Takes its first words from look.ready, which must therefore be filled in before this line.
  look.note = &ui_.Label(twice, "Watch", look.ready.note, {190, 34}, {360, 40}, 30, Palette::kWhite);
  look.texts.push_back(look.note);
  // Once today's gift is taken, a sign over both buttons takes their place and their taps.
  auto& claimed = ui_.Node(card, "ClaimedToday", {450, 100}, {790, 140});
  ui_.Fill(claimed, Palette::kSecondaryButton, UiFactory::Rounded(0.3f), true);
  ui_.Label(claimed, "Caption", N_("\u2714 CLAIMED  \u00B7  COME BACK TOMORROW"), {395, 70}, {750, 80}, 40, Palette::kMuted);
  claimed.SetActive(false);
  reward.claimedSign = &claimed;
  GameObject* itemList = nullptr;
  auto& panel = ClaimPanel(screen, itemList);
  reward.collectScreen = &panel;
  reward.collectItemList = itemList;
  // The lookup result is used directly, so the name has to match the "Card" node that ClaimPanel
  // creates.
  UiFactory::KeyboardDefault(ui_.Button(*panel.FindChild("Card"), "Collect", N_("COLLECT"), {380, 100}, {520, 140},
                                        Call(reward, &DailyReward::Collect)));
  return screen;
}

// ---- Reward wheel --------------------------------------------------------------------------

GameObject& RewardScreens::WheelFace(GameObject& card, Vec2 centre, float radius) {
  auto& wheel = ui_.Node(card, "wheel", centre, {2 * radius, 2 * radius});
  // Its segments turn clockwise in every language.
  wheel.Rect().keepsLeftToRight = true;
  ui_.Fill(wheel, Palette::kWheelRim, UiFactory::Circle());
  // A diameter 36 smaller than the wheel's leaves a rim 18 wide all round.
  ui_.Fill(ui_.Node(wheel, "Face", {radius, radius}, {2 * radius - 36, 2 * radius - 36}), Palette::kDialog,
           UiFactory::Circle());
  for (int position = 0; position < static_cast<int>(kSegmentOrder.size()); ++position) {
    // Segment `position` sits `position` × 30° clockwise from the top; spokes lie between.
    const float angle = 90.0f - position * 30.0f;
    // Half a segment further round: at position 0 the segment points to 90 degrees and its spoke
    // to 105. The factor converts degrees to radians for cos and sin.
    const float spoke = (angle + 15.0f) * 3.14159265f / 180.0f;
    // Centred at 0.52 of the radius and 0.9 of it long, a spoke on a wheel of radius 360 runs from
    // about 25 to 349. The inner end disappears under the hub, and the outer one merges with the
    // rim of the same colour, which begins at 342.
    auto& line = ui_.Node(wheel, "Spoke", {radius + std::cos(spoke) * radius * 0.52f,
                                           radius + std::sin(spoke) * radius * 0.52f},
                          {radius * 0.9f, 6});
    ui_.Fill(line, Palette::kWheelRim);
    line.Rect().rotation = angle + 15.0f;
    // Nodes are named after the segment's number and not its position: position 1 holds
    // "Segment7".
    const int segment = kSegmentOrder[position];
    const float at = angle * 3.14159265f / 180.0f;
    auto& slot = ui_.Node(wheel, "Segment" + std::to_string(segment),
                          {radius + std::cos(at) * radius * 0.62f, radius + std::sin(at) * radius * 0.62f}, {150, 150});
    // Turned along its segment, so that the amount sits on the outside, where the segment is
    // widest; the picture and the amount themselves stand upright, at rest and while turning.
    slot.Rect().rotation = angle - 90.0f;
    Prize prize = PrizeOf(segment);
    // Far enough apart along the radius that an upright "1000" clears the picture at the side.
    auto& picture = ui_.Node(slot, "Picture", {75, 35}, {64, 64});
    ui_.Fill(picture, Palette::kWhite, prize.picture);
    auto& amount = ui_.Label(slot, "Amount", prize.amount, {75, 135}, {120, 46}, 36, Palette::kDialogText).Owner();
    // The tag goes on the two parts that must be turned upright again; the slot carrying them
    // stays tilted and untagged.
    for (GameObject* part : {&picture, &amount}) part->SetTag(platform::UprightChildren::kTag);
  }
  // Added after the spokes, so that it covers their inner ends.
  ui_.Fill(ui_.Node(wheel, "Hub", {radius, radius}, {110, 110}), Palette::kButton, UiFactory::Circle());
  platform::UprightChildren::Straighten(wheel);  // as first drawn, before the wheel's first tick
  // The animation gets the same table the face was drawn from, so the two cannot disagree about
  // where a segment sits.
  wheel.AddComponent<platform::Animator>(Animations::Wheel(kSegmentOrder));
  return wheel;
}

GameObject& RewardScreens::Wheel(GameObject& root) {
  const Vec2 size = Layout::kMenuCardSize;
  auto& spin = PaidDialog<SpinScreen>(root, "SpinScreen", N_("LUCKY WHEEL"), size);
  auto& screen = spin.Owner();
  auto& card = ScreenFactory::Card(screen);
  spin.wheel = &WheelFace(card, {size.x / 2, 780}, 360);
  // The wheel's top edge is at 1140 and the pointer spans 1095 to 1205, so its tip reaches 45 into
  // the wheel. It is added after the wheel to lie over it.
  auto& pointer = ui_.Node(card, "Pointer", {size.x / 2, 1150}, {70, 110});
  ui_.Fill(pointer, Palette::kSelection, UiFactory::Diamond());
  auto& stop = ui_.Button(card, "SpinStop", "", {size.x / 2, 190}, {620, 170}, Call(spin, &SpinScreen::SpinStop));
  stop.GetComponent<platform::Image>()->color = Palette::kVideo;
  ui_.Label(stop, "Caption", N_("STOP"), {310, 105}, {600, 80}, 72, Palette::kWhite);
  ui_.Label(stop, "Watch", N_("\u25B6 VIDEO"), {310, 40}, {600, 44}, 32, Palette::kWhite);
  spin.stopBtn = stop.GetComponent<platform::Button>();
  // While the wheel waits, the countdown covers the stop button and takes its taps.
  auto& timer = ui_.Node(card, "timerText", {size.x / 2, 190}, {620, 170});
  ui_.Fill(timer, Palette::kSecondaryButton, UiFactory::Rounded(0.3f), true);
  // The time has a text of its own, apart from the caption below, so it can be rewritten without
  // touching the translated words.
  auto& countdown = ui_.Write(timer, "01:00", 76, Palette::kDialogText);
  ui_.Label(timer, "Caption", N_("NEXT SPIN IN"), {310, 140}, {600, 36}, 30, Palette::kMuted);
  spin.timerText = &countdown;
  return screen;
}

}  // namespace tumblor
