/*
 * Runs a match in simulated frames, 60 to the second, and checks the countdown, the messages it
 * triggers and how those messages slide. Start sets the time parameter and the level before it
 * starts the match, then looks up the timer and the message box; a throw sets the clock going. As
 * seconds pass, the timer rewrites its label, fires timed events into the message box and ends the
 * match at zero. The last fixture uses the same match set-up but drives the message box directly.
 */
#include <gtest/gtest.h>

#include "core/game_param.h"
#include "core/match_events.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rich_text.h"
#include "engine/ui/text.h"
#include "gameplay/match_fixture.h"
#include "hud/message_box.h"
#include "hud/over_ui_panel.h"
#include "hud/pause_panel.h"
#include "hud/timer_view.h"
#include "sound/sound_manager.h"

namespace tessaro {
namespace {

TEST(TimerFormatTest, MinutesAndTwoDigitSeconds) {
    // Only the seconds are padded: 65 is one minute and five seconds, shown as 1:05, while 600
    // keeps both minute digits.
    const struct {
        int seconds;
        const char* text;
    } cases[] = {{120, "2:00"}, {65, "1:05"}, {9, "0:09"}, {600, "10:00"}, {0, "0:00"}};
    for (const auto& c : cases) EXPECT_EQ(TimerView::Format(c.seconds), c.text);
}

class TimerViewTest : public testing_support::MatchTest {
protected:
    void Start(int seconds) {
        GameParam::InitWith({{"time", seconds}});
        UseLevel({.health = 50});
        StartMatch();
        timer = engine::FindFirstObjectByType<TimerView>();
        banner = engine::FindFirstObjectByType<MessageBox>();
        ASSERT_NE(timer, nullptr);
    }
    std::string Shown() { return timer->label->GetText(); }

    TimerView* timer = nullptr;
    MessageBox* banner = nullptr;
};

TEST_F(TimerViewTest, TheCountdownWaitsForTheFirstThrowAndHoldsWhilePaused) {
    Start(120);
    EXPECT_EQ(Shown(), "2:00");
    Frames(300);
    EXPECT_EQ(Shown(), "2:00") << "no throw, no countdown";
    ThrowAndLand(1);  // the throw starts the countdown
    Frames(59);
    EXPECT_EQ(Shown(), "2:00");
    Frames(1);
    EXPECT_EQ(Shown(), "1:59") << "a second after the throw";
    engine::FindFirstObjectByType<PausePanel>()->Show();
    Frames(300);
    EXPECT_EQ(Shown(), "1:59") << "held while paused";
    engine::FindFirstObjectByType<PausePanel>()->Hide();
    // Twenty frames are a third of a second, so a pause that restarted the running second would
    // still show 1:59 here.
    Frames(20);
    EXPECT_EQ(Shown(), "1:58") << "the second that passed ticks as soon as the pause ends";
}

TEST_F(TimerViewTest, TimedEventsFireOnceWithTheMinutesFilledIn) {
    Start(62);
    // Removes the shipped events, so the counter, banner and beeps below come from this event
    // alone.
    timer->timedEvents.clear();
    TimedEvent minute;
    minute.name = "{minutes} minute left, {minutes}!";
    minute.time = 60;
    minute.duration = 1.0f;
    minute.color = {1.0f, 0.8f, 0.2f, 1.0f};
    int fired = 0;
    // The subscription follows the event into the timer's list.
    const auto subscription = minute.onEvent.Subscribe([&] { ++fired; });
    timer->timedEvents.push_back(std::move(minute));
    // The countdown's first second starts a second after the match does.
    ThrowAndLand(1);
    // These 200 frames are about 3.3 s: the initial wait of one second and then two ticks, 62 to
    // 60, with the third tick still ahead.
    Frames(200);
    EXPECT_EQ(Shown(), "1:00");
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(banner->Text(), "1 minute left, 1!");
    EXPECT_EQ(banner->label->GetColor(), (engine::Color{1.0f, 0.8f, 0.2f, 1.0f}));
    EXPECT_TRUE(timer->timedEvents.empty());
    // The shipped beep plays twice per event.
    EXPECT_EQ(PlayedClips("time_left"), 2);
    Frames(120);
    EXPECT_EQ(fired, 1) << "once a match";
}

TEST_F(TimerViewTest, TheShippedEventForTheStartingTimeShowsBeforeAnyThrow) {
    Start(120);
    EXPECT_EQ(banner->Text(), "2 minutes to go!");
}

TEST_F(TimerViewTest, TimeOutShowsOutOfTimeInRedAndLoadsTheSummary) {
    Start(2);
    std::string reason;
    const auto subscription =
        MatchEvents::OnMatchEnd.Subscribe([&](const std::string& r) { reason = r; });
    ThrowAndLand(1);
    // Three seconds and five spare frames: one second of waiting, two of countdown.
    Frames(60 * 3 + 5);
    EXPECT_EQ(Shown(), "0:00");
    EXPECT_EQ(banner->Text(), "Out of Time");
    EXPECT_EQ(banner->label->GetColor(), MessageBox::Red);
    EXPECT_EQ(reason, "Out of Time");
    EXPECT_TRUE(engine::FindFirstObjectByType<OverUiPanel>()->IsShown());
    EXPECT_TRUE(Game().TouchesBlocked());
    EXPECT_EQ(Data::CurrentGameState(), Data::GameState::Playing)
        << "time does not change the state";
    Frames(125);
    EXPECT_TRUE(InGameOverScene());
}

class MessageBoxTest : public testing_support::MatchTest {};

TEST_F(MessageBoxTest, TheFirstMessageSkipsTheSlideInTheNextSlidesFromTheLeft) {
    UseLevel({.health = 50});
    StartMatch();
    MessageBox* banner = engine::FindFirstObjectByType<MessageBox>();
    auto* rect = banner->GetComponent<engine::RectTransform>();
    // The match start already showed the first message: it stood where it was.
    EXPECT_FALSE(banner->skipFirstAppear);
    Frames(60 * 3);  // slid out by now
    // The left anchor is 0 in place, 1 a full width out to the right and -1 a full width out to
    // the left.
    EXPECT_NEAR(rect->AnchorMin().x, 1.0f, 1e-4f);
    banner->ShowMessage("Second", 1.0f);
    EXPECT_EQ(banner->Text(), "Second");
    // The first of 30 steps runs inside ShowMessage, so the anchor is already at -1 + 1/30, about
    // -0.967, and 29 frames finish the slide.
    EXPECT_NEAR(rect->AnchorMin().x, -1.0f + 1.0f / 30.0f, 1e-4f)
        << "slides in from a width to the left";
    Frames(29);
    EXPECT_NEAR(rect->AnchorMin().x, 0.0f, 1e-4f);
    EXPECT_NEAR(rect->AnchorMax().x, 1.0f, 1e-4f);
    // A new message replaces it at once and slides in again.
    banner->ShowMessage("Third", 1.0f);
    EXPECT_NEAR(rect->AnchorMin().x, -1.0f + 1.0f / 30.0f, 1e-4f);
    // 29 frames to slide in, 60 for the one second on show and 30 to slide out.
    Frames(29 + 60 + 30);
    EXPECT_NEAR(rect->AnchorMin().x, 1.0f, 1e-4f) << "out to the right";
}

}  // namespace
}  // namespace tessaro
