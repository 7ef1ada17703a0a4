#pragma once
// Where things sit on the 1080 x 1920 portrait canvas (origin bottom-left).
#include "platform/Math.h"

namespace tumblor::Layout {

// The 5 x 7 board: square cells of 192 units leave bricks their full 187-unit side and a seam.
inline constexpr float kCell = 192;
inline constexpr platform::Vec2 kBoardSize{5 * kCell, 7 * kCell};
inline constexpr platform::Vec2 kBoardCentre{540, 200 + 7 * kCell / 2};
inline constexpr float kCanvasHeight = 1920;
// The preview brick and its caption, between the board and the top bar.
inline constexpr platform::Vec2 kNextBrickPoint{540, 1640};
inline constexpr platform::Vec2 kNextBrickSize{150, 150};
inline constexpr float kBrickTemplateSide = 150;
// The least side of a button: a thumb's 44 CSS px on a page 360 px wide (1080 / 360 * 44 = 132),
// with a little to spare for rounding.
inline constexpr float kTapSide = 140;
inline constexpr platform::Vec2 kTapSquare{kTapSide, kTapSide};
// The top bar.
inline constexpr float kTopBarHeight = 170;
inline constexpr platform::Vec2 kTopBarCentre{540, 1920 - kTopBarHeight / 2};
inline constexpr platform::Vec2 kMenuButton{95, 1835};
inline constexpr platform::Vec2 kCoins{360, 1835};
inline constexpr platform::Vec2 kScore{700, 1835};
inline constexpr platform::Vec2 kBest{930, 1835};
// The bottom row stays free for the power-up and wheel buttons.
inline constexpr float kBottomRowTop = 190;
// The toast, just under the top bar: clear of every button of the board, its power row
// (lifted by a banner or not), the dialogs and the selector. It covers the preview brick for
// its two seconds, never a control.
inline constexpr platform::Vec2 kToastCentre{540, 1675};
inline constexpr platform::Vec2 kToastSize{780, 100};
// Dialogs and screens.
inline constexpr platform::Vec2 kScreenCentre{540, 960};
// The cheer (a new best, a purchase, a quest's reward): over the upper board, under the
// preview brick, well inside the window's sides.
inline constexpr platform::Vec2 kCheerCentre{540, 1420};
inline constexpr platform::Vec2 kCheerSize{820, 240};
// Screens under the top bar (the menu and the records) keep their card clear of it.
inline constexpr platform::Vec2 kMenuCardSize{900, 1420};
inline constexpr platform::Vec2 kRateCardSize{860, 900};
inline constexpr platform::Vec2 kRestartCardSize{860, 700};
inline constexpr platform::Vec2 kGameOverCardSize{900, 820};
// The room a new best's record (NEW BEST and the biggest brick) adds to the game-over card.
inline constexpr float kGameOverRecordHeight = 330;
inline constexpr platform::Vec2 kStartFormCardSize{860, 1240};
// The theme chooser: a card over the lower half of the board, so the board above shows
// every theme previewed; wide and low enough that the power row under it stays hidden, its
// rounded corners included.
inline constexpr platform::Vec2 kThemeCardSize{1060, 920};
inline constexpr platform::Vec2 kThemeCardCentre{540, 440};
inline constexpr platform::Vec2 kThemeTileSize{225, 380};
// The selector scene: the board of the mode shown (square cells for square presets), its
// preview row above it, the top bar, the restart button and the paging row below.
inline constexpr platform::Vec2 kSelectorBoardSize{960, 960};
inline constexpr platform::Vec2 kSelectorBoardCentre{540, 860};
inline constexpr platform::Vec2 kSelectorNextBricks{540, 1440};
inline constexpr platform::Vec2 kSelectorBack{150, 1835};
inline constexpr platform::Vec2 kSelectorCoins{920, 1835};
inline constexpr platform::Vec2 kSelectorScore{300, 1640};
inline constexpr platform::Vec2 kSelectorBest{780, 1640};
inline constexpr float kSelectorRestartY = 290;
inline constexpr float kSelectorNavigationY = 120;
// The daily reward sits just under the top bar.
inline constexpr platform::Vec2 kRewardCardSize{900, 1180};
inline constexpr platform::Vec2 kRewardCardCentre{540, 1140};
// The free-coins video button sits at the right end of the bottom row.
inline constexpr platform::Vec2 kVideoAdsButton{960, 95};
inline constexpr platform::Vec2 kVideoAdsSize{200, 150};

}  // namespace tumblor::Layout
