// Lays every sprite out on one picture, tinted and placed as the game would,
// so the set can be judged by eye. A developer tool; the build does not run it.
#include <algorithm>
#include <cmath>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <nlohmann/json.hpp>
#include <string>

#include "assetgen/canvas.h"
#include "assetgen/png_file.h"

namespace {

using namespace assetgen;

// A sprite's pixels together with what the manifest says about it. The pivot is already converted
// to pixels, so Place can use it directly.
struct Loaded {
    Canvas canvas;
    Vec2 pivot;  // pixels from the top-left
    float pixelsPerUnit;
};

// Loads sprites by name on first use and keeps them for the whole run. The manifest is read once,
// in the constructor; the pictures follow one by one as Get asks for them.
class Library {
public:
    explicit Library(std::filesystem::path folder) : folder_(std::move(folder)) {
        // Uses the member, because the parameter has been moved from by now. If the file cannot be
        // opened, the parse below throws and main reports it.
        std::ifstream file(folder_ / "manifest.json");
        manifest_ = nlohmann::json::parse(file);
    }
    // The returned reference stays valid while more sprites are loaded, because a std::map does
    // not move its elements. A name that is not in the manifest throws.
    const Loaded& Get(const std::string& name) {
        auto found = loaded_.find(name);
        if (found != loaded_.end()) return found->second;
        Canvas canvas = LoadPng(folder_ / (name + ".png"));
        const auto& entry = manifest_.at(name);
        // The manifest gives the pivot as fractions of the size with y counted from the bottom,
        // while the canvas counts from the top. In a picture 100 pixels high, 0.25 becomes 75.
        const Vec2 pivot{
            entry.at("pivot")[0].get<float>() * static_cast<float>(canvas.width()),
            (1.0f - entry.at("pivot")[1].get<float>()) * static_cast<float>(canvas.height())};
        const float ppu = entry.at("pixelsPerUnit").get<float>();
        // The canvas is moved only here, after its width and height have served for the pivot.
        return loaded_.emplace(name, Loaded{std::move(canvas), pivot, ppu}).first->second;
    }

private:
    std::filesystem::path folder_;
    nlohmann::json manifest_;
    std::map<std::string, Loaded> loaded_;
};

// How the HUD places a picture: stretched per axis, tinted with alpha, and
// cut at a fraction of its width from the left as a filling bar is.
struct Placement {
    // Place divides by both parts, so neither may be 0.
    Vec2 scale{1.0f, 1.0f};
    float angle = 0.0f;
    // Multiplies the picture's colour; its alpha fades the whole picture.
    Color tint{1, 1, 1, 1};
    // Counted in the picture's own pixels before scaling and turning, so the cut turns with the
    // picture.
    float fill = 1.0f;
};

// Draws with the pivot at the position, scaled and turned, multiplied by the tint.
void Place(Canvas& dst, const Loaded& sprite, Vec2 position, const Placement& how) {
    const Canvas& src = sprite.canvas;
    // No part of a picture is farther from a pivot inside it than its diagonal, so this square
    // holds the result at any angle. A 100 by 100 picture at scale 0.5 reaches about 71 pixels.
    const float reach =
        std::max(how.scale.x, how.scale.y) *
        (Length(Vec2{static_cast<float>(src.width()), static_cast<float>(src.height())}));
    // A shrunk picture packs several of its pixels into one on the sheet: at 0.5 it is two each
    // way, so 16 samples are averaged there instead of 4 to keep fine detail from breaking up.
    const int samples = std::min(how.scale.x, how.scale.y) < 0.75f ? 4 : 2;
    const float cut = how.fill * static_cast<float>(src.width());
    // Clipped to the sheet, because PremultipliedAt and SetPremultiplied do not check their
    // indexes.
    for (int y = std::max(0, static_cast<int>(position.y - reach));
         y < std::min(dst.height(), static_cast<int>(position.y + reach)); ++y) {
        for (int x = std::max(0, static_cast<int>(position.x - reach));
             x < std::min(dst.width(), static_cast<int>(position.x + reach)); ++x) {
            Color sum{};
            for (int sy = 0; sy < samples; ++sy) {
                for (int sx = 0; sx < samples; ++sx) {
                    // Samples lie at the centres of equal cells: with two per side, at 0.25 and
                    // 0.75 of the pixel.
                    const Vec2 p{static_cast<float>(x) + (static_cast<float>(sx) + 0.5f) / samples,
                                 static_cast<float>(y) + (static_cast<float>(sy) + 0.5f) / samples};
                    // Works backwards from the sheet to the picture: undo the turn, then the
                    // scale, then shift from the pivot to the top-left corner. The order matters
                    // when the two scales differ.
                    const Vec2 turned = Rotated(p - position, -how.angle);
                    const Vec2 local =
                        Vec2{turned.x / how.scale.x, turned.y / how.scale.y} + sprite.pivot;
                    // With fill 0.3 a picture 200 pixels wide stops at 60. Skipped samples still
                    // count in the average below, so the cut gets a soft edge.
                    if (local.x >= cut) continue;
                    const Color c = src.Sample(local);
                    sum = {sum.r + c.r, sum.g + c.g, sum.b + c.b, sum.a + c.a};
                }
            }
            // Dividing by the tint's alpha here multiplies the average by it later. With 4 samples
            // and alpha 0.6, n is about 6.67, so a full sum of 4 comes out as 0.6.
            const float n = static_cast<float>(samples * samples) / how.tint.a;
            // The samples are premultiplied, so the colour channels have to be scaled by the
            // tint's alpha just as alpha is.
            const Color premul{sum.r / n * how.tint.r, sum.g / n * how.tint.g,
                               sum.b / n * how.tint.b, sum.a / n};
            if (premul.a <= 0.0f) continue;
            const Color& d = dst.PremultipliedAt(x, y);
            // The usual "over" blend for premultiplied colour. The new value is worked out
            // completely before the pixel that d refers to is overwritten.
            dst.SetPremultiplied(
                x, y,
                {premul.r + d.r * (1 - premul.a), premul.g + d.g * (1 - premul.a),
                 premul.b + d.b * (1 - premul.a), premul.a + d.a * (1 - premul.a)});
        }
    }
}

void Place(Canvas& dst, const Loaded& sprite, Vec2 position, float scale, float angle = 0.0f,
           Color tint = {1, 1, 1, 1}) {
    // The common case of one scale for both axes; fill keeps its default, so nothing is cut off.
    Place(dst, sprite, position, {.scale = {scale, scale}, .angle = angle, .tint = tint});
}

// The two colours of one target: body goes over the target and its broken pieces, face over the
// face on it.
struct Tint {
    Color body;
    Color face;
};
// The loop over the faces in main wraps its index at ten, so the table needs at least that many
// entries.
const Tint Tints[] = {{Rgb(0xE8574F), Rgb(0xFFE9A8)}, {Rgb(0x4FB3E8), Rgb(0xFFFFFF)},
                      {Rgb(0x7ED957), Rgb(0xFFF4D6)}, {Rgb(0xF2A93B), Rgb(0xFFF0C9)},
                      {Rgb(0xA46BE8), Rgb(0xF4E6FF)}, {Rgb(0x38C9A8), Rgb(0xE9FFF8)},
                      {Rgb(0xF06BA8), Rgb(0xFFE3F0)}, {Rgb(0xF4D03F), Rgb(0xFFFFFF)},
                      {Rgb(0x5C7CFA), Rgb(0xE6ECFF)}, {Rgb(0x8D6E63), Rgb(0xFFE0B2)}};

// Angle that turns the picture's up towards the direction.
float UpTowards(Vec2 d) { return std::atan2(d.x, -d.y); }

// Paints one play screen, 540 by 960, with its top-left corner at origin. Drawing order is depth
// order: the sky, the things on the rim, the body and face over their bases, then the loose
// effects.
void MockScreen(Canvas& sheet, Library& lib, Vec2 origin, int face, const Tint& tint) {
    Place(sheet, lib.Get("background_sky"), origin + Vec2{270, 480}, 1.0f);
    const float unit = 48.0f;
    // Turns a sprite's pixels into the mock's: 100 pixels of a picture take up 48 on the sheet.
    const float s = unit / 100.0f;
    // 3.5 units are 168 pixels, which puts the target's centre 312 below the top of the screen.
    const Vec2 centre = origin + Vec2{270, 480 - 3.5f * unit};
    // Added to the rim things and to the body and face alike, so that everything turns as one.
    const float spin = Radians(20.0f);
    // Rim things first: the body covers their base.
    const struct {
        const char* name;
        float angle;
    } onRim[] = {{"obstacle_spike", -60},
                 {"bonus_life", 200},
                 {"obstacle_stone", 130},
                 {"bonus_knife", 20},
                 {"bonus_double", 270}};
    for (const auto& item : onRim) {
        const Vec2 d = FromAngle(Radians(item.angle) + spin);
        const Loaded& sprite = lib.Get(item.name);
        // Searching backwards from position 0 can match only at the start, so this tests for the
        // prefix.
        const bool isBonus = std::string(item.name).rfind("bonus", 0) == 0;
        // Bonuses sit 2.35 units out, about 113 pixels, and obstacles 1.9 units, about 91. Their
        // up side points away from the centre.
        Place(sheet, sprite, centre + d * ((isBonus ? 2.35f : 1.9f) * unit), s, UpTowards(d));
    }
    const int stuck[] = {3, 6, 1, 8};
    const float stuckAngles[] = {80, 170, 320, 235};
    for (int i = 0; i < 4; ++i) {
        const Vec2 d = FromAngle(Radians(stuckAngles[i]) + spin);
        // The direction is negated, so the knives point inwards, to the centre.
        Place(sheet, lib.Get("knife_" + std::to_string(stuck[i])), centre + d * (2.4f * unit), s,
              UpTowards(-d));
    }
    // Drawn after the knives too, so the body hides their tips and they look stuck in it.
    Place(sheet, lib.Get("target_body"), centre, s, spin, tint.body);
    Place(sheet, lib.Get("target_face_" + std::to_string(face)), centre, s, spin, tint.face);
    Place(sheet, lib.Get("knife_0"), origin + Vec2{270, 480 + 7.0f * unit}, s);
    // A burst the game might show.
    for (int i = 0; i < 5; ++i) {
        const Vec2 at = origin + Vec2{120.0f + 14.0f * static_cast<float>(i), 700.0f};
        Place(sheet, lib.Get(i % 2 ? "particle_spark" : "particle_soft"), at, 0.6f);
    }
    // The broken body flying apart.
    for (int i = 0; i < 4; ++i) {
        // Pieces 0 to 3 are upper left, upper right, lower left and lower right; this pushes each
        // one out towards its own corner.
        const Vec2 spread{i % 2 ? 40.0f : -40.0f, i < 2 ? -40.0f : 40.0f};
        const Vec2 quarter{i % 2 ? 1.02f : -1.02f, i < 2 ? -1.02f : 1.02f};
        // The joined position is 24 pixels from the middle, 24.5 with the small gap, and the
        // spread adds 20 more. Each piece also has a slightly different turn, from -0.2 to 0.1
        // radians.
        Place(sheet, lib.Get("target_piece_" + std::to_string(i)),
              origin + Vec2{400, 760} + quarter * (0.5f * 0.48f * 100.0f) + spread * 0.5f, s * 0.5f,
              0.1f * static_cast<float>(i - 2), tint.body);
    }
}

// The play screen with its HUD over it, laid out on a 1080-wide screen shown at half size.
void MockHud(Canvas& sheet, Library& lib, Vec2 origin, int livesLeft, float health) {
    // The play screen has to come first, since it paints the whole area and would cover the HUD.
    MockScreen(sheet, lib, origin, 2, Tints[2]);
    const float s = 0.5f;
    for (int i = 0; i < 3; ++i) {
        // With livesLeft at 2 the row shows full, full, empty.
        Place(sheet, lib.Get(i < livesLeft ? "ui_heart_full" : "ui_heart_empty"),
              origin + Vec2{44.0f + 53.0f * static_cast<float>(i), 918.0f}, s);
    }
    Place(sheet, lib.Get("ui_pause"), origin + Vec2{495, 45}, s);
    const Vec2 bar = origin + Vec2{270, 116};
    Place(sheet, lib.Get("ui_bar_frame"), bar, s);
    // Placed at the same point as the frame and drawn over it. Health cuts the fill from the right
    // while its left end stays put.
    Place(sheet, lib.Get("ui_bar_fill"), bar, {.scale = {s, s}, .fill = health});
    Place(sheet, lib.Get("ui_knife_icon"), origin + Vec2{425, 905}, s);
    Place(sheet, lib.Get("ui_banner"), origin + Vec2{270, 270},
          {.scale = {s, s}, .tint = Rgb(0xFFC23D)});
    Place(sheet, lib.Get("ui_tap_hint"), origin + Vec2{270, 720}, s);
}

// A popup over the dimmed play screen.
void MockPopup(Canvas& sheet, Library& lib, Vec2 origin) {
    MockScreen(sheet, lib, origin, 0, Tints[0]);
    const float s = 0.5f;
    const Loaded& shield = lib.Get("ui_shield");
    // Each axis is scaled by itself, so the shield covers exactly 540 by 960 whatever its own
    // size. It goes over the game but under the panel, so only the game is dimmed.
    Place(sheet, shield, origin + Vec2{270, 480},
          {.scale = {540.0f / static_cast<float>(shield.canvas.width()),
                     960.0f / static_cast<float>(shield.canvas.height())},
           .tint = Color{0.02f, 0.02f, 0.08f, 0.6f}});
    // Everything in the popup is placed from this point, so moving it moves the popup as a whole.
    const Vec2 c = origin + Vec2{270, 470};
    Place(sheet, lib.Get("ui_panel"), c, s);
    Place(sheet, lib.Get("ui_close"), c + Vec2{200, -222}, s);
    Place(sheet, lib.Get("ui_button"), c + Vec2{0, 70}, s);
    Place(sheet, lib.Get("ui_button_secondary"), c + Vec2{0, 160}, s);
    for (int i = 0; i < 3; ++i) {
        Place(sheet, lib.Get(i < 2 ? "ui_heart_full" : "ui_heart_empty"),
              c + Vec2{-60.0f + 60.0f * static_cast<float>(i), -90.0f}, 0.6f);
    }
}

// Squares of 12 pixels. The colours are written without blending, so they must be opaque, where
// straight and premultiplied are the same, and the area must lie inside the sheet.
void Checker(Canvas& sheet, float x0, float y0, float x1, float y1, Color a, Color b) {
    for (int y = static_cast<int>(y0); y < static_cast<int>(y1); ++y) {
        for (int x = static_cast<int>(x0); x < static_cast<int>(x1); ++x) {
            const Color c = ((x / 12 + y / 12) % 2) ? a : b;
            sheet.SetPremultiplied(x, y, c);
        }
    }
}

}  // namespace

