/*
 * Builds the game's dialogs and start-up screens from the nodes, labels and buttons that UiFactory
 * makes. Most screens take the same path: Dialog creates a hidden screen with a veil and a card,
 * then the method adds the component with the screen's logic, fills the card at fixed positions
 * and binds the buttons to that component. Parts the component changes later are stored in it as
 * pointers. ThemePanel, TapToPlay and Collect build their own root instead. Positions within a
 * card count from its lower left corner, so a larger y is higher up.
 */
#include "scene/ScreenFactory.h"

#include <algorithm>
#include <string>

#include "ads/AdsSafeArea.h"
#include "game/GameController_Tumblor.h"
#include "game/NumberedBrick.h"
#include "meta/RecordScreen.h"
#include "meta/StartFormScreen.h"
#include "platform/Languages.h"
#include "platform/Animator.h"
#include "platform/Button.h"
#include "platform/RowLayout.h"
#include "platform/Toggle.h"
#include "powers/CollectScreen.h"
#include "progress/ScreenSwitch.h"
#include "scene/Animations.h"
#include "scene/Layout.h"
#include "scene/Palette.h"
#include "scene/PowerScreens.h"
#include "scene/SelectorScene.h"
#include "scene/Templates.h"
#include "themes/MonetizeButton.h"
#include "themes/ThemePanel.h"
#include "themes/ScoreCounter.h"
#include "themes/TopScoreCounter.h"
#include "ui/GameOver.h"
#include "ui/GameOverRecord.h"
#include "ui/LanguageList.h"
#include "ui/MenuScreen.h"
#include "ui/Pause.h"
#include "ui/RateUsScreen.h"
#include "ui/RestartScreen.h"

