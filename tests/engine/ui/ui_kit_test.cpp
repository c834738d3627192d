/*
 * Checks the kits that build images, buttons, words and sliced frames from a few hooks, and the
 * anchors that place a widget in its parent. The tests share a fixture with one small picture and
 * two kits, whose sprite hook notes each name before answering. A test makes widgets under the
 * fixture's canvas, then looks at the components it got back, taps them through the backend, or
 * renders and reads pixels. Where a test has a table of cases, the row's label is streamed into
 * the expectations, so a failure names its row.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/vector3.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rich_text.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_anchor.h"
#include "engine/ui/ui_kit.h"
#include "engine/ui/ui_place.h"
#include "ui_fixture.h"

using namespace engine;
using namespace ui_testing;

namespace {

// One picture, "frame": 100 texels square, a 40-texel red frame round a
// green middle, cut to be sliced along it. The names the kits asked for are
// kept. The game's kind of kit (rich words that wrap) and the platform's
// (words shown as written, on one line) both use it.
class UiKitTest : public UITest {
protected:
    void SetUp() override {
        UseScreen(1080, 1920);
        // Stored row by row, so texel (x, y) is at y * 100 + x. Columns and rows 40 to 59 turn
        // green, which leaves 40 red texels on each side.
        std::vector<std::uint32_t> pixels(100 * 100, Red);
        for (int y = 40; y < 60; ++y) {
            for (int x = 40; x < 60; ++x) pixels[static_cast<std::size_t>(y * 100 + x)] = Green;
        }
        // The border of 40 on every side cuts the picture exactly where red meets green, so the
        // colour at a probe tells which slice covers it.
        frame_ = Sprite::Create(Texture::FromPixels(100, 100, std::move(pixels)), {}, {0.5f, 0.5f},
                                Sprite::DefaultPixelsPerUnit, {40, 40, 40, 40});
    }

    // The lambda keeps the fixture's pointer and reads frame_ when it is called. That matters
    // because the kits are built with the fixture, before SetUp has made the picture.
    UiKitHooks Hooks(bool wrapText) {
        return {.sprite = [this](const std::string& name) -> std::shared_ptr<Sprite> {
                    // Noted before the lookup, so names that lead to no picture are recorded too.
                    asked_.push_back(name);
                    return name == "frame" ? frame_ : nullptr;
                },
                .wrapText = wrapText};
    }
    SceneObject& Widget(Vector2 position, Vector2 size) {
        return CreateWidget("widget", &CanvasTransform(), UiPlace::Centre(position, size));
    }
    // Takes canvas units and converts them to a screen point. The frames run here let the click
    // arrive before the caller looks at its result.
    void TapAt(Vector2 canvasPoint) {
        Backend().Tap(ScreenOf(canvasPoint));
        Frames(3);
    }

    std::shared_ptr<Sprite> frame_;
    // In the order asked, repeats included; a test that compares it must clear it first.
    std::vector<std::string> asked_;
    const UiKit<RichText> rich_{Hooks(true)};
    const UiKit<Text> plain_{Hooks(false)};
};

// Each row makes an image and a button from the same name, so a name that reaches the hook is
// expected twice. An empty name must not reach it at all.
TEST_F(UiKitTest, ImagesTakeTheirPictureFromTheHookByItsName) {
    const struct {
        const char* name;
        bool hook;
        std::vector<std::string> asked;  // by an image, then by a button
        bool pictured;
    } cases[] = {
        {"frame", true, {"frame", "frame"}, true},
        {"", true, {}, false},
        {"missing", true, {"missing", "missing"}, false},
        {"frame", false, {}, false},
    };
    // Has no hooks, so a name such as "frame" must give a widget without a picture instead of
    // calling an empty function.
    const UiKit<Text> blind({});
    for (const auto& c : cases) {
        asked_.clear();
        const auto& kit = c.hook ? plain_ : blind;
        Image& image = kit.AddImage(Widget({0, 0}, {100, 100}), c.name, {0.5f, 0.5f, 1.0f, 1.0f});
        Button& button = kit.AddButton(Widget({0, 0}, {100, 100}), c.name, "", 0, [] {});
        EXPECT_EQ(asked_, c.asked) << c.name;
        EXPECT_EQ(image.GetSprite() == frame_, c.pictured) << c.name;
        // The tint is kept whether or not a picture was found.
        EXPECT_EQ(image.GetColor(), (Color{0.5f, 0.5f, 1.0f, 1.0f})) << c.name;
        auto* face = dynamic_cast<Image*>(button.TargetGraphic());
        ASSERT_NE(face, nullptr) << c.name << ": a button tints its picture";
        EXPECT_EQ(face->GetSprite() == frame_, c.pictured) << c.name;
    }
}

TEST_F(UiKitTest, EveryButtonPassesThroughTheHookBeforeItsOwnClick) {
    std::vector<std::string> heard;
    std::vector<Button*> made;
    UiKitHooks hooks;
    // The hook adds its own action while the kit is still making the button, before the caller's
    // click is attached. That order is why "hook" is heard before "click".
    hooks.buttonMade = [&](Button& button) {
        made.push_back(&button);
        button.AddClickAction([&heard] { heard.emplace_back("hook"); });
    };
    const UiKit<RichText> kit(std::move(hooks));
    const struct {
        const char* what;
        bool pill;
        // Both buttons stay on the canvas, so they stand apart: at 150 high they cover 425 to 575
        // and -575 to -425, and a tap on one cannot land on the other.
        Vector2 at;
    } cases[] = {{"a button", false, {0, 500}}, {"a pill button", true, {0, -500}}};
    for (const auto& c : cases) {
        heard.clear();
        SceneObject& object = Widget(c.at, {300, 150});
        auto onClick = [&heard] { heard.emplace_back("click"); };
        Button& button = c.pill ? kit.AddPillButton(object, "", "Go", 40, onClick)
                                : kit.AddButton(object, "", "Go", 40, onClick);
        ASSERT_FALSE(made.empty()) << c.what;
        // The hook must be given the very button the kit returns, not a part of it or a copy.
        EXPECT_EQ(made.back(), &button) << c.what;
        TapAt(c.at);
        EXPECT_EQ(heard, (std::vector<std::string>{"hook", "click"})) << c.what;
    }
    EXPECT_EQ(made.size(), 2u) << "once a button";

    heard.clear();
    // This kit has no buttonMade hook. The button covers -75 to 75 in height, clear of the two
    // made above.
    plain_.AddButton(Widget({0, 0}, {300, 150}), "", "", 0,
                     [&heard] { heard.emplace_back("click"); });
    TapAt({0, 0});
    EXPECT_EQ(heard, std::vector<std::string>{"click"}) << "without a hook, it clicks all the same";
}

TEST_F(UiKitTest, WordsOverAButtonLeaveItsTapsToIt) {
    int clicks = 0;
    rich_.AddButton(Widget({0, 0}, {400, 200}), "frame", "", 0, [&clicks] { ++clicks; });
    // Made after the button, so drawn and hit first.
    rich_.AddText(Widget({0, 0}, {400, 200}), "Tap me", 60);
    plain_.AddText(Widget({0, 0}, {400, 200}), "Tap me", 60);
    TapAt({0, 0});
    // One click exactly: neither kind of words may swallow the tap, and the button may not hear it
    // twice.
    EXPECT_EQ(clicks, 1);
}

TEST_F(UiKitTest, EachKitMakesItsOwnKindOfWordsAndCaptions) {
    const std::string words = "<b>one two three four five six</b>";
    // The words start with the "<" of a tag, so the first quad shows how the tag was treated.
    // Drawn as a letter it has width; taken as markup it must have none.
    const auto tagShows = [](const Text& label) {
        const std::vector<UIVertex>& quad = label.Layout().vertices;
        return quad.size() >= 4 && std::abs(quad[1].position.x - quad[0].position.x) > 0.0f;
    };
    // RichText is a Text, so this search finds the caption of either kit.
    const auto captionOf = [](Button& button) {
        return button.sceneObject().GetComponentInChildren<Text>();
    };
    const struct {
        const char* what;
        bool rich;
        bool caption;
    } cases[] = {
        {"the rich kit's words", true, false},
        {"the rich kit's caption", true, true},
        {"the plain kit's words", false, false},
        {"the plain kit's caption", false, true},
    };
    for (const auto& c : cases) {
        // At size 40 the six words are wider than 240 units, so a kit that wraps needs several
        // lines and one that does not keeps a single line.
        SceneObject& object = Widget({0, 0}, {240, 600});
        const Text* label = nullptr;
        if (c.caption) {
            label = captionOf(c.rich ? rich_.AddButton(object, "", words, 40, [] {})
                                     : plain_.AddButton(object, "", words, 40, [] {}));
        } else {
            label = c.rich ? &rich_.AddText(object, words, 40) : &plain_.AddText(object, words, 40);
        }
        ASSERT_NE(label, nullptr) << c.what;
        EXPECT_EQ(dynamic_cast<const RichText*>(label) != nullptr, c.rich) << c.what;
        EXPECT_EQ(tagShows(*label), !c.rich) << c.what << ": the tag shown as written";
        EXPECT_EQ(label->Layout().lines.size() > 1, c.rich) << c.what << ": wrapped to the rect";
    }
}

// The scale shrinks the 40-texel border on screen. At 0.5 it covers 20 units, so the probes at 5
// and 15 are red and the one at 30 is green; at 0.25 it covers 10 and the probe at 15 is green
// already.
TEST_F(UiKitTest, AFrameShowsItsCornersAtItsScale) {
    // Probes along the middle row, in from the left edge of a 600 × 400 rect.
    const struct {
        float scale;
        std::vector<std::uint32_t> colours;  // 5, 15 and 30 units in
    } cases[] = {
        {1.0f, {Red, Red, Red}},
        {0.5f, {Red, Red, Green}},
        {0.25f, {Red, Green, Green}},
    };
    for (const auto& c : cases) {
        SceneObject& object = Widget({0, 0}, {600, 400});
        Image& image = plain_.AddFrame(object, "frame", c.scale);
        EXPECT_EQ(image.Type(), ImageType::Sliced) << c.scale;
        Render();
        const float ins[] = {5, 15, 30};
        for (std::size_t i = 0; i < 3; ++i) {
            EXPECT_EQ(Rgb(PixelAtCanvas({-300 + ins[i], 0})), Rgb(c.colours[i]))
                << c.scale << " at " << ins[i];
        }
        // Clears the canvas, so the next scale is not drawn over this one.
        Destroy(object);
        Frames(1);
    }
    // The picture is shared by name, so a scale written into it would change every other image
    // that shows it.
    EXPECT_EQ(frame_->PixelsPerUnit(), Sprite::DefaultPixelsPerUnit) << "the picture itself kept";
    EXPECT_EQ(plain_.AddFrame(Widget({0, 0}, {10, 10}), "", 0.5f).GetSprite(), nullptr);
}

TEST_F(UiKitTest, AnAnchorPinsAWidgetToItsPointOfTheParent) {
    enum Along { Low, Mid, High };
    const struct {
        const char* name;
        Vector2 anchor;
        Along x, y;
    } cases[] = {
        {"TopLeft", UiAnchor::TopLeft, Low, High},
        {"Top", UiAnchor::Top, Mid, High},
        {"TopRight", UiAnchor::TopRight, High, High},
        {"Left", UiAnchor::Left, Low, Mid},
        {"Middle", UiAnchor::Middle, Mid, Mid},
        {"Right", UiAnchor::Right, High, Mid},
        {"BottomLeft", UiAnchor::BottomLeft, Low, Low},
        {"Bottom", UiAnchor::Bottom, Mid, Low},
        {"BottomRight", UiAnchor::BottomRight, High, Low},
    };
    // Off centre and not square, so a mixed-up axis or a position taken from the canvas would
    // show. It covers -300 to 500 across and -350 to 250 up, in canvas units.
    SceneObject& parent = Widget({100, -50}, {800, 600});
    Vector3 outer[4];
    RectTransform::Of(parent).GetWorldCorners(outer);
    // The parent's edge or centre along one axis, and the widget's same one.
    const auto point = [](const Vector3(&corners)[4], Along along, bool vertical) {
        // Corners 0 and 2 lie opposite each other, the low and the high one, so these two give the
        // extent along both axes.
        const float low = vertical ? corners[0].y : corners[0].x;
        const float high = vertical ? corners[2].y : corners[2].x;
        return along == Low ? low : along == High ? high : (low + high) / 2;
    };
    const auto centre = [](const Vector3(&corners)[4], bool vertical) {
        return vertical ? (corners[0].y + corners[2].y) / 2 : (corners[0].x + corners[2].x) / 2;
    };
    // Two widgets for each anchor. For TopRight, the pinned one has its own top right corner at
    // (500, 250) and covers 400 to 500 by 200 to 250, while the centred one has its middle there
    // and covers 450 to 550 by 225 to 275.
    for (const auto& c : cases) {
        Vector3 pinned[4], centred[4];
        RectTransform::Of(
            CreateWidget("pinned", &parent.transform(), UiPlace::At(c.anchor, {0, 0}, {100, 50})))
            .GetWorldCorners(pinned);
        RectTransform::Of(CreateWidget("centred", &parent.transform(),
                                       UiPlace::From(c.anchor, {0, 0}, {100, 50})))
            .GetWorldCorners(centred);
        EXPECT_NEAR(point(pinned, c.x, false), point(outer, c.x, false), 1e-4f) << c.name;
        EXPECT_NEAR(point(pinned, c.y, true), point(outer, c.y, true), 1e-4f) << c.name;
        EXPECT_NEAR(centre(centred, false), point(outer, c.x, false), 1e-4f) << c.name;
        EXPECT_NEAR(centre(centred, true), point(outer, c.y, true), 1e-4f) << c.name;
    }
}

}  // namespace
