#pragma once

#include "assetgen/border.h"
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
// The pill buttons, the panels and the banner are drawn sliced: each is its
// corners and edges within the border, with a narrow middle the game
// stretches to the size it shows them at (a pill button 520 wide, a panel
// 880 × 960 or taller, the banner 1080 × 200).
inline constexpr int UiButtonWidth = 168;
inline constexpr int UiButtonHeight = 150;
// Past the round ends across; down, all but the two rows where the ends are
// straightest, so a taller button keeps its ends round.
inline constexpr Border UiButtonBorder{80, 76, 80, 72};
inline constexpr int UiPanelWidth = 256;
inline constexpr int UiPanelHeight = 320;
// Just past the rounded corners with their shading and the drop shadow, and
// down to where the light line under the top has died out.
inline constexpr Border UiPanelBorder{88, 100, 88, 100};
// The sizes the panels are painted for: stretched to them, the gradient and
// the glow of the middle are as designed; at other sizes they scale with it.
inline constexpr int UiPanelDesignWidth = 880;
inline constexpr int UiPanelDesignHeight = 960;
inline constexpr int UiPanelTallDesignHeight = 1500;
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
inline constexpr int UiBannerWidth = 336;
inline constexpr int UiBannerHeight = 120;
// Past where the lines fade in at the ends, and past the fade at top and bottom.
inline constexpr Border UiBannerBorder{160, 56, 160, 56};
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
// The same frame for the panels that hold a grid or slides: its glow reaches
// as far down as the short one's, a smaller part of the whole.
Canvas UiPanelTall();
Canvas UiBarFrame();
Canvas UiBarFill();
// Grey, so the game can tint it.
Canvas UiBanner();
Canvas UiTapHint();
// Opaque white, tinted and stretched by the game over the whole screen.
Canvas UiShield();

}  // namespace assetgen
