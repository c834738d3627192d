/*
 * Checks the layout a Text builds from its string, and the pixels that come of it. A layout holds
 * four vertices per character, tags and line breaks included, plus a list of lines, so tests find
 * a glyph by its index in the string and measure its quad with the helpers below. Tests set a
 * string and options, then read Layout(), which reflects them without a frame being drawn. Those
 * on mesh effects and glyph atlases also call Render() and count pixels. Changing the screen
 * restarts the engine, so texts are added after it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/ui/mesh_effect.h"
#include "engine/ui/rich_text.h"
#include "engine/ui/text.h"
#include "ui_fixture.h"

using namespace engine;
using namespace ui_testing;

namespace {

// Edges in the text's local space with y upwards, so top is the larger value.
struct Box {
    float left, bottom, right, top;
    float Width() const { return right - left; }
    float Height() const { return top - bottom; }
};

// The quad of character i.
Box QuadOf(const TextLayout& layout, int i) {
    // Starts inside out, so the first vertex replaces all four edges. Taking minimum and maximum
    // makes the result independent of the order of the corners, and gives a slanted glyph its full
    // extent.
    Box box{1e9f, 1e9f, -1e9f, -1e9f};
    for (int k = 0; k < 4; ++k) {
        const Vector2 p = layout.vertices[static_cast<std::size_t>(4 * i + k)].position;
        box = {std::min(box.left, p.x), std::min(box.bottom, p.y), std::max(box.right, p.x),
               std::max(box.top, p.y)};
    }
    return box;
}

// Blank characters keep their four vertices, collapsed to a single point, so that indices still
// match the string. The comparison is exact: a quad with just one side of zero counts as shown.
bool IsZeroArea(const TextLayout& layout, int i) {
    const Box box = QuadOf(layout, i);
    return box.Width() == 0.0f && box.Height() == 0.0f;
}

// The box of every quad that shows something.
Box InkOf(const TextLayout& layout) {
    Box ink{1e9f, 1e9f, -1e9f, -1e9f};
    for (int i = 0; i < static_cast<int>(layout.vertices.size() / 4); ++i) {
        // A collapsed quad still has a position, which could stretch the box beyond the visible
        // glyphs.
        if (IsZeroArea(layout, i)) continue;
        const Box q = QuadOf(layout, i);
        ink = {std::min(ink.left, q.left), std::min(ink.bottom, q.bottom),
               std::max(ink.right, q.right), std::max(ink.top, q.top)};
    }
    return ink;
}

// At 1080 × 1920 a canvas unit is a screen pixel.
class TextTest : public UITest {
protected:
    // Replaces the base SetUp instead of calling it, so that the engine starts once, at this size.
    void SetUp() override { UseScreen(1080, 1920); }

    template <class T = Text>
    T& AddText(const std::string& content, Vector2 size = {600, 200}, int fontSize = 40) {
        // The rect is centred on the canvas with a centred pivot, so a 600 × 200 text has local
        // edges at ±300 and ±100. T lets a test add a type derived from Text.
        auto& text = AddRect("text", {0, 0}, size).sceneObject().AddComponent<T>();
        text.SetFontSize(fontSize);
        text.SetText(content);
        return text;
    }
};

TEST_F(TextTest, EveryCodePointGetsAQuadAndOnlyVisibleOnesHaveArea) {
    const struct {
        const char* what;
        std::string text;
        bool rich;
        // Code points, not bytes: sequences of two, three and four bytes make three characters,
        // and a byte that is not valid UTF-8 counts as one visible character. Tags count as well:
        // "<b>x</b> y" has ten characters, of which 3 and 9, the x and the y, have area.
        int characters;
        std::vector<int> blank;  // characters with zero-area quads
    } cases[] = {
        {"letters", "Hello", false, 5, {}},
        {"a space", "a b", false, 3, {1}},
        {"a line break", "two\nlines", false, 9, {3}},
        {"several bytes each", "\xc3\xa9\xe2\x82\xac\xf0\x9f\x98\x80", false, 3, {}},
        {"a broken byte",
         "a\xff"
         "b",
         false,
         3,
         {}},
        {"rich tags", "<b>x</b> y", true, 10, {0, 1, 2, 4, 5, 6, 7, 8}},
        {"tags in plain text", "<b>x</b>", false, 8, {}},
        {"empty", "", false, 0, {}},
    };
    for (const auto& c : cases) {
        Text& text = AddText(c.text);
        text.SetSupportRichText(c.rich);
        const TextLayout& layout = text.Layout();
        // Fatal, because the loop below indexes the vertices by character.
        ASSERT_EQ(layout.vertices.size(), static_cast<std::size_t>(4 * c.characters)) << c.what;
        int counted = 0;
        for (const TextLayout::Line& line : layout.lines) {
            // Lines must follow one another without gap or overlap. Together with the total below
            // this means a line break belongs to a line: the two counts of "two\nlines" add up to
            // 9, not 8.
            EXPECT_EQ(line.firstCharacter, counted) << c.what;
            counted += line.characterCount;
        }
        EXPECT_EQ(counted, c.characters) << c.what;
        for (int i = 0; i < c.characters; ++i) {
            const bool blank = std::find(c.blank.begin(), c.blank.end(), i) != c.blank.end();
            EXPECT_EQ(IsZeroArea(layout, i), blank) << c.what << ", character " << i;
        }
        Destroy(text.sceneObject());
    }
}

TEST_F(TextTest, AlignmentPlacesTheLinesInTheRect) {
    // A 600 × 200 rect centred on its pivot: x -300 .. 300, y -100 .. 100.
    const struct {
        TextAnchor anchor;
        float horizontal;  // 0 left, 0.5 centre, 1 right
        float vertical;    // 0 top, 0.5 middle, 1 bottom
    } cases[] = {
        {TextAnchor::UpperLeft, 0, 0},          {TextAnchor::UpperCenter, 0.5f, 0},
        {TextAnchor::UpperRight, 1, 0},         {TextAnchor::MiddleLeft, 0, 0.5f},
        {TextAnchor::MiddleCenter, 0.5f, 0.5f}, {TextAnchor::MiddleRight, 1, 0.5f},
        {TextAnchor::LowerLeft, 0, 1},          {TextAnchor::LowerCenter, 0.5f, 1},
        {TextAnchor::LowerRight, 1, 1},
    };
    Text& text = AddText("Tessaro\nknife");
    for (const auto& c : cases) {
        text.SetAlignment(c.anchor);
        const TextLayout& layout = text.Layout();
        // Fatal, since both lines are indexed below.
        ASSERT_EQ(layout.lines.size(), 2u);
        const float top = layout.lines[0].top;
        const float bottom = layout.lines[1].top - layout.lines[1].height;
        EXPECT_NEAR(top - layout.lines[0].height, layout.lines[1].top, 1e-3f);
        // The space left over above and below the block is shared out by the vertical fraction. A
        // block 94 high leaves 106: its top would be at 100 for upper, 100 - 53 = 47 for middle
        // and 100 - 106 = -6 for lower, which puts its bottom at -100.
        EXPECT_NEAR(top, 100 - (200 - (top - bottom)) * c.vertical, 1e-3f) << int(c.anchor);
        for (const TextLayout::Line& line : layout.lines) {
            // The line starts where the alignment puts its width.
            const Box first = QuadOf(layout, line.firstCharacter);
            const float left = -300 + (600 - line.width) * c.horizontal;
            // The tolerance is wide because a glyph's ink need not start exactly at the pen
            // position, where the line's width begins.
            EXPECT_NEAR(first.left, left, 6.0f) << int(c.anchor);
        }
        const Box ink = InkOf(layout);
        // Ink may reach a pixel or two past the pen, as a 'T' does.
        EXPECT_GE(ink.left, -302.0f);
        EXPECT_LE(ink.right, 302.0f);
        EXPECT_LE(ink.top, top + 1e-3f);
        EXPECT_GE(ink.bottom, bottom - 1e-3f);
    }
}

TEST_F(TextTest, WrappingBreaksAtSpacesAndReportsWhichLinesItBroke) {
    const struct {
        const char* what;
        std::string text;
        // True for a line that ended for lack of room. A line ended by '\n' is false, and so is
        // the last one: "one\ntwo three four five six" gives false for "one", then true, then
        // false.
        std::vector<bool> wrapped;  // per line
    } cases[] = {
        {"one line", "short", {false}},
        {"words", "alpha beta gamma delta epsilon", {true, true, false}},
        {"a break of its own first", "one\ntwo three four five six", {false, true, false}},
        {"a word too long for a line", "abcdefghijklmnop", {true, false}},
    };
    for (const auto& c : cases) {
        Text& text = AddText(c.text, {300, 100});
        const TextLayout& layout = text.Layout();
        std::vector<bool> wrapped;
        for (const TextLayout::Line& line : layout.lines) {
            wrapped.push_back(line.wrappedAutomatically);
            EXPECT_LE(line.width, 300.0f + 1e-3f) << c.what;
            EXPECT_GT(line.width, 0.0f) << c.what;
            // Wrapped lines start with their word, not with the space before it.
            EXPECT_NE(c.text[static_cast<std::size_t>(line.firstCharacter)], ' ') << c.what;
        }
        EXPECT_EQ(wrapped, c.wrapped) << c.what;
        // Cases with more than one line are laid out again without wrapping. Now only '\n' may
        // break a line, and the widest line has to exceed the rect, which shows that wrapping was
        // needed in the first place.
        if (c.wrapped.size() > 1) {
            text.SetWrap(false);
            EXPECT_EQ(text.Layout().lines.size(),
                      static_cast<std::size_t>(1 + std::count(c.text.begin(), c.text.end(), '\n')))
                << c.what;
            float widest = 0.0f;
            for (const TextLayout::Line& line : text.Layout().lines) {
                widest = std::max(widest, line.width);
            }
            EXPECT_GT(widest, 300.0f) << c.what;
        }
        Destroy(text.sceneObject());
    }
}

TEST_F(TextTest, WrappingPlacesEachLineBelowTheLastFromTheLeft) {
    Text& text = AddText("alpha beta gamma delta epsilon", {300, 100});
    const TextLayout& layout = text.Layout();
    ASSERT_EQ(layout.lines.size(), 3u);
    for (const TextLayout::Line& line : layout.lines) {
        const Box first = QuadOf(layout, line.firstCharacter);
        // The rect is 300 wide around its pivot, so its left edge is at -150.
        EXPECT_NEAR(first.left, -150.0f, 4.0f);
        EXPECT_LE(first.top, line.top + 1e-3f);
        EXPECT_GE(first.bottom, line.top - line.height - 1e-3f);
    }
    // The step from the second line to the third is one line height, so they touch without
    // overlapping.
    EXPECT_NEAR(layout.lines[1].top - layout.lines[2].top, layout.lines[2].height, 1e-3f);
}

TEST_F(TextTest, RichTextTagsChangeSizeColourWeightAndSlant) {
    auto& text = AddText<RichText>("");
    text.SetColor({0.2f, 0.4f, 0.6f, 0.5f});
    // Each call replaces the text's content, so the checks on one layout are finished before the
    // next is asked for.
    const auto layoutOf = [&](const std::string& content) -> const TextLayout& {
        text.SetText(content);
        return text.Layout();
    };

    // "<size=80>B</size>B": the first B at twice the size.
    const TextLayout& sized = layoutOf("<size=80>B</size>B");
    // Tags take up indices too: "<size=80>" is characters 0 to 8 and the first B is 9; "</size>"
    // is 10 to 16 and the second B is 17. The text's own size is 40, hence the ratio of 2, with
    // some room for glyphs made at whole pixels.
    EXPECT_NEAR(QuadOf(sized, 9).Height() / QuadOf(sized, 17).Height(), 2.0f, 0.15f);
    // The line has to make room for its largest glyph, not just for the text's own size of 40.
    EXPECT_GT(sized.lines[0].height, 80.0f);

    const TextLayout& coloured = layoutOf("<color=#ff000080>R</color>G<color=orange>O</color>");
    // The opening tag is 17 characters long, so R is character 17, and its first vertex is 4 × 17.
    // By the same count G is 26 and O is 41.
    const Color red = coloured.vertices[4 * 17].color;
    // The tag replaces red, green and blue but multiplies alpha: 0x80 is 128, and 128 / 255 × 0.5
    // is about 0.25. The orange O below names no alpha and so keeps the text's 0.5.
    EXPECT_EQ(red, (Color{1, 0, 0, 128 / 255.0f * 0.5f})) << "its alpha times the text's";
    EXPECT_EQ(coloured.vertices[4 * 26].color, text.GetColor()) << "outside the tag";
    EXPECT_EQ(coloured.vertices[4 * 41].color, (Color{1, 165 / 255.0f, 0, 0.5f}));

    const float regular = QuadOf(layoutOf("W<b>W</b>"), 0).Width();
    EXPECT_GT(QuadOf(text.Layout(), 4).Width(), regular + 1.0f) << "bold is wider";

    const TextLayout& italic = layoutOf("<i>I</i>");
    const UIVertex* slanted = &italic.vertices[4 * 3];
    EXPECT_GT(slanted[0].position.x, slanted[3].position.x + 3.0f) << "top leans right";
    EXPECT_NEAR(slanted[0].position.y, slanted[1].position.y, 1e-4f);
}

TEST_F(TextTest, UnknownUnbalancedOrUnsupportedTagsAreShownAsWritten) {
    const struct {
        const char* what;
        std::string text;
        bool rich;
        // A tag is hidden only as part of a matching pair. In "<b><i>x</b></i>" the "</b>" meets
        // an open <i> and is shown, as is the <b> left unclosed; "</i>" then closes <i>, and that
        // pair, 3 to 5 and 11 to 14, is hidden. A bad colour value leaves both its tags visible.
        std::vector<int> shown;  // characters expected to have ink
    } cases[] = {
        {"unknown tag", "<u>x</u>", true, {0, 1, 2, 3, 4, 5, 6, 7}},
        {"never closed", "<b>x", true, {0, 1, 2, 3}},
        {"closed without opening", "x</i>", true, {0, 1, 2, 3, 4}},
        {"crossed", "<b><i>x</b></i>", true, {0, 1, 2, 6, 7, 8, 9, 10}},
        {"bad colour", "<color=#12>x</color>", true, {0,  1,  2,  3,  4,  5,  6,  7,  8,  9,
                                                      10, 11, 12, 13, 14, 15, 16, 17, 18, 19}},
        {"rich text off", "<b>x</b>", false, {0, 1, 2, 3, 4, 5, 6, 7}},
    };
    for (const auto& c : cases) {
        Text& text = AddText(c.text);
        text.SetSupportRichText(c.rich);
        const TextLayout& layout = text.Layout();
        for (int i = 0; i < static_cast<int>(layout.vertices.size() / 4); ++i) {
            const bool shown = std::find(c.shown.begin(), c.shown.end(), i) != c.shown.end();
            EXPECT_EQ(!IsZeroArea(layout, i), shown) << c.what << ", character " << i;
        }
        Destroy(text.sceneObject());
    }
}

// Moves every vertex right and paints it green; counts its runs.
class ShiftEffect : public MeshEffect {
public:
    // Edits the vertices in place and only reads the layout. The sizes are recorded so that a test
    // can tell it was given the whole mesh and its lines.
    void ModifyMesh(std::vector<UIVertex>& vertices, const TextLayout& layout) override {
        ++runs;
        seenVertices = vertices.size();
        seenLines = layout.lines.size();
        for (UIVertex& v : vertices) {
            v.position.x += shift;
            v.color = {0, 1, 0, 1};
        }
    }
    int runs = 0;
    std::size_t seenVertices = 0;
    std::size_t seenLines = 0;
    float shift = 200;
};

TEST_F(TextTest, AMeshEffectChangesACopyOfTheVerticesAndItsChangeIsDrawn) {
    // Restarts the engine at a quarter pixel per canvas unit, which leaves fewer pixels to scan.
    UseScreen(270, 480);
    Text& text = AddText("IIII\nIIII", {400, 400}, 120);
    text.SetAlignment(TextAnchor::MiddleCenter);
    auto& effect = text.sceneObject().AddComponent<ShiftEffect>();

    const SoftwareCanvas& frame = Render();
    EXPECT_EQ(effect.runs, 1);
    // Eight letters and the line break, which has its four vertices like any other character.
    EXPECT_EQ(effect.seenVertices, 4u * 9u);
    EXPECT_EQ(effect.seenLines, 2u);
    EXPECT_NEAR(text.DrawnVertices()[0].position.x, text.Layout().vertices[0].position.x + 200,
                1e-3f)
        << "the layout keeps its own vertices";
    // Counts green pixels between two canvas x positions over the full height, so the direction of
    // the rows does not matter. From -200 to 0 is columns 85 to 134, since (-200 + 540) / 4 = 85.
    const auto greenIn = [&](float fromX, float toX) {
        int green = 0;
        for (int y = 0; y < frame.Height(); ++y) {
            for (int x = static_cast<int>(ScreenOf({fromX, 0}).x);
                 x < static_cast<int>(ScreenOf({toX, 0}).x); ++x) {
                const std::uint32_t p = frame.PixelAt(x, y);
                // Red is in the top byte and green in the next. Requiring little red as well keeps
                // the text's own white from counting.
                if ((p >> 24) < 0x20 && ((p >> 16) & 0xff) > 0x80) ++green;
            }
        }
        return green;
    };
    EXPECT_EQ(greenIn(-200, 0), 0) << "nothing where the layout put it";
    EXPECT_GT(greenIn(0, 400), 50) << "green where the effect moved it";

    Render();
    EXPECT_EQ(effect.runs, 1) << "nothing changed: the effect's output is kept";
    text.MarkDirty();
    Render();
    EXPECT_EQ(effect.runs, 2);
    effect.SetEnabled(false);
    // There is no Render in between: asking for the drawn vertices is enough to see that the
    // effect is off.
    EXPECT_NEAR(text.DrawnVertices()[0].position.x, text.Layout().vertices[0].position.x, 1e-3f);
}

TEST_F(TextTest, GlyphsFirstUsedAfterTheAtlasWasDrawnAreDrawnToo) {
    // A size no other test uses, so that its atlas starts empty here; the
    // second text needs more rows than the atlas starts with.
    UseScreen(1080, 1920);
    Text& text = AddText("I", {1000, 900}, 137);
    text.SetAlignment(TextAnchor::UpperLeft);
    const auto inkRight = [this](float fromX) {
        const SoftwareCanvas& frame = Render();
        // The top-left pixel lies outside the text's rect, so it gives the background colour to
        // compare with.
        const std::uint32_t background = frame.PixelAt(0, 0);
        int ink = 0;
        for (int y = 0; y < frame.Height(); ++y) {
            for (int x = static_cast<int>(ScreenOf({fromX, 0}).x); x < frame.Width(); ++x) {
                if (frame.PixelAt(x, y) != background) ++ink;
            }
        }
        return ink;
    };
    EXPECT_EQ(inkRight(0), 0) << "the I stands at the left";
    text.SetText("IWMQ\nABCDEFG\nHJKLNOP\nRSTUVXYZ");
    EXPECT_GT(inkRight(0), 8000) << "the letters added later show";
}

TEST_F(TextTest, GlyphsFollowTheScreensScale) {
    Text& text = AddText("Score 1280", {800, 200}, 60);
    // Copied as numbers, because UseScreen below restarts the engine and this text is not used
    // after that.
    const float full = text.Layout().lines[0].width;
    const float lineHeight = text.Layout().lines[0].height;
    UseScreen(270, 480);  // a quarter of the pixels: glyphs made at 15 pixels
    Text& small = AddText("Score 1280", {800, 200}, 60);
    // 60 canvas units are 15 pixels here, so the widths come from much smaller glyphs; 6% allows
    // for their coarser measurements.
    EXPECT_NEAR(small.Layout().lines[0].width, full, full * 0.06f) << "the same size on the canvas";
    EXPECT_NEAR(small.Layout().lines[0].height, lineHeight, lineHeight * 0.06f);
}

TEST_F(TextTest, AMissingFontIsLoggedAndTheTextStillLaysOut) {
    const testing_support::TempFolder empty;
    // The empty folder and the log capture are set up before the restart, so that whatever the new
    // engine reports about the font is counted.
    UseResources(empty.Path());
    LogCapture log;
    UseScreen(1080, 1920);
    Text& text = AddText("no font", {600, 100});
    EXPECT_EQ(text.Layout().vertices.size(), 4u * 7u);
    EXPECT_EQ(text.Layout().lines.size(), 1u);
    EXPECT_GT(text.Layout().lines[0].width, 0.0f);
    // Drawing must not report the font again, so the count below covers both the layouts above and
    // this frame.
    Render();
    EXPECT_EQ(log.Count(LogLevel::Error), 1u) << "once, not for every size or frame";
    EXPECT_TRUE(log.Contains(LogLevel::Error, "DejaVuSans.ttf"));
}

}  // namespace
