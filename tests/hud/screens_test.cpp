#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "balance/bot.h"
#include "gameplay/match_fixture.h"
#include "hud/message_box.h"
#include "hud/pause_panel.h"
#include "hud/timer_view.h"
#include "hud/tutorial_panel.h"
#include "support/saved_frame.h"

namespace tessaro {
namespace {

using testing_support::Pixel;
using testing_support::Reddish;
using testing_support::Whitish;
using Frame = testing_support::SavedFrame;

class ScreensTest : public testing_support::MatchTest {
protected:
    Frame Save(const std::string& name) {
        return testing_support::SaveAndRead(Backend(), Folder(), DataDir() / ".." / "..", name);
    }
    void PlayAWhile(int frames) {
        balance::PerfectBot bot;
        for (int i = 0; i < frames; ++i) {
            Frames(1);
            bot.AfterFrame(Backend());
        }
    }
};

TEST_F(ScreensTest, MidMatchTheWholeHeadsUpDisplayShows) {
    TutorialPanel::SetShouldShowTutorialOnStart(false);
    tessaro::scenes::RegisterScenes();
    engine::SceneManager::LoadScene("Game");
    PlayAWhile(150);
    const Frame frame = Save("screen_match");
    ASSERT_TRUE(frame.Loaded());
    // Score digits top left, the timer top right: white type on the dark sky.
    EXPECT_GT(frame.Share(50, 40, 400, 130, Whitish), 0.04f) << "score";
    EXPECT_GT(frame.Share(760, 40, 1030, 130, Whitish), 0.04f) << "timer";
    // The health bar's red fill under the top row, hearts bottom left.
    EXPECT_GT(frame.Share(260, 215, 820, 250, Reddish), 0.3f) << "health bar";
    EXPECT_GT(frame.Share(40, 1790, 560, 1880, Reddish), 0.2f) << "lives";
    // The knives counter bottom right.
    EXPECT_GT(frame.Share(850, 1790, 1040, 1880, Whitish), 0.04f) << "knives left";
    // Nowhere a blank screen: the sky and the target differ across the picture.
    EXPECT_NE(frame.Share(0, 0, 1080, 1920, Whitish), 0.0f);
}

TEST_F(ScreensTest, ThePausePanelCoversTheMatch) {
    UseLevel({.health = 5});
    StartMatch();
    engine::FindFirstObjectByType<PausePanel>()->Show();
    Frames(30);
    const Frame frame = Save("screen_pause");
    ASSERT_TRUE(frame.Loaded());
    // The dimmed match around the panel, and the panel's words.
    const Pixel corner = frame.At(20, 960);
    EXPECT_LT(corner.r + corner.g + corner.b, 160) << "dimmed";
    EXPECT_GT(frame.Share(300, 580, 780, 700, Whitish), 0.05f) << "the title";
    EXPECT_GT(frame.Share(380, 860, 700, 980, Whitish), 0.03f) << "Continue";
}

TEST_F(ScreensTest, TheBannerShowsItsMessage) {
    UseLevel({.health = 5});
    StartMatch();
    auto* banner = engine::FindFirstObjectByType<MessageBox>();
    banner->SetRed();
    banner->ShowMessage("Out of Knives", 10);
    Frames(40);
    const Frame frame = Save("screen_banner");
    ASSERT_TRUE(frame.Loaded());
    // The banner's middle row, 420 above the centre: red words.
    EXPECT_GT(frame.Share(200, 480, 880, 600, [](Pixel p) { return p.r > 180 && p.g < 140; }),
              0.04f);
}

// Ten seconds left: "Hurry up!" slides in and the whole banner swells and
// shrinks while it shows, then stands still at its own size.
TEST_F(ScreensTest, TheHurryUpBannerPulsesWhileItShows) {
    UseLevel({.health = 5});
    StartMatch();
    auto* timer = engine::FindFirstObjectByType<TimerView>();
    auto* banner = engine::FindFirstObjectByType<MessageBox>();
    ASSERT_TRUE(timer && banner);
    ASSERT_TRUE(banner->transform().Parent());
    engine::Transform& swelling = *banner->transform().Parent();
    timer->Display(10);
    EXPECT_EQ(banner->Text(), "Hurry up!");
    float smallest = 10.0f;
    float largest = 0.0f;
    for (int i = 0; i < 90; ++i) {
        Frames(1);
        smallest = std::min(smallest, swelling.LocalScale().x);
        largest = std::max(largest, swelling.LocalScale().x);
        if (i == 45) Save("screen_hurry_up");
    }
    EXPECT_GT(largest - smallest, 0.05f) << "it pulses";
    EXPECT_GE(smallest, 0.94f);
    EXPECT_LE(largest, 1.06f);
    Frames(180);
    EXPECT_EQ(swelling.LocalScale().x, 1.0f) << "still once the message is gone";
}

}  // namespace
}  // namespace tessaro
