#pragma once
// Interface colours that do not follow the theme: dialogs, buttons, overlays. Every text and
// cue keeps 4.5:1 against what it stands on (the contrast test holds them to it).
#include "platform/Math.h"

namespace tumblor::Palette {

inline constexpr platform::Color kButton{0.99f, 0.74f, 0.22f, 1};
inline constexpr platform::Color kButtonText{0.28f, 0.16f, 0.05f, 1};
inline constexpr platform::Color kDialog{0.98f, 0.98f, 0.99f, 1};
inline constexpr platform::Color kDialogText{0.22f, 0.24f, 0.33f, 1};
inline constexpr platform::Color kOverlay{0.05f, 0.06f, 0.12f, 0.72f};
// The lighter veils of the tap-to-play cover and of the theme chooser, which keep the board seen.
inline constexpr platform::Color kCoverVeil{0.04f, 0.05f, 0.1f, 0.3f};
inline constexpr platform::Color kLightVeil{0.05f, 0.06f, 0.12f, 0.18f};
inline constexpr platform::Color kCaption{1, 1, 1, 0.75f};
// The coin balance's pill, a shade of whatever the theme puts behind the top bar.
inline constexpr platform::Color kCoinPill{0, 0, 0, 0.18f};
inline constexpr platform::Color kWhite{1, 1, 1, 1};
inline constexpr platform::Color kDiamond{0.35f, 0.85f, 1.0f, 1};
inline constexpr platform::Color kHighlight{1, 1, 1, 0};
// Dialog parts: the quieter second choice, menu tiles, captions and the rating stars.
inline constexpr platform::Color kSecondaryButton{0.86f, 0.89f, 0.96f, 1};
inline constexpr platform::Color kTile{0.93f, 0.95f, 1.0f, 1};
inline constexpr platform::Color kMuted{0.34f, 0.36f, 0.45f, 1};
inline constexpr platform::Color kStar{1.0f, 0.78f, 0.18f, 1};
inline constexpr platform::Color kSelection{1.0f, 0.62f, 0.1f, 1};
// Menu icons.
inline constexpr platform::Color kQuestIcon{0.55f, 0.4f, 0.9f, 1};
inline constexpr platform::Color kRewardIcon{0.93f, 0.36f, 0.55f, 1};
inline constexpr platform::Color kRecordsIcon{1.0f, 0.6f, 0.26f, 1};
inline constexpr platform::Color kLeaderboardIcon{0.26f, 0.55f, 0.95f, 1};
inline constexpr platform::Color kSoundOn{0.24f, 0.75f, 0.45f, 1};
inline constexpr platform::Color kSoundOff{0.62f, 0.64f, 0.7f, 1};
inline constexpr platform::Color kThemesIcon{0.95f, 0.45f, 0.3f, 1};
inline constexpr platform::Color kModesIcon{0.2f, 0.68f, 0.75f, 1};
inline constexpr platform::Color kTransferIcon{0.36f, 0.5f, 0.9f, 1};
// Reward pictures, claimed marks and the wheel.
inline constexpr platform::Color kHammer{0.95f, 0.55f, 0.25f, 1};
inline constexpr platform::Color kSwap{0.55f, 0.6f, 0.95f, 1};
inline constexpr platform::Color kDone{0.12f, 0.5f, 0.3f, 1};
// A claimed day's face: its picture and labels stay readable on it, the tick sits beside them.
inline constexpr platform::Color kDoneFace{0.85f, 0.95f, 0.88f, 1};
inline constexpr platform::Color kWheelRim{0.48f, 0.33f, 0.82f, 1};
inline constexpr platform::Color kWheelIcon{0.99f, 0.74f, 0.22f, 1};
// The free-coins video button under the board.
inline constexpr platform::Color kVideo{0.12f, 0.5f, 0.3f, 1};

// The simulated networks' ad card and banner, and the bubble of the toast and of the coin pop.
inline constexpr platform::Color kAdCard{0.1f, 0.11f, 0.16f, 1};
inline constexpr platform::Color kAdBanner{0.16f, 0.18f, 0.26f, 1};
inline constexpr platform::Color kAdText{1, 1, 1, 1};
inline constexpr platform::Color kAdMuted{0.7f, 0.73f, 0.82f, 1};
// The toast is opaque, so nothing under it shows through its text, and its light rim sets it
// off a dark theme's ground.
inline constexpr platform::Color kToast{0.1f, 0.1f, 0.12f, 1};
inline constexpr platform::Color kToastRim{0.96f, 0.97f, 1, 1};

}  // namespace tumblor::Palette
