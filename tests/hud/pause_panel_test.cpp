/*
 * Checks the pause panel inside a running match, from its own methods, from taps and from the
 * system's pause signal. SetUp starts the match and records each state event in a list; the tests
 * then run a chosen number of frames to stop in the middle of a fade or after it. The event comes
 * with the request, while the game's pause flag follows when the fade has ended, so the two are
 * checked at different moments.
 */
#include <gtest/gtest.h>

#include "engine/render/camera.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "gameplay/match_fixture.h"
#include "hud/pause_panel.h"
#include "support/widgets.h"

namespace tessaro {
namespace {

class PausePanelTest : public testing_support::MatchTest {
protected:
    void SetUp() override {
        MatchTest::SetUp();
        UseLevel({.health = 5});
        StartMatch();
        panel = engine::FindFirstObjectByType<PausePanel>();
        ASSERT_NE(panel, nullptr);
        // The event is static, not a member of this panel. The handler writes to the fixture's
        // list, so the fixture also keeps the subscription.
        stateChanged =
            PausePanel::OnStateChanged.Subscribe([this](bool state) { events.push_back(state); });
    }
    float Alpha() { return panel->canvasGroup->Alpha(); }
    // Taps a widget of the match screen by its object's name.
    void TapOn(const std::string& name) {
        EXPECT_TRUE(testing_support::TapWidget(Backend(), name, true))
            << "no widget named " << name;
    }

    PausePanel* panel = nullptr;
    std::vector<bool> events;
    // Declared after events, so it is destroyed before the list that the handler writes to.
    engine::Subscription stateChanged;
};

// The frame counts bracket the fade: the game is not paused after 10 frames and is after 20. A
// Continue during the fade is ignored, which is why the same call is made again once the panel is
// fully shown.
TEST_F(PausePanelTest, ShowingFadesInRaisesTheEventAtOnceAndPausesWhenShown) {
    panel->Show();
    EXPECT_EQ(events, (std::vector<bool>{true}));
    EXPECT_GT(Alpha(), 0.0f);
    EXPECT_TRUE(panel->canvasGroup->BlocksRaycasts());
    Frames(10);
    EXPECT_FALSE(Data::GamePaused()) << "not before the fade has ended";
    panel->OnContinueClick();
    EXPECT_EQ(events.size(), 1u) << "Continue waits for the fade";
    Frames(10);
    EXPECT_FLOAT_EQ(Alpha(), 1.0f);
    EXPECT_TRUE(Data::GamePaused());
    panel->OnContinueClick();
    EXPECT_EQ(events, (std::vector<bool>{true, false}));
    Frames(20);
    EXPECT_FLOAT_EQ(Alpha(), 0.0f);
    EXPECT_FALSE(Data::GamePaused());
    EXPECT_FALSE(panel->canvasGroup->BlocksRaycasts());
}

// With nothing to fade, one frame is enough for each change.
TEST_F(PausePanelTest, WithoutACanvasGroupItPausesAndResumesAtOnce) {
    panel->canvasGroup = nullptr;
    panel->Show();
    Frames(1);
    EXPECT_TRUE(Data::GamePaused());
    panel->OnContinueClick();
    Frames(1);
    EXPECT_FALSE(Data::GamePaused()) << "Continue must still answer";
    EXPECT_EQ(events, (std::vector<bool>{true, false}));
}

TEST_F(PausePanelTest, TheSystemPauseShowsItAndResumingLeavesItUp) {
    Backend().SimulatePause(true);
    Frames(20);
    EXPECT_EQ(events, (std::vector<bool>{true}));
    EXPECT_TRUE(Data::GamePaused());
    Backend().SimulatePause(false);
    Frames(20);
    EXPECT_FLOAT_EQ(Alpha(), 1.0f);
    // Paused again while shown: the event again, the fade-in from 1.
    Backend().SimulatePause(true);
    Frames(1);
    EXPECT_EQ(events, (std::vector<bool>{true, true}));
    EXPECT_FLOAT_EQ(Alpha(), 1.0f);
}

// The waits of 5 and 2 frames are shorter than a fade, so the next request arrives while one is
// running. The 30 frames at the end leave time for the last request to finish.
TEST_F(PausePanelTest, OverlappingRequestsEndInTheStateOfTheLastOne) {
    panel->Show();
    Frames(20);
    panel->Hide();
    Frames(5);
    panel->Show();  // during the fade-out
    Frames(30);
    EXPECT_FLOAT_EQ(Alpha(), 1.0f);
    EXPECT_TRUE(Data::GamePaused());
    EXPECT_TRUE(panel->canvasGroup->Interactable());
    EXPECT_TRUE(panel->canvasGroup->BlocksRaycasts());
    panel->Hide();
    Frames(5);
    panel->Show();
    Frames(2);
    panel->Hide();  // during the fade-in
    Frames(30);
    EXPECT_FLOAT_EQ(Alpha(), 0.0f);
    EXPECT_FALSE(Data::GamePaused());
    EXPECT_FALSE(panel->canvasGroup->BlocksRaycasts());
}

TEST_F(PausePanelTest, ThePauseButtonOpensItAndNeverThrows) {
    ASSERT_TRUE(WaitUntilReady());
    // Taken before any tap, so a throw caused by any of the taps below would show as a difference.
    const int moves = Data::MovesCount();
    TapOn("PauseButton");
    Frames(3);
    EXPECT_EQ(Data::MovesCount(), moves);
    EXPECT_EQ(events, (std::vector<bool>{true}));
    Frames(20);
    // While it is shown, a tap on it throws nothing either.
    TapOn("PauseButton");
    Frames(3);
    EXPECT_EQ(events, (std::vector<bool>{true})) << "the open panel covers the pause button";
    Tap();
    Frames(3);
    EXPECT_EQ(Data::MovesCount(), moves);
    // Continue still answers at the same time as the pause button is covered, so the panel takes
    // taps itself.
    TapOn("Continue");
    Frames(25);
    EXPECT_FALSE(Data::GamePaused());
}

TEST_F(PausePanelTest, EndGameLeavesForTheSummaryFromAnyState) {
    panel->Show();
    // Three frames are well inside the fade-in, so EndGame must work before the panel is fully
    // shown, unlike Continue.
    Frames(3);
    TapOn("EndGame");
    Frames(2);
    EXPECT_TRUE(InGameOverScene());
}

}  // namespace
}  // namespace tessaro