// Takes the sprite folder and the output path. Returns 2 for a wrong number of arguments, 1 when
// loading, painting or saving throws, and 0 otherwise.
int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: tessaro_contact_sheet SPRITES_DIR OUT.png\n";
        return 2;
    }
    try {
        Library lib(argv[1]);
        Canvas sheet(2300, 3000);
        // An opaque backdrop over the whole sheet: the box is given by its centre and half its
        // size.
        sheet.Fill(RoundedBox({1150, 1500}, {1150, 1500}, 0), Rgb(0x3A3F4B));
        // The screens are 540 by 960, placed every 560 across and 1000 down, which leaves narrow
        // gaps between them.
        MockScreen(sheet, lib, {0, 0}, 0, Tints[0]);
        MockScreen(sheet, lib, {560, 0}, 3, Tints[4]);
        MockScreen(sheet, lib, {0, 1000}, 1, Tints[1]);
        MockScreen(sheet, lib, {560, 1000}, 4, Tints[7]);
        // Every face on every few colours, half size and quarter size.
        for (int f = 0; f < 5; ++f) {
            for (int t = 0; t < 2; ++t) {
                // Each face gets two neighbouring colours of its own: face 3 takes entries 6 and
                // 7.
                const Tint& tint = Tints[(f * 2 + t) % 10];
                const Vec2 at{1230.0f + 215.0f * static_cast<float>(f),
                              110.0f + 215.0f * static_cast<float>(t)};
                Place(sheet, lib.Get("target_body"), at, 0.5f, 0.0f, tint.body);
                Place(sheet, lib.Get("target_face_" + std::to_string(f)), at, 0.5f, 0.0f,
                      tint.face);
                const Vec2 small{1180.0f + 215.0f * static_cast<float>(f) + 58.0f * t, 500.0f};
                Place(sheet, lib.Get("target_body"), small, 0.25f, 0.0f, tint.body);
                Place(sheet, lib.Get("target_face_" + std::to_string(f)), small, 0.25f, 0.0f,
                      tint.face);
            }
        }
        // Raw pictures on a checker, to see their alpha.
        Checker(sheet, 1130, 570, 2290, 1990, Rgb(0x9AA0AA), Rgb(0xB4B9C2));
        Place(sheet, lib.Get("target_body"), {1240, 680}, 0.5f);
        for (int f = 0; f < 5; ++f) {
            Place(sheet, lib.Get("target_face_" + std::to_string(f)),
                  {1460.0f + 200.0f * static_cast<float>(f), 680}, 0.45f);
        }
        for (int i = 0; i < 4; ++i) {
            const Loaded& piece = lib.Get("target_piece_" + std::to_string(i));
            // Place puts the pivot at the given point, so adding the pivot lines the pictures up
            // by their top-left corners instead.
            Place(sheet, piece, Vec2{1150.0f + 230.0f * static_cast<float>(i), 800} + piece.pivot,
                  1.0f, 0.0f, Tints[i * 2].body);
        }
        for (int k = 0; k < 10; ++k) {
            const Loaded& knife = lib.Get("knife_" + std::to_string(k));
            Place(sheet, knife, Vec2{1160.0f + 112.0f * static_cast<float>(k), 1060} + knife.pivot,
                  2.0f / 2.0f * 1.0f);
            // The pivot is in unscaled pixels, so it has to be doubled along with the picture to
            // keep the corner in place.
            Place(sheet, knife,
                  Vec2{1160.0f + 112.0f * static_cast<float>(k), 1290} + knife.pivot * 2.0f, 2.0f);
        }
        const char* small[] = {"obstacle_stone", "obstacle_spike", "bonus_life",
                               "bonus_knife",    "bonus_double",   "bonus_piece",
                               "particle_soft",  "particle_spark"};
        // The count is written by hand and has to match the list above.
        for (int i = 0; i < 8; ++i) {
            const Loaded& item = lib.Get(small[i]);
            Place(sheet, item, Vec2{1150.0f + 140.0f * static_cast<float>(i), 1720} + item.pivot,
                  1.0f);
            // The same pictures again at one and a half times their size, with the pivot scaled to
            // match.
            Place(sheet, item,
                  Vec2{1150.0f + 140.0f * static_cast<float>(i), 1800} + item.pivot * 1.5f, 1.5f);
        }
        // The third row starts at 2020, so its screens end at 2980, just inside the 3000 pixel
        // sheet.
        MockHud(sheet, lib, {0, 2020}, 2, 0.62f);
        MockPopup(sheet, lib, {560, 2020});
        // The HUD pictures raw on a checker, at half size as on the screen and some at full size.
        Checker(sheet, 1130, 2020, 2290, 2990, Rgb(0x9AA0AA), Rgb(0xB4B9C2));
        const char* hud[] = {"ui_heart_full", "ui_heart_empty", "ui_knife_icon", "ui_pause",
                             "ui_close",      "ui_tap_hint",    "ui_shield"};
        for (int i = 0; i < 7; ++i) {
            const Loaded& item = lib.Get(hud[i]);
            // Here the pivot itself goes on the grid point, so both sizes line up on it.
            Place(sheet, item, Vec2{1200.0f + 150.0f * static_cast<float>(i), 2110}, 1.0f);
            Place(sheet, item, Vec2{1200.0f + 150.0f * static_cast<float>(i), 2230}, 0.5f);
        }
        Place(sheet, lib.Get("ui_button"), {1420, 2330}, 0.75f);
        Place(sheet, lib.Get("ui_button_secondary"), {1420, 2450}, 0.75f);
        Place(sheet, lib.Get("ui_bar_frame"), {1420, 2540}, 0.75f);
        // The same place and scale as the frame, so this shows how a bar filled to 0.3 sits in it;
        // the whole fill follows by itself below.
        Place(sheet, lib.Get("ui_bar_fill"), {1420, 2540}, {.scale = {0.75f, 0.75f}, .fill = 0.3f});
        Place(sheet, lib.Get("ui_bar_fill"), {1420, 2600}, 0.75f);
        Place(sheet, lib.Get("ui_banner"), {1710, 2700}, 1.0f);
        Place(sheet, lib.Get("ui_banner"), {1710, 2880},
              {.scale = {1.0f, 1.0f}, .tint = Rgb(0x5CC8FF)});
        Place(sheet, lib.Get("ui_panel"), {2060, 2480}, 0.4f);
        // Saved only once everything is painted, so an error before this point writes no picture.
        SavePng(sheet, argv[2]);
    } catch (const std::exception& error) {
        std::cerr << "tessaro_contact_sheet: " << error.what() << "\n";
        return 1;
    }
    return 0;
}
