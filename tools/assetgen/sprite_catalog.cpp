/*
 * Lists the sprites to generate and turns one recipe at a time into a finished Sprite.
 * SpriteCatalog only records names, sizes, placement and a paint function; no drawing happens
 * until PaintSprite calls that function. PaintSprite then checks the picture against the recipe,
 * settles the pivot and hands the canvas over. Sizes are thus stated both here and in the art
 * code, and a mismatch stops with an exception instead of yielding a misplaced sprite.
 */
#include "assetgen/sprite_catalog.h"

#include <stdexcept>
#include <string>

#include "assetgen/bonus_art.h"
#include "assetgen/home_art.h"
#include "assetgen/knife_art.h"
#include "assetgen/obstacle_art.h"
#include "assetgen/particle_art.h"
#include "assetgen/sky_art.h"
#include "assetgen/summary_art.h"
#include "assetgen/target_art.h"
#include "assetgen/ui_art.h"

namespace assetgen {
namespace {

// A table row for sprites whose group shares size and pivot. Takes plain functions without
// arguments; numbered sprites need a lambda instead.
struct Painter {
    const char* name;
    Canvas (*paint)();
};

// Past the slot tile's rounded corners.
constexpr Border UiSlotBorder{44, 44, 44, 44};

// A table row for sprites that each have their own size. Rows are filled by position, so one that
// needs a border must spell out dither first, even when it is false.
struct UiPainter {
    const char* name;
    int width;
    int height;
    Canvas (*paint)();
    bool dither = false;
    Border border = {};
};

}  // namespace

std::vector<SpriteRecipe> SpriteCatalog() {
    std::vector<SpriteRecipe> recipes;
    // Fields left out keep the SpriteRecipe defaults: a centred pivot, 100 pixels per unit, no
    // dithering and no border. Designated initialisers must follow the order in which the struct
    // declares its fields.
    recipes.push_back(
        {.name = "target_body", .width = TargetSize, .height = TargetSize, .paint = TargetBody});
    for (int i = 0; i < TargetFaceCount; ++i) {
        // The lambda copies i because it runs long after the loop has ended; a reference would
        // dangle. Names count from zero, starting at target_face_0.
        recipes.push_back({.name = "target_face_" + std::to_string(i),
                           .width = TargetSize,
                           .height = TargetSize,
                           .paint = [i] { return TargetFace(i); }});
    }
    for (int i = 0; i < TargetPieceCount; ++i) {
        // No pivot here means PaintSprite measures it from the painted pixels, so each piece is
        // placed by its own middle and not by that of its canvas.
        recipes.push_back({.name = "target_piece_" + std::to_string(i),
                           .width = TargetPieceSize,
                           .height = TargetPieceSize,
                           .pivot = std::nullopt,
                           .paint = [i] { return TargetPiece(i); }});
    }
    for (int i = 0; i < KnifeCount; ++i) {
        // The pivot is the middle of the blade.
        recipes.push_back({.name = "knife_" + std::to_string(i),
                           .width = KnifeWidth,
                           .height = KnifeHeight,
                           .pivot = Vec2{0.5f, 0.7f},
                           .paint = [i] { return Knife(i); }});
    }
    // Obstacles stand on the rim: their pivot is their base.
    for (const Painter& p :
         {Painter{"obstacle_stone", ObstacleStone}, Painter{"obstacle_spike", ObstacleSpike}}) {
        // ObstacleBase is used as a fraction of the height from the bottom, not as pixels.
        recipes.push_back({.name = p.name,
                           .width = ObstacleSize,
                           .height = ObstacleSize,
                           .pivot = Vec2{0.5f, ObstacleBase},
                           .paint = p.paint});
    }
    for (const Painter& p : {Painter{"bonus_life", BonusLife}, Painter{"bonus_knife", BonusKnife},
                             Painter{"bonus_double", BonusDouble}}) {
        recipes.push_back(
            {.name = p.name, .width = BonusSize, .height = BonusSize, .paint = p.paint});
    }
    recipes.push_back({.name = "bonus_piece",
                       .width = BonusPieceSize,
                       .height = BonusPieceSize,
                       .paint = BonusPiece});
    recipes.push_back({.name = "particle_soft",
                       .width = ParticleSize,
                       .height = ParticleSize,
                       .paint = ParticleSoft});
    recipes.push_back({.name = "particle_spark",
                       .width = ParticleSize,
                       .height = ParticleSize,
                       .paint = ParticleSpark});
    for (const Painter& p :
         {Painter{"background_sky", BackgroundSky}, Painter{"background_dusk", BackgroundDusk},
          Painter{"background_aurora", BackgroundAurora}}) {
        // The only sprites here that leave the default of 100 pixels per unit; changing their size
        // without SkyPixelsPerUnit changes the area they cover.
        recipes.push_back({.name = p.name,
                           .width = SkyWidth,
                           .height = SkyHeight,
                           .pixelsPerUnit = SkyPixelsPerUnit,
                           .dither = true,
                           .paint = p.paint});
    }
    // The loop below copies every field of a row into its recipe, so a new column in UiPainter has
    // to be passed on there too.
    for (const UiPainter& p : {
             UiPainter{"ui_heart_full", UiHeartWidth, UiHeartHeight, UiHeartFull},
             UiPainter{"ui_heart_empty", UiHeartWidth, UiHeartHeight, UiHeartEmpty},
             UiPainter{"ui_knife_icon", UiKnifeIconWidth, UiKnifeIconHeight, UiKnifeIcon},
             UiPainter{"ui_pause", UiPauseSize, UiPauseSize, UiPause},
             UiPainter{"ui_close", UiCloseSize, UiCloseSize, UiClose},
             UiPainter{"ui_button", UiButtonWidth, UiButtonHeight, UiButton, false, UiButtonBorder},
             UiPainter{"ui_button_secondary", UiButtonWidth, UiButtonHeight, UiButtonSecondary,
                       false, UiButtonBorder},
             // Its slow gradient fills most of the screen: dithered, like the sky.
             UiPainter{"ui_panel", UiPanelWidth, UiPanelHeight, UiPanel, true, UiPanelBorder},
             UiPainter{"ui_panel_tall", UiPanelWidth, UiPanelHeight, UiPanelTall, true,
                       UiPanelBorder},
             UiPainter{"ui_bar_frame", UiBarFrameWidth, UiBarFrameHeight, UiBarFrame},
             UiPainter{"ui_bar_fill", UiBarFillWidth, UiBarFillHeight, UiBarFill},
             UiPainter{"ui_banner", UiBannerWidth, UiBannerHeight, UiBanner, false, UiBannerBorder},
             UiPainter{"ui_tap_hint", UiTapHintWidth, UiTapHintHeight, UiTapHint},
             UiPainter{"ui_shield", UiShieldSize, UiShieldSize, UiShield},
             UiPainter{"knife_flare", KnifeFlareSize, KnifeFlareSize, KnifeFlare, true},
             UiPainter{"ui_round", UiRoundSize, UiRoundSize, UiRound},
             UiPainter{"ui_sound_on", UiRoundSize, UiRoundSize, UiSoundOn},
             UiPainter{"ui_sound_off", UiRoundSize, UiRoundSize, UiSoundOff},
             // The platform's lobby draws it sliced; the knife grid, whole.
             UiPainter{"ui_slot", UiSlotSize, UiSlotSize, UiSlot, false, UiSlotBorder},
             UiPainter{"ui_dot", UiDotSize, UiDotSize, UiDot},
             UiPainter{"promo_pellmor", PromoSize, PromoSize, PromoPellmor},
             UiPainter{"promo_quillan", PromoSize, PromoSize, PromoQuillan},
             UiPainter{"ui_submit", UiSubmitSize, UiSubmitSize, UiSubmit},
             UiPainter{"ui_countdown_ring", UiCountdownRingSize, UiCountdownRingSize,
                       UiCountdownRing},
             UiPainter{"ui_summary_row", UiSummaryRowWidth, UiSummaryRowHeight, UiSummaryRow, false,
                       UiSummaryRowBorder},
             UiPainter{"ui_clock", UiSummaryIconSize, UiSummaryIconSize, UiClock},
             UiPainter{"ui_target_icon", UiSummaryIconSize, UiSummaryIconSize, UiTargetIcon},
         }) {
        // Placed by their centre, whatever they show.
        recipes.push_back({.name = p.name,
                           .width = p.width,
                           .height = p.height,
                           .pivot = Vec2{0.5f, 0.5f},
                           .dither = p.dither,
                           .border = p.border,
                           .paint = p.paint});
    }
    return recipes;
}

// Averages pixel centres weighted by alpha, so faint pixels pull less than solid ones. The result
// is a fraction of the canvas with y flipped to point up: a single opaque pixel at the top left of
// a 4x4 canvas gives 0.5 / 4 = 0.125 across and 1 - 0.125 = 0.875 up.
Vec2 VisualCentre(const Canvas& canvas) {
    // Doubles, as rounding would build up in a float over the many pixels of a large canvas.
    double sumX = 0.0;
    double sumY = 0.0;
    double total = 0.0;
    for (int y = 0; y < canvas.height(); ++y) {
        for (int x = 0; x < canvas.width(); ++x) {
            const double a = canvas.PremultipliedAt(x, y).a;
            sumX += a * (x + 0.5);
            sumY += a * (y + 0.5);
            total += a;
        }
    }
    // A fully transparent canvas has no weight to divide by, so its middle is used.
    if (total <= 0.0) return {0.5f, 0.5f};
    return {static_cast<float>(sumX / total / canvas.width()),
            static_cast<float>(1.0 - sumY / total / canvas.height())};
}

// Throws std::runtime_error naming the sprite when the painted size or the border doesn't fit the
// recipe. The recipe itself is left unchanged and can be painted again.
Sprite PaintSprite(const SpriteRecipe& recipe) {
    Canvas canvas = recipe.paint();
    // The message gives both sizes, such as "30x32, not 32x32", to show which side to correct.
    if (canvas.width() != recipe.width || canvas.height() != recipe.height) {
        throw std::runtime_error(recipe.name + " was painted at " + std::to_string(canvas.width()) +
                                 "x" + std::to_string(canvas.height()) + ", not " +
                                 std::to_string(recipe.width) + "x" +
                                 std::to_string(recipe.height));
    }
    const Border& b = recipe.border;
    // Opposite borders must add up to less than the size, leaving at least one pixel to stretch
    // between them. The slot's 44 + 44 = 88 therefore needs a tile of 89 pixels or more each way.
    if (b.left < 0 || b.bottom < 0 || b.right < 0 || b.top < 0 ||
        b.left + b.right >= recipe.width || b.bottom + b.top >= recipe.height) {
        throw std::runtime_error(recipe.name + "'s border leaves nothing between its corners");
    }
    // Has to come before the return, which moves the canvas away and would leave VisualCentre
    // nothing to measure.
    const Vec2 pivot = recipe.pivot ? *recipe.pivot : VisualCentre(canvas);
    return {recipe.name,          std::move(canvas), pivot,
            recipe.pixelsPerUnit, recipe.dither,     recipe.border};
}

}  // namespace assetgen
