/*
 * Paints the game's sprites and checks the pixels, sizes, pivots and borders that the game relies
 * on. Nearly all tests fetch a sprite by name through a cache that paints it on first request, so
 * they share read-only pictures and can run in any order or alone. The first group holds for the
 * catalogue as a whole: its names, its sizes, what may be sliced and what may be tinted. The later
 * groups measure single families, mostly by sampling chosen pixels. Rows count down from the top,
 * while pivots are fractions measured up from the bottom.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <stdexcept>
#include <string>

#include "assetgen/sprite_catalog.h"
#include "assetgen/summary_art.h"
#include "assetgen/target_art.h"
#include "assetgen/ui_art.h"

namespace assetgen {
namespace {

// Painting is the slow part: each sprite at most once, when first asked for.
const Sprite& Painted(const std::string& name) {
    // Callers keep references to several sprites at once. That works because a map's elements stay
    // where they are when others are added; a vector or another container that moves its elements
    // would leave those references dangling.
    static std::map<std::string, Sprite> painted;
    if (const auto found = painted.find(name); found != painted.end()) return found->second;
    for (const SpriteRecipe& recipe : SpriteCatalog()) {
        // The recipe is painted before anything is stored, so a painter that throws leaves no
        // half-made entry behind.
        if (recipe.name == name) return painted.emplace(name, PaintSprite(recipe)).first->second;
    }
    throw std::out_of_range("no sprite named " + name);
}

const Canvas& Picture(const std::string& name) { return Painted(name).canvas; }

// Reads the colour alone and ignores alpha, so callers pick opaque pixels where it matters. White
// gives 1.
float Luminance(const Color& c) { return 0.3f * c.r + 0.59f * c.g + 0.11f * c.b; }

// Sizes are in pixels. A border left at its default is zero, which marks a picture that is not
// sliced.
struct Expected {
    std::string name;
    int width;
    int height;
    Border border = {};
};

// The heads-up display's pictures, at the sizes the game lays them out at;
// those it draws sliced, smaller, with the border it keeps at its own size.
const std::vector<Expected> UiExpected = {{"ui_heart_full", 96, 88},
                                          {"ui_heart_empty", 96, 88},
                                          {"ui_knife_icon", 56, 140},
                                          {"ui_pause", 120, 120},
                                          {"ui_close", 110, 110},
                                          {"ui_button", 168, 150, UiButtonBorder},
                                          {"ui_button_secondary", 168, 150, UiButtonBorder},
                                          {"ui_panel", 256, 320, UiPanelBorder},
                                          {"ui_bar_frame", 640, 64},
                                          {"ui_bar_fill", 620, 44},
                                          {"ui_banner", 336, 120, UiBannerBorder},
                                          {"ui_tap_hint", 150, 170},
                                          {"ui_shield", 64, 64},
                                          {"ui_panel_tall", 256, 320, UiPanelBorder},
                                          {"knife_flare", 420, 420},
                                          {"ui_round", 120, 120},
                                          {"ui_sound_on", 120, 120},
                                          {"ui_sound_off", 120, 120},
                                          {"ui_slot", 200, 200, {44, 44, 44, 44}},
                                          {"ui_dot", 40, 40},
                                          {"promo_pellmor", 200, 200},
                                          {"promo_quillan", 200, 200},
                                          {"ui_submit", 260, 260},
                                          {"ui_countdown_ring", 340, 340},
                                          {"ui_summary_row", 80, 80, UiSummaryRowBorder},
                                          {"ui_clock", 84, 84},
                                          {"ui_target_icon", 84, 84}};

TEST(SpriteCatalog, HoldsEveryPictureTheGameLoadsAtItsSize) {
    std::vector<Expected> expected = {
        {"target_body", 420, 420},     {"obstacle_stone", 90, 90},
        {"obstacle_spike", 90, 90},    {"bonus_life", 84, 84},
        {"bonus_knife", 84, 84},       {"bonus_double", 84, 84},
        {"bonus_piece", 28, 28},       {"particle_soft", 32, 32},
        {"particle_spark", 32, 32},    {"background_sky", 540, 960},
        {"background_dusk", 540, 960}, {"background_aurora", 540, 960}};
    // The numbered families follow the names the catalogue builds; together with the 12 above and
    // the 27 of the display this makes 58 pictures.
    for (int i = 0; i < 5; ++i) expected.push_back({"target_face_" + std::to_string(i), 420, 420});
    for (int i = 0; i < 4; ++i) expected.push_back({"target_piece_" + std::to_string(i), 220, 220});
    for (int i = 0; i < 10; ++i) expected.push_back({"knife_" + std::to_string(i), 48, 200});
    for (const Expected& e : UiExpected) expected.push_back(e);

    const std::vector<SpriteRecipe> recipes = SpriteCatalog();
    std::set<std::string> names;
    for (const SpriteRecipe& recipe : recipes)
        EXPECT_TRUE(names.insert(recipe.name).second) << recipe.name;
    // Unique names, equal counts and every expected name present together mean the two sets are
    // the same, so an extra picture fails as surely as a missing one.
    EXPECT_EQ(recipes.size(), expected.size());
    for (const Expected& e : expected) {
        // Stops here on a missing name, because asking for its picture would throw.
        ASSERT_TRUE(names.count(e.name)) << e.name;
        EXPECT_EQ(Picture(e.name).width(), e.width) << e.name;
        EXPECT_EQ(Picture(e.name).height(), e.height) << e.name;
        EXPECT_EQ(Painted(e.name).border, e.border) << e.name;
    }
}

TEST(SpriteCatalog, RefusesAPainterThatGetsTheSizeWrong) {
    // The recipe promises 10 by 10 and the painter returns 10 by 12.
    const SpriteRecipe wrong{
        .name = "wrong", .width = 10, .height = 10, .paint = [] { return Canvas(10, 12); }};
    EXPECT_THROW(PaintSprite(wrong), std::runtime_error);
}

TEST(SpriteCatalog, RefusesABorderThatLeavesNothingToStretch) {
    // In a 10 pixel picture 5 + 5 and 6 + 4 both use up the whole side, leaving no middle to
    // stretch; the third border is refused for its negative side.
    for (const Border border : {Border{5, 0, 5, 0}, Border{0, 6, 0, 4}, Border{-1, 0, 0, 0}}) {
        const SpriteRecipe wrong{
            .name = "wrong", .width = 10, .height = 10, .border = border, .paint = [] {
                return Canvas(10, 10);
            }};
        EXPECT_THROW(PaintSprite(wrong), std::runtime_error) << border.left << "," << border.top;
    }
}

// Stretched, a sliced picture repeats what lies between its borders (and, by
// bilinear sampling, the texel either side of each cut): there it must hold
// no shape of its own, only colour that changes slowly.
TEST(SpriteCatalog, SlicedPicturesAreStraightWhereTheGameStretchesThem) {
    // A pill's round end is straight only to a tenth of a pixel over the rows
    // stretched: its edges may move that much, in coverage or in colour.
    constexpr float ShapeTolerance = 0.1f;
    constexpr float StepTolerance = 0.1f;
    // The largest change in any one colour channel. Alpha is left out, as it has its own
    // tolerance.
    const auto step = [](const Color& a, const Color& b) {
        return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
    };
    int sliced = 0;
    for (const SpriteRecipe& recipe : SpriteCatalog()) {
        const Border& border = recipe.border;
        if (border.IsZero()) continue;
        ++sliced;
        const Canvas& picture = Picture(recipe.name);
        // The range takes in one pixel of border on each side of the stretched middle. For a 200
        // pixel picture with borders of 44 it runs from 43 to 156, while 44 to 155 is what
        // stretches. A sliced picture therefore needs a border of at least 1 on all four sides, or
        // these indices leave the canvas.
        const int firstColumn = border.left - 1, lastColumn = picture.width() - border.right;
        const int firstRow = border.top - 1, lastRow = picture.height() - border.bottom;
        for (int y = 0; y < picture.height(); ++y) {
            for (int x = firstColumn; x <= lastColumn; ++x) {
                // Alpha is compared with the first column, not the neighbour, so a slow drift in
                // the outline adds up and is caught.
                ASSERT_NEAR(picture.At(x, y).a, picture.At(firstColumn, y).a, ShapeTolerance)
                    << recipe.name << " at " << x << "," << y;
                if (x == lastColumn) continue;
                // Colour is compared only with the next pixel, so a gradient passes and a sharp
                // edge does not. Premultiplied values keep the colour of transparent pixels from
                // counting.
                ASSERT_LE(step(picture.PremultipliedAt(x, y), picture.PremultipliedAt(x + 1, y)),
                          StepTolerance)
                    << recipe.name << " at " << x << "," << y;
            }
        }
        // The same check turned round: down each column, over the rows that stretch.
        for (int x = 0; x < picture.width(); ++x) {
            for (int y = firstRow; y <= lastRow; ++y) {
                ASSERT_NEAR(picture.At(x, y).a, picture.At(x, firstRow).a, ShapeTolerance)
                    << recipe.name << " at " << x << "," << y;
                if (y == lastRow) continue;
                ASSERT_LE(step(picture.PremultipliedAt(x, y), picture.PremultipliedAt(x, y + 1)),
                          StepTolerance)
                    << recipe.name << " at " << x << "," << y;
            }
        }
    }
    // Guards the loop above against passing because nothing was sliced; it equals the number of
    // rows with a border in the expected list.
    EXPECT_EQ(sliced, 7);
}

// Whatever is tinted by the game must carry no colour of its own.
TEST(SpriteCatalog, TintedPicturesAreGrey) {
    for (const std::string name :
         {"target_body", "target_piece_0", "target_piece_1", "target_piece_2", "target_piece_3",
          "particle_soft", "particle_spark", "bonus_piece", "ui_banner", "ui_shield", "ui_slot",
          "ui_dot", "knife_flare"}) {
        const std::vector<std::uint8_t> bytes = Picture(name).ToRgba8();
        for (std::size_t i = 0; i < bytes.size(); i += 4) {
            // One step of difference in 255 is allowed for rounding to bytes; the fourth byte of
            // each pixel is alpha and is not compared.
            ASSERT_LE(std::abs(bytes[i] - bytes[i + 1]), 1) << name << " at byte " << i;
            ASSERT_LE(std::abs(bytes[i + 1] - bytes[i + 2]), 1) << name << " at byte " << i;
        }
    }
}

// The HUD places each by its centre at the layout's own pixel scale.
TEST(SpriteCatalog, HudPicturesArePlacedByTheirCentre) {
    for (const Expected& e : UiExpected) {
        const Sprite& sprite = Painted(e.name);
        EXPECT_FLOAT_EQ(sprite.pivot.x, 0.5f) << e.name;
        EXPECT_FLOAT_EQ(sprite.pivot.y, 0.5f) << e.name;
        // At 100 pixels a unit, a heart 96 pixels wide is 0.96 units across.
        EXPECT_FLOAT_EQ(sprite.pixelsPerUnit, 100.0f) << e.name;
    }
}

TEST(TargetBody, IsARoundDiscOfTheColliderSize) {
    const Canvas& body = Picture("target_body");
    for (int k = 0; k < 8; ++k) {
        // Between the studs on the rim.
        const Vec2 d = FromAngle(2.0f * Pi * (static_cast<float>(k) + 0.25f) / 8.0f);
        const auto at = [&](float r) {
            // The disc is centred at 210 in a picture of 420; the cast picks the pixel that holds
            // the point.
            const Vec2 p = Vec2{210.0f, 210.0f} + d * r;
            return body.At(static_cast<int>(p.x), static_cast<int>(p.y));
        };
        EXPECT_GT(at(200.0f).a, 0.99f) << "direction " << k;
        // Together with the line above this puts the edge between 200 and 208 pixels from the
        // centre, with nothing at all painted beyond.
        EXPECT_EQ(at(208.0f).a, 0.0f) << "direction " << k;
        // The rim band reads darker than the face inside it.
        EXPECT_LT(Luminance(at(192.0f)), Luminance(at(150.0f)) - 0.05f) << "direction " << k;
        // A thin dark outline closes the disc.
        EXPECT_LT(Luminance(at(203.5f)), 0.3f) << "direction " << k;
    }
    EXPECT_EQ(body.At(2, 2).a, 0.0f);
}

TEST(TargetBody, HasItsHighlightTopLeft) {
    const Canvas& body = Picture("target_body");
    // The two points mirror each other through the centre, 75 across and 95 down, so they lie at
    // the same radius and differ by the lighting rather than by the rings.
    EXPECT_GT(Luminance(body.At(135, 115)), Luminance(body.At(285, 305)) + 0.08f);
}

// Put back where they broke off, the quarters make up the body again.
TEST(TargetPieces, FitBackTogetherIntoTheBody) {
    const Canvas& body = Picture("target_body");
    Canvas whole(TargetSize, TargetSize);
    for (int i = 0; i < TargetPieceCount; ++i) {
        // Pieces are numbered row by row: 0 top left, 1 top right, 2 bottom left, 3 bottom right.
        const bool right = i % 2 == 1;
        const bool bottom = i >= 2;
        // How far the body's centre lies from the outer edge of a piece's picture. The picture
        // reaches past the centre by the inset, so a right piece starts that much left of 210, and
        // a left piece starts this far before it.
        const int inner = TargetPieceSize - static_cast<int>(TargetPieceInset);
        const int x = right ? 210 - static_cast<int>(TargetPieceInset) : 210 - inner;
        const int y = bottom ? 210 - static_cast<int>(TargetPieceInset) : 210 - inner;
        whole.Draw(Picture("target_piece_" + std::to_string(i)), {}, x, y);
    }
    int differing = 0;
    int covered = 0;
    for (int y = 0; y < TargetSize; ++y) {
        for (int x = 0; x < TargetSize; ++x) {
            // Half coverage decides whether a pixel belongs, so soft edges along the breaks count
            // as in or out, not as partial differences.
            const bool inBody = body.At(x, y).a > 0.5f;
            covered += inBody;
            differing += inBody != (whole.At(x, y).a > 0.5f);
        }
    }
    // Fewer than one in a hundred of the body's own pixels may differ, whether missing or extra.
    EXPECT_LT(differing, covered / 100) << differing << " of " << covered << " pixels differ";
}

TEST(TargetPieces, PivotIsTheirVisualCentreInTheirOwnQuarter) {
    // A quarter disc's centre of area lies 4r/3pi from the corner along each axis.
    const float expected = 4.0f * TargetRadius / (3.0f * Pi);
    for (int i = 0; i < TargetPieceCount; ++i) {
        const Sprite& piece = Painted("target_piece_" + std::to_string(i));
        EXPECT_NEAR(piece.pivot.x, VisualCentre(piece.canvas).x, 1e-6f);
        EXPECT_NEAR(piece.pivot.y, VisualCentre(piece.canvas).y, 1e-6f);
        const bool right = i % 2 == 1;
        const bool top = i < 2;
        const float size = static_cast<float>(TargetPieceSize);
        // Where the body's centre is in the picture, y up like the pivot.
        const float centreX = right ? TargetPieceInset : size - TargetPieceInset;
        // With y up, a top piece has the body's centre near its lower edge, so the inset is
        // measured from the bottom; in rows from the top it would be the other way round.
        const float centreY = top ? TargetPieceInset : size - TargetPieceInset;
        const float dx = piece.pivot.x * size - centreX;
        const float dy = piece.pivot.y * size - centreY;
        // The sign checks the quarter as well as the distance: a right piece must have its centre
        // of area to the right of the body's centre, a left piece to the left.
        EXPECT_NEAR(dx, right ? expected : -expected, 8.0f) << "piece " << i;
        EXPECT_NEAR(dy, top ? expected : -expected, 8.0f) << "piece " << i;
    }
}

TEST(TargetFaces, AreDistinctAndStayOnTheBody) {
    for (int i = 0; i < TargetFaceCount; ++i) {
        const Canvas& face = Picture("target_face_" + std::to_string(i));
        // Every third pixel each way, a ninth of the picture, is enough to find a feature that
        // strays outside.
        for (int y = 0; y < TargetSize; y += 3) {
            for (int x = 0; x < TargetSize; x += 3) {
                // Even the faintest pixel counts as part of the face here.
                if (face.At(x, y).a == 0.0f) continue;
                ASSERT_LT(Length(Vec2{x - 210.0f, y - 210.0f}), 183.0f) << "face " << i;
            }
        }
        // Takes each pair once and never a face with itself.
        for (int j = 0; j < i; ++j) {
            const Canvas& other = Picture("target_face_" + std::to_string(j));
            int differing = 0;
            for (int y = 0; y < TargetSize; ++y) {
                for (int x = 0; x < TargetSize; ++x) {
                    differing += (face.At(x, y).a > 0.5f) != (other.At(x, y).a > 0.5f);
                }
            }
            // Counts pixels covered in one face and not in the other, so two faces that differ
            // only in colour would fail. 4000 is a little over 2% of the picture.
            EXPECT_GT(differing, 4000) << "faces " << i << " and " << j;
        }
    }
}

// Ten knives share one layout: tip at the very top, handle at the bottom.
TEST(Knives, PointUpWithTheTipAtTheTop) {
    for (int i = 0; i < 10; ++i) {
        const Sprite& knife = Painted("knife_" + std::to_string(i));
        // Rows run downwards, so the first covered one is the tip and the last is the end of the
        // handle. An empty picture leaves both at -1, which the check on the bottom then catches.
        int top = -1;
        int bottom = -1;
        for (int y = 0; y < knife.canvas.height(); ++y) {
            for (int x = 0; x < knife.canvas.width(); ++x) {
                if (knife.canvas.At(x, y).a < 0.5f) continue;
                if (top < 0) top = y;
                bottom = y;
            }
        }
        EXPECT_LE(top, 2) << "knife " << i;
        EXPECT_GE(bottom, 190) << "knife " << i;
        EXPECT_FLOAT_EQ(knife.pivot.x, 0.5f);
        // Measured up from the bottom of a 200 pixel picture, this is 60 rows below the top, the
        // same row the brightness is read from.
        EXPECT_FLOAT_EQ(knife.pivot.y, 0.7f);
        // Across the middle of the blade some of the steel is bright.
        float brightest = 0.0f;
        for (int x = 0; x < knife.canvas.width(); ++x) {
            const Color c = knife.canvas.At(x, 60);
            // Only opaque pixels count, so the soft edges of the blade don't take part.
            if (c.a > 0.99f) brightest = std::max(brightest, Luminance(c));
        }
        EXPECT_GT(brightest, 0.8f) << "knife " << i;
    }
}

TEST(Knives, DifferAtAGlance) {
    for (int i = 0; i < 10; ++i) {
        for (int j = 0; j < i; ++j) {
            const Canvas& a = Picture("knife_" + std::to_string(i));
            const Canvas& b = Picture("knife_" + std::to_string(j));
            float difference = 0.0f;
            // One loop can serve both canvases because all the knives have the same size.
            for (int y = 0; y < a.height(); ++y) {
                for (int x = 0; x < a.width(); ++x) {
                    const Color p = a.At(x, y);
                    const Color q = b.At(x, y);
                    // Colours are weighted by alpha, so what lies under transparent pixels doesn't
                    // count. A pixel adds 4 at most, when opaque white meets nothing, so passing
                    // 600 takes more than 150 such pixels out of 9600.
                    difference += std::abs(p.r * p.a - q.r * q.a) +
                                  std::abs(p.g * p.a - q.g * q.a) +
                                  std::abs(p.b * p.a - q.b * q.a) + std::abs(p.a - q.a);
                }
            }
            EXPECT_GT(difference, 600.0f) << "knives " << i << " and " << j;
        }
    }
}

TEST(Obstacles, StandOnTheirPivot) {
    for (const std::string name : {"obstacle_stone", "obstacle_spike"}) {
        const Sprite& obstacle = Painted(name);
        EXPECT_FLOAT_EQ(obstacle.pivot.y, 0.12f);
        // Turns the pivot, measured upwards, into a row counted from the top: 90 * 0.88 = 79.2, so
        // row 79.
        const int baseRow = static_cast<int>(std::lround(90.0f * (1.0f - obstacle.pivot.y)));
        EXPECT_GT(obstacle.canvas.At(45, baseRow).a, 0.9f) << name;
        // Most of it rises above the base.
        EXPECT_GT(VisualCentre(obstacle.canvas).y, 0.25f) << name;
        EXPECT_GT(obstacle.canvas.At(45, 20).a, 0.9f) << name;
    }
}

TEST(Particles, SoftDotFadesToNothingAtTheEdge) {
    const Canvas& soft = Picture("particle_soft");
    EXPECT_GT(soft.At(16, 16).a, 0.9f);
    // Follows one row from the centre to the right edge: alpha may stay level but never rise on
    // the way out.
    for (int x = 16; x < 31; ++x) EXPECT_LE(soft.At(x + 1, 16).a, soft.At(x, 16).a) << x;
    EXPECT_EQ(soft.At(31, 16).a, 0.0f);
    EXPECT_EQ(soft.At(0, 0).a, 0.0f);
}

TEST(Particles, SparkHasFourLongPoints) {
    const Canvas& spark = Picture("particle_spark");
    // The four points lie 12 or 13 pixels from the centre. The diagonal pixel checked after them
    // is about as far out and must be nearly empty, which tells a star from a round dot.
    for (const Vec2 p : {Vec2{16, 3}, Vec2{16, 28}, Vec2{3, 16}, Vec2{28, 16}}) {
        EXPECT_GT(spark.At(static_cast<int>(p.x), static_cast<int>(p.y)).a, 0.5f);
    }
    EXPECT_LT(spark.At(7, 7).a, 0.2f);
}

TEST(Sky, IsOpaqueAndDarkEnoughForTheTargetToStandOut) {
    const Sprite& sky = Painted("background_sky");
    // At 48 pixels a unit, 540 by 960 covers 11.25 by 20 units.
    EXPECT_FLOAT_EQ(sky.pixelsPerUnit, 48.0f);
    float total = 0.0f;
    for (int y = 0; y < sky.canvas.height(); ++y) {
        for (int x = 0; x < sky.canvas.width(); ++x) {
            ASSERT_GE(sky.canvas.At(x, y).a, 0.999f) << x << "," << y;
            total += Luminance(sky.canvas.At(x, y));
        }
    }
    // The mean over the whole picture, so small bright parts are allowed.
    EXPECT_LT(total / (540.0f * 960.0f), 0.3f);
}

TEST(SpriteCatalog, PaintsTheSameEveryTime) {
    for (const SpriteRecipe& recipe : SpriteCatalog()) {
        // Five sprites stand for the rest, since each is painted here a second time.
        if (recipe.name != "target_face_1" && recipe.name != "knife_4" &&
            recipe.name != "background_sky" && recipe.name != "ui_panel" &&
            recipe.name != "ui_tap_hint") {
            continue;
        }
        // Compares a fresh painting with the cached one as bytes. Both use the recipe's own dither
        // setting, so the dithering has to repeat exactly too.
        EXPECT_EQ(PaintSprite(recipe).canvas.ToRgba8(recipe.dither),
                  Picture(recipe.name).ToRgba8(recipe.dither))
            << recipe.name;
    }
}

}  // namespace
}  // namespace assetgen
