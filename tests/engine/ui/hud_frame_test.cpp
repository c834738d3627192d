/*
 * Draws a whole HUD through the headless backend, saves it as a PNG and checks the file read back
 * from disk. The first test probes flat areas for their blended colours, then compares two labels
 * pixel by pixel with glyphs that SDL_ttf renders on its own. The second test changes two labels
 * of different sizes in turns before making the same comparison. GlyphDifference does that work,
 * taking positions from the label's layout and coverage from SDL_ttf. It needs the label's size in
 * pixels and the colour behind it, which the tests pass in.
 */
#include <gtest/gtest.h>

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/render/texture.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/grid_layout.h"
#include "engine/ui/image.h"
#include "engine/ui/rich_text.h"
#include "engine/ui/text.h"
#include "ui_fixture.h"

using namespace engine;
using namespace ui_testing;

namespace {

// A screen as the game shows one: a bar with the score and the stage, a row
// of lives, a timer, a message and a button, saved as the headless backend
// saves frames. TESSARO_UI_FRAME_DIR, when set, keeps a copy to look at.
class UIHudFrameTest : public UITest {
protected:
    // The screen has half as many pixels as the canvas has units, so a font size of 64 shows at 32
    // pixels.
    void SetUp() override { UseScreen(540, 960); }

    Text& AddLabel(const std::string& content, Vector2 at, Vector2 size, int fontSize,
                   Transform* parent = nullptr) {
        auto& text = AddRect("label", at, size, parent).sceneObject().AddComponent<Text>();
        text.SetText(content);
        text.SetFontSize(fontSize);
        return text;
    }

