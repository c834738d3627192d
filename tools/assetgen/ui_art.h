#pragma once

#include "assetgen/canvas.h"

namespace assetgen {

// The heads-up display, drawn in screen pixels of a 1080-wide layout; the
// game places them by their centre.
inline constexpr int UiHeartWidth = 96;
inline constexpr int UiHeartHeight = 88;
inline constexpr int UiKnifeIconWidth = 56;
inline constexpr int UiKnifeIconHeight = 140;
inline constexpr int UiPauseSize = 120;
inline constexpr int UiCloseSize = 110;
inline constexpr int UiButtonWidth = 520;
inline constexpr int UiButtonHeight = 150;
inline constexpr int UiPanelWidth = 880;
inline constexpr int UiPanelHeight = 960;
inline constexpr int UiPanelTallHeight = 1500;
inline constexpr float UiPanelCornerRadius = 60.0f;
// The body's edge, in from the picture's: the drop shadow needs the room below.
inline constexpr float UiPanelSideMargin = 14.0f;
inline constexpr float UiPanelTopMargin = 8.0f;
inline constexpr float UiPanelBottomMargin = 28.0f;
inline constexpr int UiBarFrameWidth = 640;
inline constexpr int UiBarFrameHeight = 64;
// The fill sits centred in the frame's dark inside.
inline constexpr int UiBarFillWidth = 620;
inline constexpr int UiBarFillHeight = 44;
inline constexpr int UiBannerWidth = 1080;
inline constexpr int UiBannerHeight = 200;
inline constexpr int UiTapHintWidth = 150;
inline constexpr int UiTapHintHeight = 170;
inline constexpr int UiShieldSize = 64;

Canvas UiHeartFull();   // a life held
Canvas UiHeartEmpty();  // a life lost: the same heart, hollow
Canvas UiKnifeIcon();   // beside the count of knives left
Canvas UiPause();
Canvas UiClose();
// Pill buttons the game writes its label over: calm in the middle.
Canvas UiButton();
Canvas UiButtonSecondary();
Canvas UiPanel();
// The same frame for the panels that hold a grid or slides.
Canvas UiPanelTall();
Canvas UiBarFrame();
Canvas UiBarFill();
// Grey, so the game can tint it.
Canvas UiBanner();
Canvas UiTapHint();
// Opaque white, tinted and stretched by the game over the whole screen.
Canvas UiShield();

}  // namespace assetgen
