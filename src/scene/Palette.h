#pragma once
// Interface colours that do not follow the theme: dialogs, buttons, overlays.
#include "platform/Math.h"

namespace tumblor::Palette {

inline constexpr platform::Color kButton{0.99f, 0.74f, 0.22f, 1};
inline constexpr platform::Color kButtonText{0.28f, 0.16f, 0.05f, 1};
inline constexpr platform::Color kDialog{1, 1, 1, 0.97f};
inline constexpr platform::Color kDialogText{0.22f, 0.24f, 0.33f, 1};
inline constexpr platform::Color kOverlay{0.05f, 0.06f, 0.12f, 0.72f};
inline constexpr platform::Color kCaption{1, 1, 1, 0.75f};
inline constexpr platform::Color kWhite{1, 1, 1, 1};
inline constexpr platform::Color kDiamond{0.35f, 0.85f, 1.0f, 1};
inline constexpr platform::Color kHighlight{1, 1, 1, 0};

}  // namespace tumblor::Palette