    // The largest difference, in colour levels, between the frame and
    // SDL_ttf's own rendering of each visible character of the label, in
    // the label's colour over `background` where the layout put it, over
    // the glyphs' ink.
    static int GlyphDifference(const Texture& frame, const Text& text, int pixelSize,
                               std::uint32_t background) {
        const Color colour = text.GetColor();
        const std::uint32_t ink = (static_cast<std::uint32_t>(std::lround(colour.r * 255)) << 24) |
                                  (static_cast<std::uint32_t>(std::lround(colour.g * 255)) << 16) |
                                  (static_cast<std::uint32_t>(std::lround(colour.b * 255)) << 8);
        TTF_Init();
        const auto fontPath = DataDir() / "resources" / "Fonts" /
                              (text.Bold() ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf");
        TTF_Font* font = TTF_OpenFont(fontPath.c_str(), pixelSize);
        EXPECT_NE(font, nullptr) << fontPath;
        int worst = font ? 0 : 255;
        const TextLayout& layout = text.Layout();
        const std::u32string codes = Decode(text.GetText());
        for (std::size_t i = 0; font && i < codes.size(); ++i) {
            // Each character has four vertices, the first and third being opposite corners. When
            // these coincide there is nothing to draw, as for a space.
            const UIVertex& topLeft = layout.vertices[4 * i];
            if (topLeft.position == layout.vertices[4 * i + 2].position) continue;
            const Vector3 screen = Camera::Main()->WorldToScreenPoint(
                text.transform().TransformPoint({topLeft.position.x, topLeft.position.y}));
            // The row below is flipped before it is rounded: at height 960, y 100.5 gives 860,
            // while rounding first would give 859, a row off.
            const int left = static_cast<int>(std::lround(screen.x));
            // Rounded as the painter rounds: in the renderer's rows, y down.
            const int top =
                static_cast<int>(std::lround(static_cast<float>(frame.Height()) - screen.y));
            SDL_Surface* glyph = TTF_RenderGlyph32_Blended(font, codes[i], {255, 255, 255, 255});
            SDL_Surface* argb = SDL_ConvertSurfaceFormat(glyph, SDL_PIXELFORMAT_ARGB8888, 0);
            // Reads the coverage from the top byte of an ARGB pixel. Rows are stepped by the pitch
            // in bytes, as SDL may pad them past the width.
            const auto alpha = [&](int x, int y) {
                const auto* row = static_cast<const std::uint8_t*>(argb->pixels) + y * argb->pitch;
                return static_cast<int>(reinterpret_cast<const std::uint32_t*>(row)[x] >> 24);
            };
            // Finds the first inked column and row, since the layout's quad starts at the ink and
            // not at the glyph's box. With no ink both stay at the surface's size, and the
            // comparison below does not run.
            int x0 = argb->w, y0 = argb->h;
            for (int y = 0; y < argb->h; ++y) {
                for (int x = 0; x < argb->w; ++x) {
                    if (alpha(x, y) > 0) x0 = std::min(x0, x), y0 = std::min(y0, y);
                }
            }
            // Only its ink: kerned neighbours may reach into its box.
            for (int y = y0; y < argb->h; ++y) {
                for (int x = x0; x < argb->w; ++x) {
                    if (alpha(x, y) == 0) continue;
                    const std::uint32_t seen = frame.PixelAt(left + x - x0, top + y - y0);
                    for (const int shift : {24, 16, 8}) {
                        const int back = static_cast<int>((background >> shift) & 0xff);
                        const int fore = static_cast<int>((ink >> shift) & 0xff);
                        // A linear blend in whole numbers: from 32 to 255 at coverage 128 gives 32
                        // + 223 × 128 / 255 = 143.
                        const int expected = back + (fore - back) * alpha(x, y) / 255;
                        const int got = static_cast<int>((seen >> shift) & 0xff);
                        worst = std::max(worst, std::abs(got - expected));
                    }
                }
            }
            SDL_FreeSurface(argb);
            SDL_FreeSurface(glyph);
        }
        // SDL_ttf needs its fonts closed before it quits. It counts its initialisations, so
        // TTF_Quit undoes just the TTF_Init above.
        if (font) TTF_CloseFont(font);
        TTF_Quit();
        return worst;
    }

    // Makes one character of each byte, which is right for ASCII alone.
    static std::u32string Decode(const std::string& ascii) {
        return std::u32string(ascii.begin(), ascii.end());
    }
};

TEST_F(UIHudFrameTest, ASavedFrameShowsTheHudWithSharpText) {
    MainCamera().SetBackgroundColor({0x20 / 255.0f, 0x28 / 255.0f, 0x30 / 255.0f, 1});

    // Between anchors at both sides, a width of 0 means as wide as the canvas. With the pivot at
    // its top the bar hangs from the upper edge, over y 780 .. 960.
    RectTransform& bar = AddImage("bar", {0, 0}, {0, 180}, {0, 0, 0, 0.6f}).rectTransform();
    bar.SetAnchorMin({0, 1});
    bar.SetAnchorMax({1, 1});
    bar.SetPivot({0.5f, 1});
    bar.SetAnchoredPosition({0, 0});

    Text& score = AddLabel("Score 1280", {0, 0}, {520, 100}, 64, &bar.transform());
    score.SetBold(true);
    RectTransform& scoreRect = score.rectTransform();
    scoreRect.SetAnchorMin({0, 0.5f});
    scoreRect.SetAnchorMax({0, 0.5f});
    scoreRect.SetPivot({0, 0.5f});
    scoreRect.SetAnchoredPosition({40, 0});
    score.SetAlignment(TextAnchor::MiddleLeft);

    auto& stage = AddRect("stage", {0, 0}, {400, 100}, &bar.transform())
                      .sceneObject()
                      .AddComponent<RichText>();
    stage.SetText("Stage <color=#ffcc00><b>3</b></color>");
    stage.SetFontSize(56);
    stage.SetAlignment(TextAnchor::MiddleRight);
    stage.rectTransform().SetAnchorMin({1, 0.5f});
    stage.rectTransform().SetAnchorMax({1, 0.5f});
    stage.rectTransform().SetPivot({1, 0.5f});
    stage.rectTransform().SetAnchoredPosition({-40, 0});

    RectTransform& lives = AddRect("lives", {0, 620}, {600, 90});
    auto& row = lives.sceneObject().AddComponent<GridLayout>();
    row.SetCellSize({80, 80});
    row.SetSpacing({20, 0});
    row.SetChildAlignment(TextAnchor::MiddleCenter);
    // The layout replaces the 1 × 1 size. Five cells and four gaps take 480 units, so the first
    // life is centred at x -200 and the last at 200, where the probes look.
    for (int i = 0; i < 5; ++i) {
        Image& life = AddImage("life", {0, 0}, {1, 1}, {0.9f, 0.2f, 0.25f, 1}, &lives.transform());
        if (i >= 3) life.SetColor({0.35f, 0.35f, 0.4f, 1});
    }

    Image& timer = AddImage("timer", {0, 250}, {260, 260}, {0.2f, 0.8f, 0.4f, 1});
    timer.SetType(ImageType::Filled);
    timer.SetFillAmount(0.65f);
    Text& seconds = AddLabel("12", {0, 0}, {200, 120}, 80, &timer.transform());
    seconds.SetAlignment(TextAnchor::MiddleCenter);
    seconds.SetBold(true);

    RectTransform& panel = AddRect("panel", {0, -250}, {860, 300});
    panel.sceneObject().AddComponent<CanvasGroup>().SetAlpha(0.9f);
    AddImage("panel back", {0, 0}, {860, 300}, {1, 1, 1, 0.12f}, &panel.transform());
    Text& message = AddLabel("Throw every knife into the log, and never hit a knife already in it.",
                             {0, 0}, {800, 260}, 44, &panel.transform());
    message.SetAlignment(TextAnchor::MiddleCenter);

    Image& play = AddImage("play", {0, -650}, {420, 140}, {0.95f, 0.55f, 0.1f, 1});
    play.sceneObject().AddComponent<Button>();
    Text& label = AddLabel("PLAY", {0, 0}, {400, 120}, 64, &play.transform());
    label.SetAlignment(TextAnchor::MiddleCenter);
    label.SetBold(true);
    label.SetColor({0.1f, 0.1f, 0.12f, 1});

    Frames(1);
    const std::filesystem::path png = Folder() / "hud.png";
    ASSERT_TRUE(Backend().SaveFrame(png));
    if (const char* keep = std::getenv("TESSARO_UI_FRAME_DIR")) {
        // Without the overwrite option, a copy kept by an earlier run would make this one fail.
        std::filesystem::copy_file(png, std::filesystem::path(keep) / "hud.png",
                                   std::filesystem::copy_options::overwrite_existing);
    }
    const auto frame = Texture::FromFile(png);
    ASSERT_EQ(frame->Width(), 540);
    ASSERT_EQ(frame->Height(), 960);

    // What the eye finds, where it should be.
    const auto at = [&](Vector2 canvas) {
        // The screen counts y from the bottom and PixelAt counts rows from the top, hence 959
        // minus y. Alpha is forced to 0xff so that it plays no part.
        const Vector2 screen = ScreenOf(canvas);
        return frame->PixelAt(static_cast<int>(screen.x), 959 - static_cast<int>(screen.y)) | 0xff;
    };
    const auto near = [](std::uint32_t a, std::uint32_t b) {
        for (const int shift : {24, 16, 8}) {
            if (std::abs(static_cast<int>((a >> shift) & 0xff) -
                         static_cast<int>((b >> shift) & 0xff)) > 2)
                return false;
        }
        return true;
    };
    // Under the bar 0.4 of the background is left: 32, 40 and 48 become 13, 16 and 19. The
    // measured colour then serves as the score's background, so rounding in the bar does not count
    // against the glyphs.
    const std::uint32_t barColour = at({0, 940});
    EXPECT_TRUE(near(barColour, 0x0d1013ff))
        << Hex(barColour) << ": black at 0.6 over the background";
    EXPECT_TRUE(near(at({-200, 620}), 0xe6333fff)) << "the first life";
    EXPECT_TRUE(near(at({200, 620}), 0x595966ff)) << "the last life, lost";
    EXPECT_TRUE(near(at({-100, 200}), 0x33cc66ff)) << "the timer, filled";
    EXPECT_TRUE(near(at({100, 200}), 0x202830ff)) << "the timer, run out";
    EXPECT_TRUE(near(at({-190, -700}), 0xf28c1aff)) << "the button";
    EXPECT_GT(message.Layout().lines.size(), 1u) << "the message wraps";

    // Glyphs made at the size they show, on whole pixels: the font's own pixels.
    EXPECT_LE(GlyphDifference(*frame, score, 32, barColour), 3);
    EXPECT_LE(GlyphDifference(*frame, label, 32, 0xf28c1aff), 3);
}

// The sizes of one font share its open file: glyphs first asked for at one
// size after another size was drawn still come out as the font's own.
TEST_F(UIHudFrameTest, OneFontAtTwoSizesDrawsEachAsItsOwn) {
    MainCamera().SetBackgroundColor({0x20 / 255.0f, 0x28 / 255.0f, 0x30 / 255.0f, 1});
    Text& small = AddLabel("Small 12", {0, 200}, {520, 100}, 40);
    Text& large = AddLabel("Large 34", {0, -200}, {520, 200}, 96);
    Frames(1);
    // The frames in between make each size draw before the other needs new letters: W, v and y for
    // the small label, Q, u and y for the large one, then Z and o for the small one again.
    small.SetText("Small 12 Wavy");
    large.SetText("Large 34 Quay");
    Frames(1);
    small.SetText("Small 12 Wavy Zoo");
    Frames(1);
    const std::filesystem::path png = Folder() / "sizes.png";
    ASSERT_TRUE(Backend().SaveFrame(png));
    const auto frame = Texture::FromFile(png);
    EXPECT_LE(GlyphDifference(*frame, small, 20, 0x202830ff), 3);
    EXPECT_LE(GlyphDifference(*frame, large, 48, 0x202830ff), 3);
}

}  // namespace
