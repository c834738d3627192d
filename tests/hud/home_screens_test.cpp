/*
 * Plays the home screen, the knife chooser and the tutorial the way a player does, and checks the
 * state of the widgets and the colours of a saved picture. A test first sets the saved data it
 * depends on, then loads the scene, taps widgets by name and runs frames for fades to finish.
 * Picture checks give a rectangle as left, top, right and bottom on a 1080 by 1920 screen and ask
 * what share of it has a colour. The last part follows the tutorial over a running match.
 */
#include <gtest/gtest.h>

#include <string>

#include "balance/bot.h"
#include "core/data.h"
#include "engine/core/find.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/render/camera.h"
#include "engine/render/sprite.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "gameplay/match_fixture.h"
#include "hud/choose_knife_manager.h"
#include "hud/selected_knife_view.h"
#include "hud/tutorial_panel.h"
#include "scenes/scene_registry.h"
#include "support/game_fixture.h"
#include "support/saved_frame.h"
#include "support/widgets.h"

namespace tessaro {
namespace {

using testing_support::Goldish;
using testing_support::Pixel;
using testing_support::SavedFrame;
using testing_support::Whitish;

// The home screen as a player reaches it: start-up, then Home.
class HomeScreensTest : public testing_support::GameTest {
protected:
    void OpenHome() {
        scenes::RegisterScenes();
        engine::SceneManager::LoadScene("Init");
        // Home is reached through the start-up scene, not loaded directly; the limit of 200 makes
        // a start-up that hangs fail instead of running on.
        ASSERT_TRUE(Engine().RunUntil(
            [] { return engine::SceneManager::GetActiveScene().Name() == "Home"; }, 200));
        Frames(40);  // the shield fades out
    }
    SavedFrame Save(const std::string& name) {
        return testing_support::SaveAndRead(Backend(), Folder(), DataDir() / ".." / "..", name);
    }
    // A widget of the home screen by name, shown or hidden.
    engine::SceneObject* Named(const std::string& name) {
        // A missing widget is recorded as a failure and answered with an empty object, so callers
        // can chain a call without a null check and the rest of the test still reports.
        if (engine::SceneObject* widget = testing_support::FindWidget(name)) return widget;
        ADD_FAILURE() << "no widget named " << name;
        static engine::SceneObject& none = engine::CreateObject("none");
        return &none;
    }
    // Taps a widget where it shows on the screen, as a player would.
    void TapOn(const std::string& name) {
        ASSERT_TRUE(testing_support::TapWidget(Backend(), name)) << "no widget named " << name;
        Frames(2);
    }
};

// Green below 210 keeps bright yellow out and blue below 110 keeps white out; (240, 150, 40)
// passes.
bool Orange(Pixel p) { return p.r > 200 && p.g > 100 && p.g < 210 && p.b < 110; }
bool Teal(Pixel p) { return p.g > 120 && p.b > 110 && p.r < 120; }
bool Dark(Pixel p) { return p.r + p.g + p.b < 60; }

TEST_F(HomeScreensTest, TheFirstHomeScreenShowsNoPromotionsTutorialOrHint) {
    OpenHome();
    for (const char* hidden :
         {"PellmorView", "QuillanView", "TutorialButton", "ChangeKnifeTitle"}) {
        EXPECT_FALSE(Named(hidden)->ActiveSelf()) << hidden;
    }
    for (const char* shown :
         {"Play", "KnivesButton", "SoundButton", "HighScore", "SelectedKnife"}) {
        EXPECT_TRUE(Named(shown)->ActiveInHierarchy()) << shown;
    }
    const SavedFrame frame = Save("screen_home_first");
    ASSERT_TRUE(frame.Loaded());
    // This is the rectangle that must be over 0.4 teal once the tile shows, so a share this low
    // means the tile is absent.
    EXPECT_LT(frame.Share(95, 1670, 245, 1820, Teal), 0.05f) << "no Pellmor tile";
    EXPECT_GT(frame.Share(300, 1240, 780, 1330, Orange), 0.5f) << "the Play button";
}

TEST_F(HomeScreensTest, AfterTheFirstLaunchTheWholeHomeScreenShows) {
    Data::SetIsFirstLaunch(false);
    OpenHome();
    for (const char* shown : {"PellmorView", "QuillanView", "TutorialButton", "ChangeKnifeTitle"}) {
        EXPECT_TRUE(Named(shown)->ActiveSelf()) << shown;
    }
    const SavedFrame frame = Save("screen_home");
    ASSERT_TRUE(frame.Loaded());
    // The title's gold letters, the chosen knife's silver blade in the middle.
    EXPECT_GT(frame.Share(90, 250, 990, 380, Goldish), 0.2f) << "title";
    EXPECT_GT(frame.Share(515, 600, 565, 850, Whitish), 0.3f) << "the selected knife";
    EXPECT_GT(frame.Share(300, 1240, 780, 1330, Orange), 0.5f) << "the Play button";
    EXPECT_GT(frame.Share(95, 1670, 245, 1820, Teal), 0.4f) << "the Pellmor tile";
    EXPECT_GT(frame.Share(835, 1670, 985, 1820, Orange), 0.3f) << "the Quillan tile";
    // Thin letters fill little of their box, so text gets a far lower bar than a solid button.
    EXPECT_GT(frame.Share(400, 1670, 680, 1720, Whitish), 0.05f) << "BEST";

    TapOn("PellmorView");
    ASSERT_EQ(Backend().OpenedUrls().size(), 1u);
    EXPECT_NE(Backend().OpenedUrls()[0].find("pellmor"), std::string::npos);
}

TEST_F(HomeScreensTest, TheKnifeSelectionWorksByTaps) {
    Data::SetIsFirstLaunch(false);
    OpenHome();
    auto* chooser = engine::FindFirstObjectByType<ChooseKnifeManager>();
    ASSERT_NE(chooser, nullptr);
    EXPECT_FLOAT_EQ(chooser->canvasGroup->Alpha(), 0.0f);
    TapOn("KnivesButton");
    // Full alpha right after the two frames of the tap: the chooser opens without the fade that
    // the tutorial is given 30 frames for.
    EXPECT_FLOAT_EQ(chooser->canvasGroup->Alpha(), 1.0f);
    EXPECT_TRUE(Data::ChooseKnifePanelWasShowed());

    const SavedFrame frame = Save("screen_knives");
    ASSERT_TRUE(frame.Loaded());
    EXPECT_GT(frame.Share(380, 280, 700, 380, Goldish), 0.1f) << "the title";
    EXPECT_GT(frame.Share(515, 450, 565, 650, Whitish), 0.2f) << "the preview";
    // Every knife but the first two starts locked: black silhouettes in the grid.
    EXPECT_GT(frame.Share(532, 1120, 548, 1270, Dark), 0.5f) << "a locked knife";
    EXPECT_LT(frame.Share(220, 1120, 236, 1270, Dark), 0.2f) << "an unlocked knife";

    TapOn("Knife4");
    // Searching backwards from position 0 can find the text only at the very start, so this is a
    // starts-with test.
    EXPECT_EQ(chooser->unlockText->GetText().rfind("Play ", 0), 0u)
        << chooser->unlockText->GetText();
    // The index stays at the 1 a new install starts with; tapping Knife4 changes the text but not
    // the choice.
    EXPECT_EQ(Data::SelectedKnifeIndex(), 1) << "a locked knife is not chosen";
    TapOn("Knife0");
    EXPECT_EQ(chooser->unlockText->GetText(), "");
    EXPECT_EQ(Data::SelectedKnifeIndex(), 0);
    TapOn("Close");
    EXPECT_FLOAT_EQ(chooser->canvasGroup->Alpha(), 0.0f);
    const auto* view = engine::FindFirstObjectByType<SelectedKnifeView>();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->view->GetSprite()->Name(), "knife_0") << "the home screen follows the choice";
}

TEST_F(HomeScreensTest, TheTutorialPagesByTapsAndSwipesAndClosesForGood) {
    Data::SetIsFirstLaunch(false);
    OpenHome();
    auto* tutorial = engine::FindFirstObjectByType<TutorialPanel>();
    ASSERT_NE(tutorial, nullptr);
    EXPECT_FALSE(tutorial->IsShown()) << "the home screen opens it only on request";
    TapOn("TutorialButton");
    Frames(30);
    EXPECT_FLOAT_EQ(tutorial->canvasGroup->Alpha(), 1.0f);
    const SavedFrame frame = Save("screen_tutorial");
    ASSERT_TRUE(frame.Loaded());
    EXPECT_GT(frame.Share(250, 300, 830, 380, Goldish), 0.1f) << "the heading";
    EXPECT_GT(frame.Share(400, 560, 680, 800, Orange), 0.3f)
        << "the target of the throwing pictures";
    EXPECT_GT(frame.Share(300, 1540, 780, 1620, Orange), 0.4f) << "Next";

    // Index of the first active slide, or -1 when none is, which no check below accepts.
    const auto shown = [&] {
        for (std::size_t i = 0; i < tutorial->slides.size(); ++i) {
            if (tutorial->slides[i]->ActiveSelf()) return static_cast<int>(i);
        }
        return -1;
    };
    // Press and release are queued together and differ in x alone: -300 goes from the middle of
    // the screen, 540, to 240.
    const auto swipe = [&](float dx) {
        Backend().PressPointer({540, 900});
        Backend().ReleasePointer({540 + dx, 900});
        Frames(3);
    };
    swipe(-300);
    EXPECT_EQ(shown(), 1) << "a swipe to the left turns the page";
    swipe(300);
    EXPECT_EQ(shown(), 0);
    TapOn("Next");
    TapOn("Next");
    EXPECT_EQ(shown(), 2);
    // On the last page the same button closes the panel, which is why the next tap on it ends the
    // tutorial.
    EXPECT_EQ(tutorial->nextButtonText->GetText(), "Close");
    TapOn("Next");
    Frames(30);
    EXPECT_FALSE(tutorial->IsShown());
    // Closing the panel here also clears the flag for opening it at the start of a match.
    EXPECT_FALSE(TutorialPanel::ShouldShowTutorialOnStart());
}

}  // namespace
}  // namespace tessaro

