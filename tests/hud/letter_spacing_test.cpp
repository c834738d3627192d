/*
 * Measures how far LetterSpacing moves each character by comparing a label's laid-out vertices
 * with the ones it draws. Most tests build a label, add the effect with spacing 10, read the
 * movement with Shifts and compare it with a list through ExpectShifts. Those lists have one entry
 * for every character of the string, including spaces, line breaks and the characters of tags,
 * because each has its own quad of four vertices. Two tests also call ModifyMesh directly, for a
 * mesh that is too short and for an object without a text.
 */
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/ui/rich_text.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_fixture.h"
#include "hud/letter_spacing.h"

namespace tessaro {
namespace {

using engine::TextAnchor;
using namespace ui_testing;

// At 1080 × 1920 a canvas unit is a screen pixel; labels are 40 high, so a
// spacing of 10 is 4 units a letter.
class LetterSpacingTest : public UITest {
protected:
    void SetUp() override { UseScreen(1080, 1920); }

    // The template lets the same helper build other label classes, such as RichText. The default
    // width leaves the short test strings on one line, so automatic breaks occur only in tests
    // that pass a narrower width.
    template <class T = engine::Text>
    T& AddLabel(const std::string& content, TextAnchor alignment = TextAnchor::UpperLeft,
                float width = 1000) {
        auto& text = AddRect("Label", {0, 0}, {width, 600}).sceneObject().AddComponent<T>();
        text.SetFontSize(40);
        text.SetAlignment(alignment);
        text.SetText(content);
        return text;
    }
    static LetterSpacing& AddSpacing(engine::Text& text, float spacing, bool useRichText = false) {
        auto& effect = text.sceneObject().AddComponent<LetterSpacing>();
        // useRichText is a plain field, so it is written first; the change of value in SetSpacing
        // then rebuilds the mesh with both settings in place.
        effect.useRichText = useRichText;
        effect.SetSpacing(spacing);
        return effect;
    }
    // How far the effect moved each character right; its four corners must agree.
    static std::vector<float> Shifts(const engine::Text& text) {
        // Layout() holds the vertices before the effect and DrawnVertices() those after it, so
        // their difference is the effect's work alone.
        const std::vector<engine::UIVertex>& laid = text.Layout().vertices;
        const std::vector<engine::UIVertex>& drawn = text.DrawnVertices();
        EXPECT_EQ(drawn.size(), laid.size());
        std::vector<float> shifts;
        // The size check above does not stop the function, so the loop stays within both arrays
        // and takes whole quads only: 14 vertices would give three shifts.
        for (std::size_t q = 0; q + 3 < drawn.size() && q + 3 < laid.size(); q += 4) {
            const float shift = drawn[q].position.x - laid[q].position.x;
            for (std::size_t k = q; k < q + 4; ++k) {
                EXPECT_NEAR(drawn[k].position.x - laid[k].position.x, shift, 1e-3f)
                    << "quad " << q / 4;
                // The height is compared exactly, since the effect must move letters sideways and
                // leave y untouched.
                EXPECT_EQ(drawn[k].position.y, laid[k].position.y) << "quad " << q / 4;
            }
            shifts.push_back(shift);
        }
        return shifts;
    }
    // Destroys the label and runs a frame before the next case adds another object of the same
    // name.
    void Remove(engine::Text& text) {
        engine::Destroy(text.sceneObject());
        Frames(1);
    }
};

void ExpectShifts(const std::vector<float>& seen, const std::vector<float>& expected,
                  const std::string& what) {
    // Stops this helper when the counts differ, so the loop cannot read past the end of the
    // shorter list. The calling test goes on.
    ASSERT_EQ(seen.size(), expected.size()) << what;
    for (std::size_t i = 0; i < seen.size(); ++i) {
        EXPECT_NEAR(seen[i], expected[i], 1e-3f) << what << ", character " << i;
    }
}

// On a line, letter i moves by 4 × i, less an offset set by the alignment. Right alignment takes
// off the full 4 × 3 = 12 for "ABCD", so the last letter keeps its place. In the centred
// "AB\nCDE", AB starts at -2, the break gets 0 and CDE starts at -4, each line being counted from
// its own length.
TEST_F(LetterSpacingTest, LettersMoveApartKeptToTheirLinesAlignment) {
    const struct {
        const char* text;
        TextAnchor alignment;
        std::vector<float> shifts;
    } cases[] = {
        {"ABCD", TextAnchor::UpperLeft, {0, 4, 8, 12}},
        {"ABCD", TextAnchor::MiddleLeft, {0, 4, 8, 12}},
        {"ABCD", TextAnchor::LowerLeft, {0, 4, 8, 12}},
        // Centred: also back by half of 4 × (visible length − 1).
        {"ABCD", TextAnchor::UpperCenter, {-6, -2, 2, 6}},
        {"ABCD", TextAnchor::MiddleCenter, {-6, -2, 2, 6}},
        {"ABCD", TextAnchor::LowerCenter, {-6, -2, 2, 6}},
        {"ABCD", TextAnchor::UpperRight, {-12, -8, -4, 0}},
        {"ABCD", TextAnchor::MiddleRight, {-12, -8, -4, 0}},
        {"ABCD", TextAnchor::LowerRight, {-12, -8, -4, 0}},
        // A space is a letter too.
        {"A B", TextAnchor::UpperLeft, {0, 4, 8}},
        // Each line on its own; the line break's quad stays where it was.
        {"AB\nCDE", TextAnchor::UpperLeft, {0, 4, 0, 0, 4, 8}},
        {"AB\nCDE", TextAnchor::UpperCenter, {-2, 2, 0, -4, 0, 4}},
        {"AB\n\nC", TextAnchor::UpperRight, {-4, 0, 0, 0, 0}},
        // Characters, not bytes: é and € are one letter each.
        {"\xc3\xa9\xe2\x82\xac"
         "AB",
         TextAnchor::UpperLeft,
         {0, 4, 8, 12}},
    };
    for (const auto& c : cases) {
        engine::Text& text = AddLabel(c.text, c.alignment);
        AddSpacing(text, 10);
        ExpectShifts(
            Shifts(text), c.shifts,
            std::string(c.text) + " aligned " + std::to_string(static_cast<int>(c.alignment)));
        Remove(text);
    }
}

// Characters of a tag keep their quads but get shift 0 and do not advance the count. In
// "<b>AB</b>C" the letters A, B and C get 0, 4 and 8; centred, the three visible letters give -4,
// 0 and 4. If either switch is off, all ten characters count, up to 4 × 9 = 36. A tag ends at its
// first closing bracket, so the last ">" of "<size=50>A</size>B>" is a letter and gets 8.
TEST_F(LetterSpacingTest, RichTextTagsAreNoLettersWhenBothTheEffectAndTheLabelSaySo) {
    constexpr auto Left = TextAnchor::UpperLeft;
    const struct {
        const char* what;
        const char* text;
        bool useRichText;
        bool labelRichText;
        TextAnchor alignment;
        std::vector<float> shifts;
    } cases[] = {
        {"bold word", "<b>AB</b>C", true, true, Left, {0, 0, 0, 0, 4, 0, 0, 0, 0, 8}},
        {"centred",
         "<b>AB</b>C",
         true,
         true,
         TextAnchor::UpperCenter,
         {0, 0, 0, -4, 0, 0, 0, 0, 0, 4}},
        {"the effect counts tags",
         "<b>AB</b>C",
         false,
         true,
         Left,
         {0, 4, 8, 12, 16, 20, 24, 28, 32, 36}},
        {"the label shows tags",
         "<b>AB</b>C",
         true,
         false,
         Left,
         {0, 4, 8, 12, 16, 20, 24, 28, 32, 36}},
        // A tag that ends a line does not shift the next line's letters.
        {"tag before a break", "<b>A</b>\nBC", true, true, Left, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 4}},
        {"lazy to the first bracket",
         "<size=50>A</size>B>",
         true,
         true,
         Left,
         {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 4, 8}},
    };
    for (const auto& c : cases) {
        engine::Text& text = AddLabel(c.text, c.alignment);
        text.SetSupportRichText(c.labelRichText);
        AddSpacing(text, 10, c.useRichText);
        ExpectShifts(Shifts(text), c.shifts, c.what);
        Remove(text);
    }
}

// Whatever the line, the tags skipped are the ones the pattern finds.
TEST_F(LetterSpacingTest, TheTagsSkippedAreTheMatchesOfThePattern) {
    // Uses the pattern held by LetterSpacing itself, so the expected tags follow any change made
    // to it.
    const std::regex pattern(LetterSpacing::SupportedTagRegexPattersn);
    const char* lines[] = {
        "<b>a</b><i>i</i>",
        "<size=12>x</size>",
        "<color=#ff0000>r</color>",
        "<material=m>q</material>",
        "<size=1>>",
        "<color=<b>>z</b>",
        "<<b>>",
        "<i>i</i></i>",
        "<size=>s",
        "<size=a",
        "<colour=x>y",
        "a<b",
        "</size=3>t<size=3>",
        "<b><b></b></b>",
        "x<color=red>y<material=>z",
    };
    for (const char* line : lines) {
        // The pattern's matches, and so where each letter should be.
        const std::string text = line;
        // One flag for each byte. This matches the quads because all the lines above are plain
        // ASCII, where a byte is a character.
        std::vector<bool> inTag(text.size(), false);
        // The iterator refers to the string and the pattern without copying them, so both are
        // named objects that live through the loop.
        for (auto it = std::sregex_iterator(text.begin(), text.end(), pattern);
             it != std::sregex_iterator(); ++it) {
            for (std::size_t k = 0; k < static_cast<std::size_t>(it->length()); ++k) {
                inTag[static_cast<std::size_t>(it->position()) + k] = true;
            }
        }
        std::vector<float> expected;
        int visible = 0;
        // The count advances on visible letters only: in "<b>a</b><i>i</i>" the letter a gets 0
        // and the letter i gets 4, with 0 for everything between them.
        for (const bool tag : inTag)
            expected.push_back(tag ? 0.0f : 4.0f * static_cast<float>(visible++));

        // RichText passes as an engine::Text here, so the effect is also tested on a derived label
        // class.
        auto& label = AddLabel<engine::RichText>(line);
        AddSpacing(label, 10, true);
        ExpectShifts(Shifts(label), expected, line);
        Remove(label);
    }
}

TEST_F(LetterSpacingTest, AWrappedLabelSpacesEachLineAndDropsTheSpaceItBrokeAt) {
    // "AAAA " on the first line, "BBBB" on the second.
    for (const TextAnchor alignment : {TextAnchor::UpperLeft, TextAnchor::UpperCenter}) {
        engine::Text& text = AddLabel("AAAA BBBB", alignment, 150);
        const engine::TextLayout& layout = text.Layout();
        // These three checks make sure that the label really wrapped after "AAAA ", characters 0
        // to 4. With another break the expected list below would not apply.
        ASSERT_EQ(layout.lines.size(), 2u);
        ASSERT_TRUE(layout.lines[0].wrappedAutomatically);
        ASSERT_EQ(layout.lines[1].firstCharacter, 5);
        AddSpacing(text, 10);
        // The space at the break does not count towards the line's length. Four letters centred go
        // back by 4 × 3 / 2 = 6; with the space counted it would be 8.
        const std::vector<float> line = alignment == TextAnchor::UpperLeft
                                            ? std::vector<float>{0, 4, 8, 12}
                                            : std::vector<float>{-6, -2, 2, 6};
        std::vector<float> expected = line;
        expected.push_back(0);  // the space the line broke at
        expected.insert(expected.end(), line.begin(), line.end());
        ExpectShifts(Shifts(text), expected, "wrapped");
        Remove(text);
    }
}

TEST_F(LetterSpacingTest, AWordBrokenAcrossLinesKeepsEveryLetter) {
    engine::Text& text = AddLabel("ABCDEFGHIJ", TextAnchor::UpperLeft, 120);
    const engine::TextLayout& layout = text.Layout();
    ASSERT_GE(layout.lines.size(), 2u);
    ASSERT_TRUE(layout.lines[0].wrappedAutomatically);
    AddSpacing(text, 10);
    std::vector<float> expected;
    // Where a narrow label breaks depends on the widths of its letters, so the expected values are
    // built from the actual layout. Each line starts again at 0 and, unlike a break at a space,
    // none of its characters is left out.
    for (const engine::TextLayout::Line& line : layout.lines) {
        for (int i = 0; i < line.characterCount; ++i)
            expected.push_back(4.0f * static_cast<float>(i));
    }
    ExpectShifts(Shifts(text), expected, "broken word");
}

TEST_F(LetterSpacingTest, SpacingRebuildsTheMeshOnlyWhenItChanges) {
    engine::Text& text = AddLabel("AB");
    LetterSpacing& effect = AddSpacing(text, 10);
    ExpectShifts(Shifts(text), {0, 4}, "10");
    EXPECT_EQ(effect.spacing(), 10.0f);
    // Stored behind the property's back: the mesh is not rebuilt...
    effect.m_spacing = 20;
    ExpectShifts(Shifts(text), {0, 4}, "20 in the field");
    // ...and setting the value it already holds rebuilds nothing either.
    effect.SetSpacing(20);
    // The setter finds 20 already stored and does nothing, so B stays at the old 4; a rebuild
    // would have moved it to 8.
    ExpectShifts(Shifts(text), {0, 4}, "20 again");
    // Negative spacing pulls letters together: 40 × -25 / 100 = -10 for the second letter.
    effect.SetSpacing(-25);
    ExpectShifts(Shifts(text), {0, -10}, "-25");
}

TEST_F(LetterSpacingTest, FewerVerticesThanLettersStopTheWalk) {
    engine::Text& text = AddLabel("ABCD\nEF");
    LetterSpacing& effect = AddSpacing(text, 10);
    // Cuts the mesh to 14 vertices, three whole quads and half of a fourth, while the layout
    // passed along still describes all seven characters.
    std::vector<engine::UIVertex> vertices(text.Layout().vertices.begin(),
                                           text.Layout().vertices.begin() + 4 * 3 + 2);
    const std::vector<engine::UIVertex> before = vertices;
    effect.ModifyMesh(vertices, text.Layout());
    ASSERT_EQ(vertices.size(), before.size());
    for (std::size_t k = 0; k < vertices.size(); ++k) {
        // Vertices 0 to 11 belong to A, B and C and move by 0, 4 and 8. The two left over from D
        // do not make a quad and must stay where they were.
        const float expected = k < 12 ? 4.0f * static_cast<float>(k / 4) : 0.0f;
        EXPECT_NEAR(vertices[k].position.x - before[k].position.x, expected, 1e-3f) << k;
    }
}

TEST_F(LetterSpacingTest, WithoutATextOnItsObjectItWarnsAndChangesNothing) {
    engine::LogCapture log;
    auto& effect =
        AddRect("Lonely", {0, 0}, {100, 100}).sceneObject().AddComponent<LetterSpacing>();
    effect.SetSpacing(10);
    Frames(1);
    // Setting the spacing and running a frame logs the warning once. The direct call of ModifyMesh
    // below adds the second one.
    EXPECT_EQ(log.Find(engine::LogLevel::Warning, "LetterSpacing: Missing Text component").size(),
              1u);
    EXPECT_EQ(log.Find(engine::LogLevel::Warning, "LetterSpacing").front().message,
              "LetterSpacing: Missing Text component");

    std::vector<engine::UIVertex> vertices(4, engine::UIVertex{{5, 5}, engine::Color::White(), {}});
    // A single quad with all its corners at (5, 5) is enough to show that the mesh comes back
    // unmoved.
    effect.ModifyMesh(vertices, engine::TextLayout{vertices, {{0, 1, 0, 40, 10, false}}});
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 2u);
    EXPECT_EQ(vertices[0].position.x, 5.0f);

    // Clears the two earlier warnings, so the last check sees only what the label with a text
    // logs.
    log.Clear();
    engine::Text& text = AddLabel("AB");
    AddSpacing(text, 10);
    Frames(1);
    Shifts(text);
    EXPECT_FALSE(log.Contains(engine::LogLevel::Warning, "LetterSpacing"));
}

}  // namespace
}  // namespace tessaro
