/*
 * Sends simulated pointer input through the headless backend and counts the clicks a button
 * reports. The fixture builds a panel, a button on it and a label on the button, and subscribes a
 * counter to onClick. Tests give positions in canvas units, which ScreenOf turns into screen
 * points, and the input takes effect only as Frames runs. The tests then look at the click count,
 * the tint of the graphics, the log or the active scene.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_raycast.h"
#include "ui_fixture.h"

using namespace engine;
using namespace ui_testing;

namespace {

// Catches the pointer everywhere above the UI, as the game's touch shield does.
class Shield : public Behaviour, public UIRaycastTarget {
public:
    // Hits at any position, so no point on the screen gets past it.
    bool RaycastHit(Vector2) const override { return true; }
    // Has to rank above the button's canvas, or the button would receive the pointer first.
    int RaycastOrder() const override { return 1000; }
};

// A 400 × 200 button in a panel, its label a child; clicks counted.
class ButtonTest : public UITest {
protected:
    // The button is centred at (0, 300), so it covers x from -200 to 200 and y from 200 to 400.
    // The panel covers the whole canvas behind it.
    void SetUp() override {
        UITest::SetUp();
        panel_ = &AddRect("panel", {0, 0}, {1080, 1920});
        image_ = &AddImage("button", {0, 300}, {400, 200}, {1, 1, 1, 1}, &panel_->transform());
        button_ = &image_->sceneObject().AddComponent<Button>();
        label_ = &AddRect("label", {0, 0}, {300, 100}, &image_->transform())
                      .sceneObject()
                      .AddComponent<Text>();
        label_->SetText("Play");
        // The fixture keeps this subscription to itself, so tests can add listeners of their own
        // beside the counter.
        click_ = button_->onClick.Subscribe([this] { ++clicks_; });
    }
    void Press(Vector2 canvasPoint) { Backend().PressPointer(ScreenOf(canvasPoint)); }
    void Release(Vector2 canvasPoint) { Backend().ReleasePointer(ScreenOf(canvasPoint)); }

    RectTransform& Panel() { return *panel_; }
    Image& ButtonImage() { return *image_; }
    Button& TheButton() { return *button_; }
    Text& Label() { return *label_; }
    int Clicks() const { return clicks_; }

private:
    RectTransform* panel_ = nullptr;
    Image* image_ = nullptr;
    Button* button_ = nullptr;
    Text* label_ = nullptr;
    int clicks_ = 0;
    Subscription click_;
};

// A click needs both halves over the button, and the button has to be enabled and interactable, as
// does the group around it. Each row breaks at most one of these conditions.
TEST_F(ButtonTest, APressAndAReleaseOverTheSameButtonClickIt) {
    // The point called off is 500 units below the button's lower edge but still on the panel.
    const Vector2 on{100, 320}, onLabel{0, 300}, off{0, -300};
    const struct {
        const char* what;
        Vector2 press, release;
        bool interactable, groupInteractable, enabled;
        int clicks;
    } cases[] = {
        {"tap on it", on, on, true, true, true, 1},
        {"tap on its label", onLabel, onLabel, true, true, true, 1},
        {"moved off before the release", on, off, true, true, true, 0},
        {"pressed elsewhere", off, on, true, true, true, 0},
        {"not interactable", on, on, false, true, true, 0},
        {"in a group that is not interactable", on, on, true, false, true, 0},
        {"disabled", on, on, true, true, false, 0},
    };
    // Sits on the panel, the button's parent, so its setting has to reach the button from above.
    auto& group = Panel().sceneObject().AddComponent<CanvasGroup>();
    for (const auto& c : cases) {
        // The counter runs on through all the rows, so each row is measured by the difference.
        const int before = Clicks();
        // All three switches are set in every row, so that none keeps a state from the row before.
        TheButton().SetInteractable(c.interactable);
        group.SetInteractable(c.groupInteractable);
        TheButton().SetEnabled(c.enabled);
        Press(c.press);
        Release(c.release);
        // More frames than a tap needs, so a late or repeated click would be counted too.
        Frames(4);
        EXPECT_EQ(Clicks() - before, c.clicks) << c.what;
    }
}

// Steps through a tap frame by frame: the first frame handles the press and tints, the second
// handles the release, clicks and takes the tint back.
TEST_F(ButtonTest, TheHeadlessTapClicksOnceAndTintsWhilePressed) {
    Backend().Tap(ScreenOf({0, 300}));
    Frames(1);
    EXPECT_EQ(ButtonImage().TintColor(), Button::PressedTint) << "its own image, as none was set";
    EXPECT_EQ(Clicks(), 0) << "not before the release";
    Frames(1);
    EXPECT_EQ(Clicks(), 1);
    EXPECT_EQ(ButtonImage().TintColor(), Color::White());
    Frames(5);
    EXPECT_EQ(Clicks(), 1);

    // From here the label takes the tint in place of the button's own image, which must stay
    // white.
    TheButton().SetTargetGraphic(&Label());
    Press({0, 300});
    Frames(1);
    EXPECT_EQ(Label().TintColor(), Button::PressedTint);
    EXPECT_EQ(ButtonImage().TintColor(), Color::White());
    // The pointer is still down and no frame runs before the check, so deactivation itself has to
    // restore the colour.
    TheButton().sceneObject().SetActive(false);
    EXPECT_EQ(Label().TintColor(), Color::White()) << "a button that goes lets go";
}

// Covers the button in two ways, by a graphic and by a target that draws nothing, and removes each
// in turn.
TEST_F(ButtonTest, SomethingAboveTheButtonTakesThePointerInstead) {
    Image& backdrop = AddImage("modal backdrop", {0, 0}, {1080, 1920}, {0, 0, 0, 0.5f});
    Backend().Tap(ScreenOf({0, 300}));
    Frames(3);
    EXPECT_EQ(Clicks(), 0) << "a graphic drawn above it";

    Destroy(backdrop.sceneObject());
    // Lets the destruction take effect before the next tap.
    Frames(1);
    auto& shield = CreateObject("shield").AddComponent<Shield>();
    Backend().Tap(ScreenOf({0, 300}));
    Frames(3);
    EXPECT_EQ(Clicks(), 0) << "a shield above the UI";
    // The same tap now clicks, which shows that the two zeros above came from what was in the way.
    shield.SetEnabled(false);
    Backend().Tap(ScreenOf({0, 300}));
    Frames(3);
    EXPECT_EQ(Clicks(), 1);
}

// One click both destroys its own button and asks for another scene, while the event is still
// calling listeners. The counter must see that click, and nothing may break afterwards.
TEST_F(ButtonTest, ListenersMayDestroyTheButtonAndLoadAScene) {
    SceneManager::Register("next", 1, [](Scene&) { CreateObject("next scene's object"); });
    const Subscription destroy =
        TheButton().onClick.Subscribe([this] { Destroy(TheButton().sceneObject()); });
    const Subscription load =
        TheButton().onClick.Subscribe([] { SceneManager::LoadScene("next"); });
    Backend().Tap(ScreenOf({0, 300}));
    Frames(2);
    EXPECT_EQ(Clicks(), 1);
    // The same point holds no button any more, so the count stays at 1.
    Backend().Tap(ScreenOf({0, 300}));
    Frames(3);
    EXPECT_EQ(Clicks(), 1);
    EXPECT_EQ(SceneManager::GetActiveScene().Name(), "next");
}

// An exception from a listener must not leave the frame loop. The count of 1 shows the click was
// delivered, and the frame count of 2 that the frame it threw in was finished.
TEST_F(ButtonTest, AListenerThatThrowsIsLoggedAndTheFrameGoesOn) {
    const Subscription boom =
        TheButton().onClick.Subscribe([] { throw std::runtime_error("boom"); });
    LogCapture log;
    Backend().Tap(ScreenOf({0, 300}));
    Frames(2);
    EXPECT_EQ(Clicks(), 1);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "boom"));
    EXPECT_EQ(Time::FrameCount(), 2);
}

}  // namespace