namespace tessaro {
namespace {

// The tutorial in the match: at the first match of an install only.
class MatchTutorialTest : public testing_support::MatchTest {};

TEST_F(MatchTutorialTest, TheFirstMatchOpensTheTutorialAtOnceAndALaterOneDoesNot) {
    UseLevel({.health = 5});
    scenes::RegisterScenes();
    engine::SceneManager::LoadScene("Game");
    Frames(1);
    auto* tutorial = engine::FindFirstObjectByType<TutorialPanel>();
    ASSERT_NE(tutorial, nullptr);
    EXPECT_FLOAT_EQ(tutorial->canvasGroup->Alpha(), 1.0f) << "no fade in the first frame";
    EXPECT_TRUE(Data::GamePaused());
    EXPECT_EQ(tutorial->nextButtonText->GetText(), "Next");

    // A tap over it throws nothing; the bot reads it through and closes it.
    ASSERT_TRUE(WaitUntilReady());
    // The knife is ready at this point, so a throw that fails to happen is the tutorial's doing.
    Tap();
    Frames(30);
    EXPECT_FALSE(Data::GameStarted()) << "the tap fell on the tutorial";
    // Taken while the game is paused and compared after the panel has closed, so a second counted
    // meanwhile would show.
    const std::int32_t timeLeft = Data::TimeLeft();
    auto bot = balance::Bot::Make("perfect", 1);
    // Waits for isProcessing as well as IsShown, because the pause is checked next and is released
    // once closing has finished. The bot acts after the frame, so its tap takes effect in the
    // following one; 600 rounds is the limit.
    for (int i = 0; i < 600 && (tutorial->IsShown() || tutorial->isProcessing); ++i) {
        Frames(1);
        bot->AfterFrame(Backend());
    }
    EXPECT_FALSE(tutorial->IsShown());
    EXPECT_FALSE(Data::GamePaused()) << "released once it has closed";
    EXPECT_EQ(Data::TimeLeft(), timeLeft) << "the timer held while it was open";
    EXPECT_FALSE(TutorialPanel::ShouldShowTutorialOnStart());

    // The next match on this install starts without it.
    engine::SceneManager::LoadScene("Game");
    Frames(2);
    // Loading the scene again replaced its objects, so the earlier pointer must not be used and
    // the panel is looked up anew.
    tutorial = engine::FindFirstObjectByType<TutorialPanel>();
    ASSERT_NE(tutorial, nullptr);
    EXPECT_FALSE(tutorial->IsShown());
    EXPECT_FALSE(Data::GamePaused());
}

}  // namespace
}  // namespace tessaro