namespace tumblor {

using platform::GameObject;
using platform::Vec2;
using Type = SetThemeColor::ColorType;

namespace {

// The game's own store page, under the application id it ships with (that of its desktop entry
// and metainfo); the "StoreUrl" setting can point a deployment elsewhere.
constexpr const char* kShippedStoreUrl = "https://play.google.com/store/apps/details?id=org.tumblor.tumblor";

// Fixes the corner radius and the white glyph, so icons made here differ only in shape, glyph and
// fill. The muted sound icon calls MakeSprite itself because it needs a fainter glyph.
platform::SpritePtr Icon(const char* name, platform::SpriteShape shape, const char* glyph, platform::Color color) {
  return platform::MakeSprite(name, shape, 0.28f, glyph, color, Palette::kWhite);
}

// The button must have an Image, but the caption is optional: without a child named "Caption" only
// the fill changes.
void Recolour(GameObject& button, platform::Color fill, platform::Color text) {
  button.GetComponent<platform::Image>()->color = fill;
  if (auto* caption = button.FindChild("Caption")) caption->GetComponent<platform::Text>()->color = text;
}

}  // namespace

// ---- Building blocks -----------------------------------------------------------------------

GameObject& ScreenFactory::Dialog(GameObject& root, const std::string& name, const std::string& title,
                                  Vec2 cardSize) {
  // The layers are added from back to front: the fill that catches taps, the veil, then the card.
  // Callers reach the card with Card(screen) and put their content on it.
  auto& screen = ui_.Stretch(root, name);
  // The whole canvas takes the taps, so a dialog above the top bar also keeps its buttons out
  // of reach; the dimming stops under the bar.
  ui_.Fill(screen, Palette::kHighlight, {}, true);
  // Unscaled for the same reason as the card's animation below, so that the dimming and the card
  // arrive together.
  ui_.Veil(screen, Palette::kOverlay).AddComponent<platform::Animator>(Animations::VeilIn()).unscaledTime = true;
  auto& card = ui_.Node(screen, "Card", Layout::kScreenCentre, cardSize);
  ui_.Fill(card, Palette::kDialog, UiFactory::Rounded(0.08f), true);
  // Unscaled: most dialogs pause the game, and they still arrive.
  card.AddComponent<platform::Animator>(Animations::DialogIn()).unscaledTime = true;
  Animations::DialogOut(screen, card);
  // Measured from the top, so the title's centre stays 90 below the upper edge whatever the card's
  // height; on a card 1180 high that is y 1090.
  ui_.Label(card, "Title", title, {cardSize.x / 2, cardSize.y - 90}, {cardSize.x - 60, 110}, 78, Palette::kDialogText);
  screen.SetActive(false);
  return screen;
}

// An ordinary button recoloured after it is made, so it differs from the main buttons in colour
// alone.
GameObject& ScreenFactory::SecondaryButton(GameObject& parent, std::string name, std::string caption, Vec2 centre,
                                           Vec2 size, std::function<void()> onClick) {
  auto& button = ui_.Button(parent, std::move(name), std::move(caption), centre, size, std::move(onClick));
  Recolour(button, Palette::kSecondaryButton, Palette::kDialogText);
  return button;
}

platform::Image& ScreenFactory::MenuTile(GameObject& card, std::string name, std::string caption,
                                         platform::SpritePtr icon, Vec2 centre, std::function<void()> onClick) {
  // Three tiles a row, so that eight entries leave room for the wheel and new-game buttons.
  constexpr Vec2 kTileSize{272, 250};
  // The button's own caption stays empty because a tile places its words under a picture, in a
  // label of its own.
  auto& tile = ui_.Button(card, std::move(name), "", centre, kTileSize, std::move(onClick));
  Recolour(tile, Palette::kTile, Palette::kDialogText);
  auto& picture = ui_.Fill(ui_.Node(tile, "Icon", {kTileSize.x / 2, 153}, {130, 130}), Palette::kWhite,
                           std::move(icon));
  // Menu looks this label up by the name "Text" to reach the language tile's words, so the name
  // must stay.
  ui_.Label(tile, "Text", std::move(caption), {kTileSize.x / 2, 48}, {kTileSize.x - 24, 56}, 34,
            Palette::kDialogText);
  return picture;
}

platform::Image& ScreenFactory::SoundCorner(GameObject& card, platform::SpritePtr icon, std::function<void()> onClick) {
  // Nine tiles fill the grid; the sound switch, a single icon, stands beside the wheel's button.
  constexpr Vec2 kSize{140, 140};
  // Spans x 40 to 180, which leaves 20 before the wheel button, whose left edge is at 200.
  auto& button = ui_.Button(card, "Sound", "", {110, 335}, kSize, std::move(onClick));
  Recolour(button, Palette::kTile, Palette::kDialogText);
  // Returns the icon's image and not the button, since the picture is what Menu stores beside the
  // on and off sprites.
  return ui_.Fill(ui_.Node(button, "Icon", kSize / 2, {100, 100}), Palette::kWhite, std::move(icon));
}

GameObject& ScreenFactory::NumberBadge(GameObject& parent, std::string name, int number, Vec2 centre, float side) {
  // The colour index depends on the number, and both the square and its digits are themed with it,
  // so the badge follows the theme as a whole.
  int colour = GameController_Tumblor::GetColorIndex(number);
  auto& badge = ui_.Node(parent, std::move(name), centre, {side, side});
  ui_.Fill(badge, Palette::kWhite, UiFactory::Rounded(0.2f));
  ui_.Themed(badge, Type::Sprite, colour);
  auto& label = ui_.Stretch(badge, "Number");
  float digits = static_cast<float>(std::to_string(number).size());
  // Takes the smaller of two sizes: 0.42 of the side, or 1.5 sides shared among the digits. On a
  // side of 100, up to three digits get 42, "1024" gets 37.5 and "16384" gets 30, so long numbers
  // stay inside the square.
  ui_.Write(label, std::to_string(number), std::min(side * 0.42f, side * 1.5f / digits), Palette::kWhite);
  ui_.Themed(label, Type::Label, colour);
  return badge;
}

// Returns the value's text, so the caller can keep a pointer to it or put a counter component on
// its owner.
platform::Text& ScreenFactory::StatBox(GameObject& card, const std::string& name, const std::string& caption,
                                       Vec2 centre) {
  constexpr Vec2 kBoxSize{390, 220};
  // The box takes the suffix so that the value's label can carry the plain name.
  auto& box = ui_.Node(card, name + "Box", centre, kBoxSize);
  ui_.Fill(box, Palette::kTile, UiFactory::Rounded(0.18f));
  ui_.Label(box, "Caption", caption, {kBoxSize.x / 2, 165}, {kBoxSize.x - 30, 50}, 34, Palette::kMuted);
  return ui_.Label(box, name, "0", {kBoxSize.x / 2, 80}, {kBoxSize.x - 30, 100}, 76, Palette::kDialogText);
}

platform::Text& ScreenFactory::RecordRow(GameObject& card, int number, const std::string& caption, float y) {
  constexpr Vec2 kRowSize{800, 130};
  auto& row = ui_.Node(card, "Row" + std::to_string(number), {card.Rect().sizeDelta.x / 2, y}, kRowSize);
  ui_.Fill(row, Palette::kTile, UiFactory::Rounded(0.3f));
  NumberBadge(row, "Brick", number, {80, kRowSize.y / 2}, 100);
  auto& text = ui_.Label(row, "Caption", caption, {330, kRowSize.y / 2}, {300, 60}, 40, Palette::kMuted);
  text.alignment = platform::TextAlign::Left;
  ui_.Label(row, "Times", "\u00D7", {590, kRowSize.y / 2 - 4}, {40, 60}, 40, Palette::kMuted);
  auto& count = ui_.Label(row, "Count", "0", {690, kRowSize.y / 2}, {170, 80}, 60, Palette::kDialogText);
  // Counts in different rows line up at their last digit, at x 775 of the row's 800.
  count.alignment = platform::TextAlign::Right;
  return count;
}

ScreenFactory::PriceParts ScreenFactory::PriceTag(GameObject& parent, const std::string& name,
                                                  const std::string& amount, Vec2 centre, float height, int digits) {
  // Room is reserved for `digits` characters whatever the amount holds now, so a tag that is
  // filled in later keeps its place. Height 66 with 3 digits gives a diamond of 46.2, a gap of
  // 16.5 and a text of 122.76, together 185.46, centred on `centre`.
  const float diamondSide = height * 0.7f, gap = height * 0.25f;
  const float textWidth = height * 0.62f * static_cast<float>(digits);
  const float left = centre.x - (diamondSide + gap + textWidth) / 2;
  auto& diamond = ui_.Node(parent, name + "Diamond", {left + diamondSide / 2, centre.y}, {diamondSide, diamondSide});
  ui_.Fill(diamond, Palette::kDiamond, UiFactory::Diamond());
  auto& text = ui_.Label(parent, name, amount, {left + diamondSide + gap + textWidth / 2, centre.y},
                         {textWidth, height}, height * 0.85f, Palette::kDialogText);
  text.alignment = platform::TextAlign::Left;
  // The two parts are siblings under the parent with no node around them, so a caller that wants
  // to hide the tag needs both.
  return {&diamond, &text.Owner()};
}

// ---- The menu and its dialogs --------------------------------------------------------------

GameObject& ScreenFactory::Menu(GameObject& root) {
  auto& screen = Dialog(root, "MenuScreen", N_("MENU"), Layout::kMenuCardSize);
  // The board waits behind the menu: a falling brick must not land unseen.
  screen.AddComponent<Pause>();
  // Added before the tiles, because each tile's handler is bound to this component.
  auto& menu = screen.AddComponent<MenuScreen>();
  menu.modesScene = SelectorScene::kName;
  auto& card = Card(screen);
  using platform::SpriteShape;
  // Columns are 290 apart for tiles 272 wide, and rows 270 apart for tiles 250 high, which leaves
  // gaps of 18 and 20.
  constexpr float kColumns[] = {160, 450, 740};
  constexpr float kTop = 1120, kMiddle = 850, kBottom = 580;
  MenuTile(card, "DailyQuest", N_("QUESTS"), Icon("quests", SpriteShape::Circle, "\u2714", Palette::kQuestIcon),
           {kColumns[0], kTop}, Call(menu, &MenuScreen::DailyQuest));
  MenuTile(card, "DailyReward", N_("DAILY GIFT"), Icon("gift", SpriteShape::Circle, "\u25C6", Palette::kRewardIcon),
           {kColumns[1], kTop}, Call(menu, &MenuScreen::DailyReward));
  MenuTile(card, "Record", N_("RECORDS"), Icon("records", SpriteShape::RoundedRect, "1024", Palette::kRecordsIcon),
           {kColumns[2], kTop}, Call(menu, &MenuScreen::Record));
  MenuTile(card, "Leaderboard", N_("RANKING"),
           Icon("leaderboard", SpriteShape::Circle, "\u265B", Palette::kLeaderboardIcon), {kColumns[0], kMiddle},
           Call(menu, &MenuScreen::Leaderboard));
  MenuTile(card, "Themes", N_("THEMES"), Icon("themes", SpriteShape::Circle, "\u25D0", Palette::kThemesIcon),
           {kColumns[1], kMiddle}, Call(menu, &MenuScreen::Themes));
  MenuTile(card, "Modes", N_("MODES"), Icon("modes", SpriteShape::RoundedRect, "\u25A6", Palette::kModesIcon),
           {kColumns[2], kMiddle}, Call(menu, &MenuScreen::Modes));
  MenuTile(card, "Star", N_("RATE US"), Icon("star", SpriteShape::Circle, "\u2605", Palette::kStar), {kColumns[0], kBottom},
           Call(menu, &MenuScreen::Star));
  menu.sfxOn = Icon("sfxOn", SpriteShape::Circle, "\u266A", Palette::kSoundOn);
  menu.sfxOff = platform::MakeSprite("sfxOff", SpriteShape::Circle, 0.28f, "\u266A", Palette::kSoundOff,
                                     {1, 1, 1, 0.55f});
  // The picture starts as the "on" sprite, so menu.sfxOn must be set before this line. The
  // component holds both sprites and the image, which is all it takes to switch between them.
  menu.soundImage =
      &SoundCorner(card, menu.sfxOn, Call(menu, &MenuScreen::Sound));
  MenuTile(card, "Transfer", N_("TRANSFER"), Icon("transfer", SpriteShape::Circle, "\u2601", Palette::kTransferIcon),
           {kColumns[1], kBottom}, Call(menu, &MenuScreen::Transfer));
  // The language entry names the language in use in that language, for a player lost in another.
  MenuTile(card, "Language", "", Icon("language", SpriteShape::Circle, "Aa", Palette::kModesIcon), {kColumns[2], kBottom},
           Call(menu, &MenuScreen::Language));
  // Depends on two names, the tile's "Language" and the label's "Text" from MenuTile. Both lookups
  // are followed directly, so the tile must already exist and neither name may change alone.
  menu.languageName = card.FindChild("Language")->FindChild("Text")->GetComponent<platform::Text>();
  auto& spin = ui_.Button(card, "Spin", N_("\u2739  LUCKY WHEEL"), {530, 335}, {660, 140},
                          Call(menu, &MenuScreen::Spin));
  Recolour(spin, Palette::kWheelRim, Palette::kWhite);
  ui_.Button(card, "Replay", N_("\u21BB  NEW GAME"), {Layout::kMenuCardSize.x / 2, 140}, {820, 160},
             Call(menu, &MenuScreen::Replay));
  return screen;
}

// Every language the game speaks, two columns of buttons each named in its own language.
GameObject& ScreenFactory::Languages(GameObject& root) {
  // The card has room for six rows of buttons, so for twelve languages: the sixth row is centred
  // at y 130, and a seventh would fall below the lower edge.
  constexpr Vec2 kCard{900, 1180}, kButton{390, 140};
  auto& screen = Dialog(root, "LanguageScreen", N_("LANGUAGE"), kCard);
  screen.AddComponent<Pause>();
  auto& list = screen.AddComponent<LanguageList>();
  list.chosen = Palette::kButton;
  list.other = Palette::kSecondaryButton;
  auto& card = Card(screen);
  const auto languages = platform::Languages::All();
  for (size_t i = 0; i < languages.size(); ++i) {
    const std::string code = languages[i].code;
    // The remainder selects the column and the quotient the row: entry 3 goes to the right column
    // of the second row, at {660, 790}. Buttons 140 high leave 25 between rows.
    const Vec2 centre{i % 2 == 0 ? 240.0f : 660.0f, 955.0f - 165.0f * static_cast<float>(i / 2)};
    platform::Ref<LanguageList> listRef(list);
    // The handler runs long after the loop has ended, so it owns a copy of the code, and it
    // reaches the list through a Ref that it tests first.
    auto& button = ui_.Button(card, "Language_" + code, languages[i].name, centre, kButton, [listRef, code] {
      if (listRef) listRef->Choose(code);
    });
    Recolour(button, Palette::kSecondaryButton, Palette::kDialogText);
    // Pairs each code with its button's image, which together with the two colours above is what
    // the list needs to mark the language in use.
    list.entries.push_back({code, button.GetComponent<platform::Image>()});
  }
  return screen;
}

// The theme chooser: a light cover over everything (the game stays visible and recolours
// with each tile) and a card over the lower board with the tiles and the buttons.
GameObject& ScreenFactory::ThemePanel(GameObject& root) {
  auto& panelObject = ui_.Stretch(root, "ThemePanel");
  auto& toggle = panelObject.AddComponent<platform::Toggle>();
  // Opened by the menu, closed by its buttons: a tap anywhere else on the chooser (a locked
  // theme's button included) must not close it and drop the theme being tried on.
  toggle.interactable = false;
  auto& content = ui_.Stretch(panelObject, "Content");
  ui_.Fill(content, Palette::kHighlight, {}, true);
  ui_.Veil(content, Palette::kLightVeil);
  // Placed on the content, which is what opens and closes, and not on the outer object, which is
  // left active.
  content.AddComponent<Pause>();
  const Vec2 size = Layout::kThemeCardSize;
  auto& card = ui_.Node(content, "Card", Layout::kThemeCardCentre, size);
  ui_.Fill(card, Palette::kDialog, UiFactory::Rounded(0.06f), true);
  ui_.Label(card, "Title", N_("THEMES"), {size.x / 2, size.y - 80}, {600, 100}, 70, Palette::kDialogText);
  // The chooser covers the top bar; its close is drawn where the bar's is, and goes back to the
  // menu that opened it. PLAY starts play.
  auto& close = UiFactory::EscapeKey(
      UiFactory::FromTop(ui_.Button(content, "ThemesClose", "X", Layout::kMenuButton, Layout::kTapSquare, {})));

  // Left empty here: the panel component receives it as the parent for its previews, along with
  // the name of the tile template.
  auto& tiles = ui_.Node(card, "Tiles", {size.x / 2, 510}, {size.x, Layout::kThemeTileSize.y});
  tiles.AddComponent<platform::RowLayout>().spacing = 20;
  // Created with an empty handler, as the close button is; the real ones are added below, once
  // there is a Ref to the content for them to hold.
  auto& play = ui_.Button(card, "ThemePlay", N_("PLAY"), {size.x / 2, 150}, {560, 150}, {});
  // A coin price the balance does not cover stays in sight on the sign, with the reason.
  auto& monetize = ui_.UnlockGroup(card, "Theme", {size.x / 2, 130}, {560, 150}, true);

  // The method's own name hides the class here, so the class is written with its namespace.
  auto& panel = panelObject.AddComponent<tumblor::ThemePanel>();
  panel.showToggle = &toggle;
  panel.content = &content;
  // The play button keeps the theme: it closes the chooser like the close button.
  panel.hideButtons = {close.GetComponent<platform::Button>(), play.GetComponent<platform::Button>()};
  // The handlers act on the content and not on the outer panel, since the content is the part that
  // is shown and hidden.
  platform::Ref<GameObject> shown(content);
  close.GetComponent<platform::Button>()->onClick.Add([shown] { ScreenSwitch::Close(shown); });
  play.GetComponent<platform::Button>()->onClick.Add([shown] { ScreenSwitch::CloseToBoard(shown); });
  panel.tileTemplate = Templates::kThemeTile;
  panel.themePreviewParent = &tiles;
  panel.playButton = &play;
  panel.monetizeButton = &monetize;
  // Hides the content alone. The outer object, with the toggle and the panel component, stays
  // active so that it can open the content again.
  content.SetActive(false);
  return panelObject;
}

GameObject& ScreenFactory::RateUs(GameObject& root) {
  const Vec2 size = Layout::kRateCardSize;
  auto& screen = Dialog(root, "rateUsScreen", N_("RATE US"), size);
  screen.AddComponent<Pause>();
  auto& rate = screen.AddComponent<RateUsScreen>();
  rate.storeUrl = kShippedStoreUrl;
  auto& card = Card(screen);
  // Subtracting 2 puts the third star in the middle, with offsets of -260, -130, 0, 130 and 260.
  // The stars are plain labels; the button below does the rating.
  for (int star = 0; star < 5; ++star)
    ui_.Label(card, "Star", "\u2605", {size.x / 2 + (star - 2) * 130.0f, 640}, {130, 130}, 110, Palette::kStar);
  ui_.Label(card, "Body", N_("Enjoying the game?\nA quick rating helps a lot!"), {size.x / 2, 465}, {size.x - 80, 150},
            44, Palette::kDialogText);
  ui_.Button(card, "RATE", N_("RATE NOW"), {size.x / 2, 270}, {620, 150}, Call(rate, &RateUsScreen::RATE));
  SecondaryButton(card, "LATER", N_("LATER"), {size.x / 2, 110}, {420, Layout::kTapSide}, Call(rate, &RateUsScreen::LATER));
  return screen;
}

GameObject& ScreenFactory::Restart(GameObject& root) {
  const Vec2 size = Layout::kRestartCardSize;
  auto& screen = Dialog(root, "restartScreen", N_("NEW GAME?"), size);
  screen.AddComponent<Pause>();
  auto& restart = screen.AddComponent<RestartScreen>();
  auto& card = Card(screen);
  ui_.Label(card, "Body", N_("Start over with an empty board?\nThis game will be lost."), {size.x / 2, 390},
            {size.x - 80, 150}, 44, Palette::kDialogText);
  // The two buttons are centred 380 apart and are 340 wide, which leaves 40 between them.
  SecondaryButton(card, "NO", N_("NO"), {size.x / 2 - 190, 140}, {340, 150}, Call(restart, &RestartScreen::NO));
  ui_.Button(card, "YES", N_("YES"), {size.x / 2 + 190, 140}, {340, 150}, Call(restart, &RestartScreen::YES));
  return screen;
}

// Builds the hidden block for a new best and a GameOverRecord on the card that knows the block,
// its brick and the height it needs.
GameOverRecord& ScreenFactory::NewBestRecord(GameObject& card, NewBestCelebration& newBest) {
  // Under the reason, where the card grows to make room.
  constexpr Vec2 kSize{820, Layout::kGameOverRecordHeight};
  // The card's height before it grows. FromTop measures against it, so the block keeps its
  // distance from the upper edge when the card gets taller.
  const float top = card.Rect().sizeDelta.y;
  // The block's upper edge lies 250 below the card's; half its own height is taken off because
  // positions name the centre.
  auto& record = UiFactory::FromTop(ui_.Node(card, "Record", {card.Rect().sizeDelta.x / 2, top - 250 - kSize.y / 2}, kSize), top);
  auto& pill = ui_.Node(record, "NewBestPill", {kSize.x / 2, 255}, {600, 120});
  ui_.Fill(pill, Palette::kStar, UiFactory::Rounded(0.5f));
  ui_.Label(pill, "NewBest", N_("\u2605 NEW BEST \u2605"), {300, 60}, {560, 100}, 62, Palette::kDialogText);
  auto& caption = ui_.Label(record, "BiggestCaption", N_("BIGGEST BRICK"), {300, 95}, {400, 60}, 40, Palette::kMuted);
  // The words end at x 500, next to the brick centred at 600, however short the translation is.
  caption.alignment = platform::TextAlign::Right;
  // The game's own brick, so that it wears the theme the board wears.
  auto* brick = ctx_.Instantiate<NumberedBrick>(Templates::kBrick, &record);
  // The result may be null. The block is then built without a brick, and biggestBrick below is
  // null as well.
  if (brick) {
    brick->Owner().SetName("BiggestBrick");
    brick->Rect().anchoredPosition = {600, 95};
  }
  record.SetActive(false);
  auto& shown = card.AddComponent<GameOverRecord>();
  shown.newBest = &newBest;
  shown.record = &record;
  shown.biggestBrick = brick;
  shown.recordHeight = kSize.y;
  return shown;
}

GameObject& ScreenFactory::GameOverScreen(GameObject& root, NewBestCelebration& newBest) {
  const Vec2 size = Layout::kGameOverCardSize;
  auto& screen = Dialog(root, "gameoverScreen", N_("GAME OVER"), size);
  auto& gameOver = screen.AddComponent<GameOver>();
  auto& card = Card(screen);
  // The title and the reason keep to the top edge, and the rest to the bottom, when a new
  // best's record makes the card grow between them.
  UiFactory::FromTop(*card.FindChild("Title"), size.y);
  // FromTop takes an object, while Label returns its text, hence the Owner call.
  UiFactory::FromTop(ui_.Label(card, "Reason", N_("No more room at the top!"), {size.x / 2, 615}, {size.x - 80, 60}, 42,
                               Palette::kMuted).Owner(),
                     size.y);
  // Each counter is put on the object that carries the value's text, so this method needs no
  // pointers to the two labels.
  StatBox(card, "Score", N_("SCORE"), {235, 420}).Owner().AddComponent<ScoreCounter>();
  StatBox(card, "Best", N_("BEST"), {665, 420}).Owner().AddComponent<TopScoreCounter>();
  UiFactory::KeyboardDefault(
      ui_.Button(card, "RESTART", N_("PLAY AGAIN"), {size.x / 2, 140}, {620, 160}, Call(gameOver, &GameOver::RESTART)));
  NewBestRecord(card, newBest);
  gameOver.beatSeconds = Animations::kGameOverBeatSeconds;
  gameOver.veil = screen.FindChild("Veil");
  gameOver.card = &card;
  // The card is hidden inside a screen that is hidden too, so opening the screen brings up the
  // veil without the card. GameOver holds the veil, the card and the length of the beat between
  // them.
  card.SetActive(false);
  return screen;
}

// ---- Meta screens --------------------------------------------------------------------------

GameObject& ScreenFactory::Records(GameObject& root) {
  const Vec2 size = Layout::kMenuCardSize;
  auto& screen = Dialog(root, "recordScreen", N_("RECORDS"), size);
  auto& records = screen.AddComponent<RecordScreen>();
  auto& card = Card(screen);
  records.text_RankGlobal = &StatBox(card, "RankGlobal", N_("ALL-TIME POINTS"), {size.x / 2, 1110});
  ui_.Label(card, "BricksCaption", N_("BIG BRICKS MADE"), {size.x / 2, 935}, {size.x - 80, 60}, 40, Palette::kMuted);
  // Rows are 150 apart and 130 high, so 20 shows between them.
  records.text_1024 = &RecordRow(card, 1024, N_("MERGED"), 820);
  records.text_2048 = &RecordRow(card, 2048, N_("MERGED"), 670);
  records.text_4096 = &RecordRow(card, 4096, N_("MERGED"), 520);
  records.text_8192 = &RecordRow(card, 8192, N_("MERGED"), 370);
  // The number 16384 only chooses the badge; the count itself belongs to text_TotalInfinity, which
  // is why the caption differs from the rows above.
  records.text_TotalInfinity = &RecordRow(card, 16384, N_("INFINITY"), 220);
  return screen;
}

void ScreenFactory::StartOption(GameObject& card, StartFormScreen& form, int number, Vec2 centre) {
  constexpr float kSide = 280;
  // The badge is named after its number, and StartForm relies on that to find the default option.
  auto& option = NumberBadge(card, std::to_string(number), number, centre, kSide);
  option.GetComponent<platform::Image>()->raycastTarget = true;  // the whole square takes the tap
  // The handler outlives this call, so it holds Refs to the option and the form and acts only
  // while both still exist.
  platform::Ref<GameObject> optionRef(option);
  platform::Ref<StartFormScreen> formRef(form);
  option.AddComponent<platform::Button>().onClick.Add([formRef, optionRef] {
    if (formRef && optionRef) formRef->SelectedNumber(optionRef.Get());
  });
  std::int32_t price = StartFormScreen::PriceOf(number);
  // Centred 36 below the badge's lower edge: an option centred at y 840 has its tag at 840 - 140 -
  // 36 = 664.
  Vec2 tag{centre.x, centre.y - kSide / 2 - 36};
  // A price of 0 becomes a word without a diamond; other prices get a tag sized to their exact
  // number of digits.
  if (price == 0)
    ui_.Label(card, "Free", N_("FREE"), tag, {kSide, 50}, 38, Palette::kMuted);
  else
    PriceTag(card, "Price", std::to_string(price), tag, 44, static_cast<int>(std::to_string(price).size()));
}

GameObject& ScreenFactory::StartForm(GameObject& root) {
  const Vec2 size = Layout::kStartFormCardSize;
  auto& screen = Dialog(root, "StartFormScreen", N_("NEW GAME"), size);
  auto& form = screen.AddComponent<StartFormScreen>();
  auto& card = Card(screen);
  ui_.Label(card, "Hint", N_("Pick the number of your first brick"), {size.x / 2, 1045}, {size.x - 60, 60}, 40,
            Palette::kMuted);
  // Behind the options, a little larger, so it reads as a frame around the chosen one.
  auto& box = ui_.Node(card, "SelectedBox", {230, 840}, {316, 316});
  // The frame is 316 wide against the option's 280, so 18 shows on each side.
  ui_.Fill(box, Palette::kSelection, UiFactory::Rounded(0.22f));
  // The frame starts at the centre of option 2, which is also the default below, so moving one
  // means moving the other.
  form.SelectedBox = &box;
  StartOption(card, form, 2, {230, 840});
  StartOption(card, form, 512, {630, 840});
  StartOption(card, form, 2048, {230, 490});
  StartOption(card, form, 8192, {630, 490});
  // Found by the name StartOption gives it, so this line must come after the options are created.
  form.defaultSelected = card.FindChild("2");
  // The amount is empty for now, with room kept for three digits. The form receives the diamond
  // and the text separately.
  auto price = PriceTag(card, "diamondText", "", {size.x / 2, 225}, 66, 3);
  form.diamond = price.diamond;
  form.diamondText = price.amount;
  UiFactory::KeyboardDefault(ui_.Button(card, "Play", N_("PLAY"), {size.x / 2, 95}, {620, 150}, Call(form, &StartFormScreen::Play)));
  return screen;
}

// ---- Start-up screens ----------------------------------------------------------------------

GameObject& ScreenFactory::TapToPlay(GameObject& root, std::function<void()> onTap) {
  auto& screen = ui_.Stretch(root, "TapToPlayScreen");
  // Light, so that a resumed board is seen well. The call lies over the row of tool buttons
  // under the board, which wait behind the cover anyway, so that every row of the board stays
  // in sight; above a banner it rises with the row.
  ui_.Veil(screen, Palette::kCoverVeil);
  // A layer for the call alone, so that making room for a banner moves the call while the veil and
  // the tap area keep covering the whole screen.
  auto& row = ui_.Stretch(screen, "ToolRow");
  row.AddComponent<ads::AdsSafeArea>();
  auto& call = ui_.Node(row, "Call", {540, Layout::kBottomRowTop / 2}, {760, 150});
  ui_.Fill(call, Palette::kButton, UiFactory::Rounded(0.5f));
  ui_.Label(call, "Text", N_("TAP TO PLAY"), {380, 75}, {700, 130}, 80, Palette::kButtonText);
  call.AddComponent<platform::Animator>(Animations::Pulse());
  // The whole cover is the button: a tap anywhere starts the game.
  auto& tap = ui_.Stretch(screen, "TapToPlay");
  // Added last, so it lies over the veil and the call and receives taps meant for either.
  ui_.Fill(tap, Palette::kHighlight, {}, true);
  tap.AddComponent<platform::Button>().onClick.Add(std::move(onTap));
  UiFactory::KeyboardDefault(tap);
  screen.SetActive(false);
  return screen;
}

GameObject& ScreenFactory::Collect(GameObject& root) {
  auto& screen = ui_.Node(root, "collectScreen", Layout::kScreenCentre, {520, 420});
  ui_.Fill(screen, Palette::kDialog, UiFactory::Rounded(0.12f));
  auto& collect = screen.AddComponent<CollectScreen>();
  // The three pictures share one place and start hidden, so that a single one can be switched on
  // for the kind of gift being paid.
  auto picture = [&](const char* name, platform::SpritePtr shape, platform::Color color) {
    auto& object = ui_.Node(screen, name, {260, 250}, {150, 150});
    ui_.Fill(object, color, std::move(shape));
    object.SetActive(false);
    return &object;
  };
  collect.diamondCollect = picture("diamondCollect", UiFactory::Diamond(), Palette::kDiamond);
  collect.hammerCollect = picture("hammerCollect", PowerScreens::HammerIcon(), Palette::kWhite);
  collect.settingCollect = picture("settingCollect", PowerScreens::SpannerIcon(), Palette::kWhite);
  collect.collectValue = &ui_.Label(screen, "collectValue", "0", {260, 95}, {460, 110}, 80, Palette::kDialogText);
  screen.AddComponent<platform::Animator>(Animations::Collect());
  // Coins paid fly into the top bar's counter, above everything but outside the pop-up.
  auto& flight = ui_.Stretch(root, "CoinFlight");
  // The six coins are made once and wait hidden at the centre of the screen, so a payment does not
  // have to create any.
  for (int coin = 0; coin < 6; ++coin) {
    auto& flying = ui_.Node(flight, "FlyingCoin", Layout::kScreenCentre, {56, 56});
    ui_.Fill(flying, Palette::kDiamond, UiFactory::Diamond());
    flying.SetActive(false);
  }
  collect.coinFlight = &flight;
  // The path leads through the top bar's nodes, so the bar must already stand under the root when
  // this runs, or the search has nothing to find.
  collect.coinTarget = root.FindChild("TopPanel/Coins/Diamond");
  // Hides the pop-up but not the coin layer, its sibling, so closing the pop-up does not take
  // flying coins off the screen.
  screen.SetActive(false);
  return screen;
}

}  // namespace tumblor
