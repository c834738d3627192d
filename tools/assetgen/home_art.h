#pragma once

#include "assetgen/canvas.h"

namespace assetgen {

// The home screen and its panels, in screen pixels of a 1080-wide layout.
inline constexpr int KnifeFlareSize = 420;
inline constexpr int UiRoundSize = 120;
inline constexpr int UiSlotSize = 200;
inline constexpr int UiDotSize = 40;
inline constexpr int PromoSize = 200;

// White light with rays, tinted by the game behind the chosen knife.
Canvas KnifeFlare();
// The glass disc of the round buttons, with nothing on it: the game lays
// an icon or a sign over it.
Canvas UiRound();
Canvas UiSoundOn();
Canvas UiSoundOff();
// A white rounded tile the game tints: the backdrop of a knife in the grid.
Canvas UiSlot();
// A page marker.
Canvas UiDot();
// Icons of the two sibling games the home screen promotes.
Canvas PromoPellmor();
Canvas PromoQuillan();

}  // namespace assetgen
