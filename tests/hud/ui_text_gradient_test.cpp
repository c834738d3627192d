/*
 * Checks a two-colour gradient laid over UI text, from the vertex colours it produces to the
 * pixels on the screen, and separately the geometry helper for rotated gradients. AddLabel makes a
 * text and AddGradient attaches red as the first colour and blue as the second; the tests then
 * read the text's drawn vertices, four to a character. Their corner order is top-left, top-right,
 * bottom-right, bottom-left, and the indices used in the checks depend on it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/scene_object.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_fixture.h"
#include "hud/ui_gradient_utils.h"
#include "hud/ui_text_gradient.h"

namespace tessaro {
namespace {

using namespace ui_testing;

constexpr engine::Color RedColour{1, 0, 0, 1};
constexpr engine::Color BlueColour{0, 0, 1, 1};

void ExpectColour(engine::Color seen, engine::Color expected, const std::string& where) {
    EXPECT_NEAR(seen.r, expected.r, 1e-4f) << where;
    EXPECT_NEAR(seen.g, expected.g, 1e-4f) << where;
    EXPECT_NEAR(seen.b, expected.b, 1e-4f) << where;
    EXPECT_NEAR(seen.a, expected.a, 1e-4f) << where;
}

// At 1080 × 1920 a canvas unit is a screen pixel.
class UITextGradientTest : public UITest {
protected:
    void SetUp() override { UseScreen(1080, 1920); }

    engine::Text& AddLabel(const std::string& content, int fontSize = 40) {
        auto& text =
            AddRect("Label", {0, 0}, {900, 400}).sceneObject().AddComponent<engine::Text>();
        text.SetFontSize(fontSize);
        text.SetText(content);
        return text;
    }
    static UITextGradient& AddGradient(engine::Text& text, float angle) {
        auto& gradient = text.sceneObject().AddComponent<UITextGradient>();
        gradient.m_color1 = RedColour;
        gradient.m_color2 = BlueColour;
        gradient.m_angle = angle;
        // The colours and the angle are set after the component is attached, so the text is marked
        // last and rebuilds with the final values.
        text.MarkDirty();
        return gradient;
    }
};

TEST_F(UITextGradientTest, EveryCharacterTakesTheWholeGradientAtItsAngle) {
    const struct {
        // At 0 degrees the first colour is on top, and 90 puts it on the right; at 45 the
        // top-right corner gets it whole, the bottom-left none, and the other two half of each.
        float angle;
        // How far towards m_color1 each corner goes: top-left, top-right,
        // bottom-right, bottom-left.
        float t[4];
    } cases[] = {
        {0, {1, 1, 0, 0}},   {90, {0, 1, 1, 0}},       {180, {0, 0, 1, 1}},
        {-90, {1, 0, 0, 1}}, {45, {0.5f, 1, 0.5f, 0}},
    };
    for (const auto& c : cases) {
        engine::Text& text = AddLabel("Ab c");
        AddGradient(text, c.angle);
        const std::vector<engine::UIVertex>& drawn = text.DrawnVertices();
        // Four characters of four vertices: the space has a quad too.
        ASSERT_EQ(drawn.size(), 16u);
        for (std::size_t i = 0; i < drawn.size(); ++i) {
            const engine::Color expected = engine::Color::Lerp(BlueColour, RedColour, c.t[i % 4]);
            ExpectColour(drawn[i].color, expected,
                         "angle " + std::to_string(c.angle) + ", vertex " + std::to_string(i));
        }
        engine::Destroy(text.sceneObject());
        Frames(1);
    }
}

TEST_F(UITextGradientTest, ItMultipliesTheTextsOwnColourAndGoesWhenDisabled) {
    engine::Text& text = AddLabel("A");
    text.SetColor({0.5f, 0.5f, 0.5f, 0.8f});
    UITextGradient& gradient = AddGradient(text, 0);
    // Red times the grey is (0.5, 0, 0), and the alpha is 1 times 0.8; vertex 3, at the bottom
    // left, gets blue in the same way.
    ExpectColour(text.DrawnVertices()[0].color, {0.5f, 0, 0, 0.8f}, "top");
    ExpectColour(text.DrawnVertices()[3].color, {0, 0, 0.5f, 0.8f}, "bottom");
    gradient.SetEnabled(false);
    ExpectColour(text.DrawnVertices()[0].color, {0.5f, 0.5f, 0.5f, 0.8f}, "disabled");
}

TEST_F(UITextGradientTest, RedOnTopBlueBelowInEveryLetterOnTheScreen) {
    engine::Text& text = AddLabel("II", 240);
    text.SetColor(engine::Color::White());
    AddGradient(text, 0);
    Render();
    const std::vector<engine::UIVertex>& drawn = text.DrawnVertices();
    for (int letter = 0; letter < 2; ++letter) {
        // Letter 1 starts at vertex 4, so its corners are vertices 4 and 6.
        const engine::Vector2 topLeft = drawn[static_cast<std::size_t>(letter * 4)].position;
        const engine::Vector2 bottomRight =
            drawn[static_cast<std::size_t>(letter * 4 + 2)].position;
        const float x = (topLeft.x + bottomRight.x) / 2;
        // The ink of the letter's middle column, top to bottom.
        std::vector<std::uint32_t> ink;
        // Canvas y grows upwards, so walking down the screen means counting y down, one pixel a
        // step.
        for (float y = topLeft.y; y >= bottomRight.y; y -= 1.0f) {
            // Red is in the highest byte, then green, then blue; the mask leaves out the lowest
            // byte, so any pixel with colour counts as ink.
            const std::uint32_t seen = PixelAtCanvas({x, y});
            if ((seen & 0xffffff00) != 0) ink.push_back(seen);
        }
        ASSERT_GT(ink.size(), 50u) << "letter " << letter;
        const auto red = [](std::uint32_t c) { return static_cast<int>(c >> 24); };
        const auto blue = [](std::uint32_t c) { return static_cast<int>((c >> 8) & 0xff); };
        EXPECT_GT(red(ink.front()), 200) << Hex(ink.front());
        EXPECT_LT(blue(ink.front()), 55) << Hex(ink.front());
        EXPECT_GT(blue(ink.back()), 200) << Hex(ink.back());
        EXPECT_LT(red(ink.back()), 55) << Hex(ink.back());
        EXPECT_EQ((ink[ink.size() / 2] >> 16) & 0xff, 0u) << "no green anywhere";
    }
}

TEST(UIGradientUtilsTest, TheMatrixOfTheUnitSquareAtAnAngle) {
    const engine::Vector2 right = UIGradientUtils::RotationDir(0);
    EXPECT_NEAR(right.x, 1, 1e-6f);
    EXPECT_NEAR(right.y, 0, 1e-6f);
    const engine::Vector2 up = UIGradientUtils::RotationDir(90);
    EXPECT_NEAR(up.x, 0, 1e-6f);
    EXPECT_NEAR(up.y, 1, 1e-6f);

    const UIGradientUtils::Matrix2x3 m =
        UIGradientUtils::LocalPositionMatrix({0, 0, 1, 1}, UIGradientUtils::RotationDir(30));
    // For 30 degrees c is about 0.866 and s is 0.5, which makes m02 about 0.317 and m12 about
    // -0.183.
    const float c = std::cos(30 * 3.14159265f / 180), s = std::sin(30 * 3.14159265f / 180);
    EXPECT_NEAR(m.m00, c, 1e-6f);
    EXPECT_NEAR(m.m01, s, 1e-6f);
    EXPECT_NEAR(m.m02, -(0.5f * c - 0.5f * s - 0.5f), 1e-6f);
    EXPECT_NEAR(m.m10, s, 1e-6f);
    EXPECT_NEAR(m.m11, c, 1e-6f);
    EXPECT_NEAR(m.m12, -(0.5f * s + 0.5f * c - 0.5f), 1e-6f);
    // The centre of the square is halfway along, whatever the angle.
    EXPECT_NEAR((m * engine::Vector2{0.5f, 0.5f}).y, 0.5f, 1e-6f);
    const engine::Vector2 p = m * engine::Vector2{1, 0};
    EXPECT_NEAR(p.x, m.m00 + m.m02, 1e-6f);
    EXPECT_NEAR(p.y, m.m10 + m.m12, 1e-6f);
    // m01 is stored as +s, and the product subtracts it: here x is -0.5 + 0.317, about -0.183.
    EXPECT_NEAR((m * engine::Vector2{0, 1}).x, -m.m01 + m.m02, 1e-6f);

    // A rect elsewhere: its own corners map as the unit square's do.
    const UIGradientUtils::Matrix2x3 wide =
        UIGradientUtils::LocalPositionMatrix({-2, -1, 4, 2}, UIGradientUtils::RotationDir(0));
    // The rect runs from y = -1 to 1, so at 0 degrees its top edge maps to 1 and its bottom edge
    // to 0.
    EXPECT_NEAR((wide * engine::Vector2{0, 1}).y, 1.0f, 1e-6f);
    EXPECT_NEAR((wide * engine::Vector2{0, -1}).y, 0.0f, 1e-6f);

    EXPECT_EQ(UIGradientUtils::VerticePositions[0], (engine::Vector2{0, 1}));
    EXPECT_EQ(UIGradientUtils::VerticePositions[2], (engine::Vector2{1, 0}));
}

}  // namespace
}  // namespace tessaro
