/*
 * Paints the interface pictures and checks them by reading single pixels: how opaque they are, how
 * bright, which colour leads, and whether the outer edge stays clear. Small helpers turn a colour
 * into brightness and saturation, and cached painters hand one const canvas to the tests that
 * share it. Positions are canvas pixels with y growing downward, so a change in a picture's layout
 * moves what the fixed points hit. The button, panel and bar checks take their ranges partly from
 * the size, border and margin constants and follow those when they change.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "assetgen/ui_art.h"

namespace assetgen {
namespace {

// The weights add up to 1, so white gives 1 and pure red 0.3. Alpha is left out: a nearly clear
// pixel can still count as bright, so alpha has to be checked separately where it matters.
float Luminance(const Color& c) { return 0.3f * c.r + 0.59f * c.g + 0.11f * c.b; }
// The spread between the strongest and weakest channel, not divided by brightness: 0 for a grey, 1
// for pure red, 0.1 for (0.5, 0.45, 0.4).
float Saturation(const Color& c) { return std::max({c.r, c.g, c.b}) - std::min({c.r, c.g, c.b}); }
bool SameColour(const Color& a, const Color& b) {
    // One and a half 8-bit steps, about 0.0059: channels one step apart (0.0039) count as equal,
    // two steps apart (0.0078) do not.
    constexpr float Step = 1.5f / 255.0f;
    return std::abs(a.r - b.r) < Step && std::abs(a.g - b.g) < Step && std::abs(a.b - b.b) < Step &&
           std::abs(a.a - b.a) < Step;
}

// Painted once each: the large ones take a while.
const Canvas& HeartFull() {
    // A function-local static is painted on the first call and kept for the rest of the process.
    // Later tests get the same canvas, so it is const and one test cannot change what another
    // sees.
    static const Canvas c = UiHeartFull();
    return c;
}
const Canvas& HeartEmpty() {
    static const Canvas c = UiHeartEmpty();
    return c;
}
const Canvas& Panel() {
    static const Canvas c = UiPanel();
    return c;
}
const Canvas& Button() {
    static const Canvas c = UiButton();
    return c;
}
const Canvas& ButtonSecondary() {
    static const Canvas c = UiButtonSecondary();
    return c;
}
const Canvas& BarFrame() {
    static const Canvas c = UiBarFrame();
    return c;
}
const Canvas& BarFill() {
    static const Canvas c = UiBarFill();
    return c;
}

void ExpectCornersClear(const Canvas& canvas, const char* name) {
    const int r = canvas.width() - 1;
    const int b = canvas.height() - 1;
    // The corners must be exactly 0, stricter than the 0.02 that ExpectBorderClear allows along
    // the edges.
    EXPECT_EQ(canvas.At(0, 0).a, 0.0f) << name;
    EXPECT_EQ(canvas.At(r, 0).a, 0.0f) << name;
    EXPECT_EQ(canvas.At(0, b).a, 0.0f) << name;
    EXPECT_EQ(canvas.At(r, b).a, 0.0f) << name;
}

// Nothing painted touches the edge of the picture, where it would be cut off.
void ExpectBorderClear(const Canvas& canvas, const char* name) {
    // A failed ASSERT leaves only this helper, so a bad edge gives one message instead of one per
    // pixel, and the calling test goes on. The limit of 0.02 is about five 8-bit steps.
    for (int x = 0; x < canvas.width(); ++x) {
        ASSERT_LT(canvas.At(x, 0).a, 0.02f) << name << " top at " << x;
        ASSERT_LT(canvas.At(x, canvas.height() - 1).a, 0.02f) << name << " bottom at " << x;
    }
    for (int y = 0; y < canvas.height(); ++y) {
        ASSERT_LT(canvas.At(0, y).a, 0.02f) << name << " left at " << y;
        ASSERT_LT(canvas.At(canvas.width() - 1, y).a, 0.02f) << name << " right at " << y;
    }
}

TEST(UiHearts, FullHeartIsRedAndOpaqueInTheMiddle) {
    const Color middle = HeartFull().At(48, 48);
    EXPECT_GT(middle.a, 0.99f);
    EXPECT_GT(middle.r, 0.7f);
    EXPECT_GT(middle.r - middle.g, 0.45f);
    EXPECT_GT(middle.r - middle.b, 0.35f);
    ExpectBorderClear(HeartFull(), "ui_heart_full");
}

TEST(UiHearts, EmptyHeartIsNotFilledButHasAGreyOutline) {
    const Canvas& empty = HeartEmpty();
    const Color middle = empty.At(48, 48);
    // Alpha between 0.2 and 0.8 means a see-through tint: neither bare nor filled.
    EXPECT_GT(middle.a, 0.2f);
    EXPECT_LT(middle.a, 0.8f);
    EXPECT_LT(Luminance(middle), 0.2f);
    // The first solid pixel down the middle is the outline at the dip between the lobes.
    int y = 0;
    while (y < empty.height() && empty.At(48, y).a < 0.95f) ++y;
    // The loop also ends when there is no solid pixel, with y at the height. Stopping here then
    // keeps the read at y + 1 inside the picture.
    ASSERT_LT(y, 40);
    // One row further down, past the first solid row, so that the colour read is less likely to be
    // mixed with the edge.
    const Color outline = empty.At(48, y + 1);
    EXPECT_GT(outline.a, 0.95f);
    EXPECT_LT(Saturation(outline), 0.12f);
    EXPECT_GT(Luminance(outline), 0.4f);
    ExpectBorderClear(empty, "ui_heart_empty");
}

TEST(UiHearts, BothHeartsHaveTheSameShape) {
    int covered = 0;
    int differing = 0;
    for (int y = 0; y < UiHeartHeight; ++y) {
        for (int x = 0; x < UiHeartWidth; ++x) {
            const bool full = HeartFull().At(x, y).a > 0.1f;
            // A bool adds 0 or 1, so these sums count pixels. Comparing coverage at 0.1 rather
            // than colour lets a filled heart and a see-through one match.
            covered += full;
            differing += full != (HeartEmpty().At(x, y).a > 0.1f);
        }
    }
    EXPECT_GT(covered, 3000);
    // Whole-number division: 3050 covered pixels allow at most 29 differing ones. The check above
    // catches a picture so empty that this limit would mean little.
    EXPECT_LT(differing, covered / 100) << differing << " of " << covered;
}

TEST(UiKnifeIcon, IsAnUprightSteelBladeOnARedHandle) {
    const Canvas icon = UiKnifeIcon();
    int top = -1;
    int bottom = -1;
    for (int y = 0; y < icon.height(); ++y) {
        for (int x = 0; x < icon.width(); ++x) {
            if (icon.At(x, y).a < 0.5f) continue;
            // Rows are visited from the top, so top keeps the first row with a solid pixel and
            // bottom ends at the last. With none, both stay -1 and the check on bottom fails.
            if (top < 0) top = y;
            bottom = y;
        }
    }
    EXPECT_LE(top, 4);
    EXPECT_GE(bottom, 134);
    const Color steel = icon.At(22, 50);
    EXPECT_GT(steel.a, 0.99f);
    EXPECT_GT(Luminance(steel), 0.6f);
    EXPECT_LT(Saturation(steel), 0.2f);
    const Color grip = icon.At(22, 119);
    EXPECT_GT(grip.a, 0.99f);
    EXPECT_GT(grip.r - grip.g, 0.4f);
}

TEST(UiRoundButtons, CarryAWhiteSymbolOnTheirFace) {
    const Canvas pause = UiPause();
    // Columns 47 and 73 lie 13 pixels either side of column 60, so one row crosses bar, gap and
    // bar.
    EXPECT_GT(Luminance(pause.At(47, 60)), 0.85f);  // a bar
    EXPECT_GT(Luminance(pause.At(73, 60)), 0.85f);  // the other bar
    EXPECT_LT(Luminance(pause.At(60, 60)), 0.3f);   // dark glass between them
    EXPECT_GT(pause.At(60, 60).a, 0.8f);
    EXPECT_GT(Luminance(pause.At(60, 7)), 0.7f);  // the light rim
    ExpectCornersClear(pause, "ui_pause");
    ExpectBorderClear(pause, "ui_pause");

    const Canvas close = UiClose();
    EXPECT_GT(Luminance(close.At(55, 52)), 0.85f);  // where the strokes of the X cross
    const Color face = close.At(55, 24);
    EXPECT_GT(face.a, 0.99f);
    EXPECT_GT(face.r - face.g, 0.4f);
    ExpectCornersClear(close, "ui_close");
    ExpectBorderClear(close, "ui_close");
}

TEST(UiButtons, AreOpaquePillsWithACalmMiddle) {
    const int centre = UiButtonWidth / 2;
    for (const Canvas* button : {&Button(), &ButtonSecondary()}) {
        ExpectCornersClear(*button, "button");
        // The label goes in the middle, which the game stretches: there the
        // colour changes only from top to bottom, slowly.
        for (int y = 50; y < 100; ++y) {
            // The reference is the column just before the stretched band, and the loop runs one
            // column past the band's end. Both neighbours must therefore match the band, or a seam
            // could show where the stretching starts.
            const Color left = button->At(UiButtonBorder.left - 1, y);
            ASSERT_GT(left.a, 0.999f) << y;
            for (int x = UiButtonBorder.left; x <= UiButtonWidth - UiButtonBorder.right; ++x) {
                ASSERT_TRUE(SameColour(button->At(x, y), left)) << x;
            }
            // Row y + 1 against row y, so this limits the step between neighbouring rows, not the
            // whole gradient.
            ASSERT_LT(std::abs(Luminance(button->At(centre, y + 1)) - Luminance(left)), 0.02f) << y;
        }
        const float middle = Luminance(button->At(centre, 75));
        EXPECT_GT(Luminance(button->At(centre, 10)), middle + 0.05f);   // light top edge
        EXPECT_LT(Luminance(button->At(centre, 136)), middle - 0.15f);  // darker lip below
    }
    const Color warm = Button().At(centre, 75);
    const Color cool = ButtonSecondary().At(centre, 75);
    EXPECT_GT(warm.r - warm.b, 0.4f);
    EXPECT_GT(cool.b - cool.r, 0.4f);
    for (int y = 0; y < UiButtonHeight; ++y) {
        for (int x = 0; x < UiButtonWidth; x += 7) {
            // The two buttons must share one outline, so that swapping one for the other changes
            // only the colours. Columns are sampled in steps of 7, rows one by one.
            ASSERT_NEAR(Button().At(x, y).a, ButtonSecondary().At(x, y).a, 1e-4f) << x << "," << y;
        }
    }
}

TEST(UiPanel, IsOpaqueInsideItsRoundedCornersAndClearAtTheVeryCorner) {
    const Canvas& panel = Panel();
    ExpectCornersClear(panel, "ui_panel");
    const float left = UiPanelSideMargin;
    const float right = UiPanelWidth - UiPanelSideMargin;
    const float top = UiPanelTopMargin;
    const float bottom = UiPanelHeight - UiPanelBottomMargin;
    const float r = UiPanelCornerRadius;
    // Just inside each rounded corner, on its diagonal.
    const float in = r - r / std::sqrt(2.0f) + 4.0f;
    // On the diagonal, a corner arc lies r - r/√2, about 0.29 r, from both sides. A radius of 40
    // would put it 11.7 pixels in, and the 4 added pixels move the point to 15.7, clear of the
    // smoothed edge.
    for (const Vec2 p : {Vec2{left + in, top + in}, Vec2{right - in, top + in},
                         Vec2{left + in, bottom - in}, Vec2{right - in, bottom - in}}) {
        EXPECT_GE(panel.At(static_cast<int>(p.x), static_cast<int>(p.y)).a, 0.999f)
            << p.x << "," << p.y;
    }
    // Just outside the top corners, inside the box that holds the body.
    EXPECT_LT(panel.At(static_cast<int>(left + 3.0f), static_cast<int>(top + 3.0f)).a, 0.05f);
    // Three pixels in from both sides is still outside the arc as long as 0.29 r is more than 3,
    // that is for a radius above about 10.
    EXPECT_LT(panel.At(static_cast<int>(right - 3.0f), static_cast<int>(top + 3.0f)).a, 0.05f);
    // Leaving out a radius on the left and right avoids the corners, so the body must be opaque in
    // these columns from top to bottom. The one-row inset skips the smoothed edges.
    for (int y = static_cast<int>(top) + 1; y < static_cast<int>(bottom) - 1; y += 5) {
        for (int x = static_cast<int>(left + r); x < static_cast<int>(right - r); x += 5) {
            ASSERT_GE(panel.At(x, y).a, 0.999f) << x << "," << y;
        }
    }
    const Color body = panel.At(UiPanelWidth / 2, UiPanelHeight / 2);
    // The stretched middle band carries the gradient, light above, dark below.
    EXPECT_GT(
        Luminance(panel.At(UiPanelWidth / 2, UiPanelBorder.top)),
        Luminance(panel.At(UiPanelWidth / 2, UiPanelHeight - UiPanelBorder.bottom - 1)) + 0.04f);
    EXPECT_GT(body.b, body.r);
    EXPECT_GT(body.r, body.g);
    EXPECT_LT(Luminance(body), 0.35f);
    // The light border along the top.
    EXPECT_GT(Luminance(panel.At(UiPanelWidth / 2, static_cast<int>(top + 5.0f))), 0.6f);
    // The drop shadow shows below the body, inside the picture.
    const float shadow = panel.At(UiPanelWidth / 2, static_cast<int>(bottom + 6.0f)).a;
    // Between these limits the shadow is present but still see-through. By the last row it must
    // have faded, or the picture's edge would cut it off.
    EXPECT_GT(shadow, 0.1f);
    EXPECT_LT(shadow, 0.9f);
    EXPECT_LT(panel.At(UiPanelWidth / 2, UiPanelHeight - 1).a, 0.05f);
}

TEST(UiBar, FillIsOpaqueAndLooksTheSameHoweverMuchOfItShows) {
    const Canvas& fill = BarFill();
    ExpectCornersClear(fill, "ui_bar_fill");
    // The first and last 22 columns are left out because the bar's rounded ends are there.
    for (int x = 22; x < UiBarFillWidth - 22; ++x) ASSERT_GE(fill.At(x, 22).a, 0.999f) << x;
    for (int y = 1; y < UiBarFillHeight - 1; ++y) {
        ASSERT_GE(fill.At(UiBarFillWidth / 2, y).a, 0.999f) << y;
        // Shown from the left up to any point, the colour is the same down that cut.
        for (const int x : {60, 200, 450, 560}) {
            // The colour must depend on the row alone. Then a bar cut at column 60 ends in the
            // same colours as one cut at 560.
            ASSERT_TRUE(SameColour(fill.At(x, y), fill.At(UiBarFillWidth / 2, y))) << x << "," << y;
        }
    }
    // Red to orange from bottom to top, with a light gloss near the top.
    const Color low = fill.At(310, 34);
    const Color high = fill.At(310, 6);
    EXPECT_GT(low.r - low.g, 0.5f);
    EXPECT_GT(high.g, low.g + 0.15f);
    // Blue stays under 0.75 even in the gloss, which keeps the highlight from turning white.
    EXPECT_LT(std::max(low.b, high.b), 0.75f);
}

TEST(UiBar, FillSitsInsideTheFramesDarkGroove) {
    const Canvas& frame = BarFrame();
    const Canvas& fill = BarFill();
    ExpectCornersClear(frame, "ui_bar_frame");
    // Centres the fill in the frame: if the frame were 20 pixels wider, dx would be 10 and fill
    // column 0 would lie over frame column 10.
    const int dx = (UiBarFrameWidth - UiBarFillWidth) / 2;
    const int dy = (UiBarFrameHeight - UiBarFillHeight) / 2;
    for (int y = 0; y < UiBarFillHeight; ++y) {
        for (int x = 0; x < UiBarFillWidth; ++x) {
            // The fill's clear corners are skipped, since nothing of the fill shows there and the
            // frame below may be anything.
            if (fill.At(x, y).a < 0.05f) continue;
            const Color under = frame.At(x + dx, y + dy);
            ASSERT_GT(under.a, 0.99f) << x << "," << y;
            ASSERT_LT(Luminance(under), 0.25f) << x << "," << y;
        }
    }
    // A light outline round the groove.
    EXPECT_GT(Luminance(frame.At(UiBarFrameWidth / 2, 4)), 0.6f);
    EXPECT_GT(Luminance(frame.At(4, UiBarFrameHeight / 2)), 0.6f);
}

TEST(UiBanner, IsADarkStripFadingOutAtTopAndBottom) {
    const Canvas banner = UiBanner();
    const int middle = UiBannerWidth / 2;
    EXPECT_NEAR(banner.At(middle, UiBannerHeight / 2).a, 0.7f, 0.03f);
    EXPECT_LT(Luminance(banner.At(middle, UiBannerHeight / 2)), 0.1f);
    EXPECT_LT(banner.At(middle, 0).a, 0.02f);
    EXPECT_LT(banner.At(middle, UiBannerHeight - 1).a, 0.02f);
    // A light line near each edge.
    for (const auto& [from, to] :
         {std::pair{0, UiBannerHeight / 2}, std::pair{UiBannerHeight / 2, UiBannerHeight}}) {
        float brightest = 0.0f;
        for (int y = from; y < to; ++y) {
            const Color c = banner.At(middle, y);
            // Luminance ignores alpha, so faint pixels are left out here. If none is solid enough,
            // brightest stays 0 and the check fails.
            if (c.a > 0.5f) brightest = std::max(brightest, Luminance(c));
        }
        EXPECT_GT(brightest, 0.8f) << "rows " << from << " to " << to;
    }
}

TEST(UiTapHint, IsAWhiteFingerPointingUpWithARippleAboveIt) {
    const Canvas hint = UiTapHint();
    const Color finger = hint.At(64, 80);
    EXPECT_GT(finger.a, 0.99f);
    EXPECT_GT(Luminance(finger), 0.9f);
    EXPECT_LT(hint.At(110, 80).a, 0.05f);          // nothing beside the raised finger
    EXPECT_GT(Luminance(hint.At(86, 140)), 0.8f);  // the fist below it
    int rippleRow = -1;
    // The outer loop stops after the first row with a solid white pixel. The inner one finishes
    // that row, but only stores the same y again.
    for (int y = 0; y < 40 && rippleRow < 0; ++y) {
        for (int x = 30; x < 100; ++x) {
            const Color c = hint.At(x, y);
            if (c.a > 0.99f && Luminance(c) > 0.9f) rippleRow = y;
        }
    }
    EXPECT_GE(rippleRow, 0);
    ExpectBorderClear(hint, "ui_tap_hint");
}

TEST(UiShield, IsPlainOpaqueWhite) {
    const std::vector<std::uint8_t> bytes = UiShield().ToRgba8();
    // Checked first because the loop below would pass on an empty list. The loop covers the alpha
    // bytes too.
    ASSERT_EQ(bytes.size(), 64u * 64u * 4u);
    for (std::size_t i = 0; i < bytes.size(); ++i) ASSERT_EQ(bytes[i], 255) << "byte " << i;
}

}  // namespace
}  // namespace assetgen
