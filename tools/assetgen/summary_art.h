#pragma once

#include "assetgen/border.h"
#include "assetgen/canvas.h"

namespace assetgen {

// The match summary, in screen pixels of a 1080-wide layout.
inline constexpr int UiSubmitSize = 260;
// Wide enough to circle the submit button with a gap between them.
inline constexpr int UiCountdownRingSize = 340;
// Drawn sliced, stretched to the 780 × 100 of a line of the breakdown.
inline constexpr int UiSummaryRowWidth = 80;
inline constexpr int UiSummaryRowHeight = 80;
// Past the strip's rounded corners.
inline constexpr Border UiSummaryRowBorder{36, 36, 36, 36};
inline constexpr int UiSummaryIconSize = 84;

// The round submit button the game writes its label over.
Canvas UiSubmit();
// A gold ring the game fills radially: the countdown to the automatic
// submission. Tinted dark, the same ring is the track the fill runs down.
Canvas UiCountdownRing();
// A white rounded strip the game tints: the backing of one line of the breakdown.
Canvas UiSummaryRow();
// A stopwatch, beside the seconds left.
Canvas UiClock();
// A small target with its face, beside the targets broken.
Canvas UiTargetIcon();

}  // namespace assetgen
