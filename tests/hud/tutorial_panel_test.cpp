/*
 * Builds small scenes by hand, each holding a swipe detector and a hidden three-slide tutorial,
 * and checks how the tutorial opens, turns and closes. Loading a scene calls Build, which points
 * panel at the new tutorial; Show and Hide fade its canvas group, while clicks and swipes change
 * the slide once no fade is running. In the match scene it opens by itself according to a stored
 * flag and holds the match paused; elsewhere it waits for Show. The tests see all this through the
 * canvas group, the active slides, the marker alphas, the stored flag and the pause state.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/data.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/core/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "hud/swipe_detector.h"
#include "hud/tutorial_panel.h"
#include "support/game_fixture.h"

namespace tessaro {
namespace {

constexpr engine::Color MarkerColor{0.2f, 0.6f, 0.9f, 1.0f};

// Scenes named like the game's, each with a swipe detector and a hidden
// tutorial of three slides.
class TutorialPanelTest : public testing_support::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        for (const auto& [name, index] : {std::pair{"Home", 1}, {"Game", 2}}) {
            engine::SceneManager::Register(name, index, [this](engine::Scene&) { Build(); });
        }
    }
    void Build() {
        engine::CreateObject("SwipeDetector").AddComponent<SwipeDetector>();
        engine::SceneObject& root = engine::CreateObject("Tutorial");
        auto& group = root.AddComponent<engine::CanvasGroup>();
        group.SetAlpha(0.0f);
        group.SetInteractable(false);
        group.SetBlocksRaycasts(false);
        // Replaced on each load, so a pointer copied from an earlier scene must not be used after
        // the next Load.
        panel = &root.AddComponent<TutorialPanel>();
        panel->canvasGroup = &group;
        for (int i = 0; i < 3; ++i) {
            engine::SceneObject& slide = engine::CreateObject("Slide", &root.transform());
            slide.SetActive(false);
            panel->slides.emplace_back(slide);
            engine::SceneObject& point = engine::CreateObject("Point", &root.transform());
            auto& image = point.AddComponent<engine::Image>();
            image.SetColor(MarkerColor);
            panel->points.emplace_back(image);
        }
        engine::SceneObject& next = engine::CreateObject("Next", &root.transform());
        panel->nextButton = &next.AddComponent<engine::Button>();
        engine::SceneObject& caption = engine::CreateObject("Caption", &next.transform());
        panel->nextButtonText = &caption.AddComponent<engine::Text>();
        engine::SceneObject& close = engine::CreateObject("Close", &root.transform());
        panel->closeButton = &close.AddComponent<engine::Button>();
    }
    void Load(const char* scene) { ASSERT_TRUE(engine::SceneManager::LoadScene(scene)); }
    // Opens it in a scene where it waits for Show, and lets the fade end.
    void LoadAndShow(const char* scene) {
        Load(scene);
        Frames(1);
        panel->Show();
        // The fade takes 0.3 s, or 18 frames, so 20 are enough for it to end.
        Frames(20);
        ASSERT_FALSE(panel->isProcessing);
    }

    // Lists the indices of the slides whose own active flag is set, whatever the group's alpha; an
    // open tutorial gives one, a closing one may give none.
    std::vector<int> ShownSlides() const {
        std::vector<int> shown;
        for (std::size_t i = 0; i < panel->slides.size(); ++i) {
            if (panel->slides[i]->ActiveSelf()) shown.push_back(static_cast<int>(i));
        }
        return shown;
    }
    // Returns the alphas in slide order, 1 for the current slide and 0.4 for the others, and
    // checks on the way that nothing but the alpha has changed.
    std::vector<float> MarkerAlphas() const {
        std::vector<float> alphas;
        for (const auto& point : panel->points) {
            const engine::Color c = point->GetColor();
            EXPECT_EQ(c.WithAlpha(1.0f), MarkerColor) << "the marker keeps its colour";
            alphas.push_back(c.a);
        }
        return alphas;
    }
    std::string Caption() const { return panel->nextButtonText->GetText(); }
    float Alpha() const { return panel->canvasGroup->Alpha(); }
    bool Hidden() const {
        return Alpha() == 0.0f && !panel->canvasGroup->BlocksRaycasts() &&
               !panel->canvasGroup->Interactable();
    }
    // The stored flag as written, -1 when never written.
    int StoredFlag() { return Engine().Settings().GetInt("ShouldShowTutorialOnStart", -1); }
    // A drag across the middle of the screen; positive is rightwards.
    void Swipe(float dx, float dy = 0.0f) {
        // From the centre, 300 px passes the detector's threshold of 200 and 150 px does not; the
        // two frames take the press and the release.
        Backend().PressPointer({540, 960});
        Backend().ReleasePointer({540 + dx, 960 + dy});
        Frames(2);
    }
    // Raises the click event directly, so the handler runs whatever the canvas group or the
    // pointer is doing.
    void ClickNext() { panel->nextButton->onClick.Raise(); }
    void ClickClose() { panel->closeButton->onClick.Raise(); }

    TutorialPanel* panel = nullptr;
};

TEST_F(TutorialPanelTest, NextWalksTheSlidesAndPastTheLastClosesAndClearsTheFlag) {
    LoadAndShow("Home");
    EXPECT_FLOAT_EQ(Alpha(), 1.0f);
    EXPECT_EQ(ShownSlides(), (std::vector<int>{0}));
    EXPECT_EQ(MarkerAlphas(), (std::vector<float>{1.0f, 0.4f, 0.4f}));
    EXPECT_EQ(Caption(), "Next");

    ClickNext();
    EXPECT_EQ(ShownSlides(), (std::vector<int>{1}));
    EXPECT_EQ(MarkerAlphas(), (std::vector<float>{0.4f, 1.0f, 0.4f}));
    EXPECT_EQ(Caption(), "Next");
    ClickNext();
    EXPECT_EQ(ShownSlides(), (std::vector<int>{2}));
    EXPECT_EQ(MarkerAlphas(), (std::vector<float>{0.4f, 0.4f, 1.0f}));
    EXPECT_EQ(Caption(), "Close");
    EXPECT_EQ(StoredFlag(), -1);

    // Some other panel holds the match: closing outside the match scene leaves it alone.
    Data::SetGamePaused(true);
    // On the last slide the button means close: the flag is written and the slides go at once, the
    // canvas group only after the fade.
    ClickNext();
    EXPECT_TRUE(ShownSlides().empty()) << "every slide hidden while it fades out";
    EXPECT_EQ(MarkerAlphas(), (std::vector<float>{0.4f, 0.4f, 0.4f}));
    EXPECT_EQ(StoredFlag(), 0);
    EXPECT_FALSE(TutorialPanel::ShouldShowTutorialOnStart());
    EXPECT_TRUE(panel->isProcessing);
    EXPECT_TRUE(panel->canvasGroup->BlocksRaycasts()) << "input stays caught during the fade";
    Frames(20);
    EXPECT_TRUE(Hidden());
    EXPECT_FALSE(panel->isProcessing);
    EXPECT_TRUE(Data::GamePaused());
}

TEST_F(TutorialPanelTest, SidewaysSwipesTurnTheSlidesAndUpOrDownDoNothing) {
    LoadAndShow("Home");
    // Hidden by hand so that a redraw can be seen; the index stays at 0 because there is no slide
    // before the first.
    panel->slides[0]->SetActive(false);
    Swipe(300);
    EXPECT_EQ(ShownSlides(), (std::vector<int>{0}))
        << "a right swipe on the first slide redraws it";
    EXPECT_EQ(panel->currentSlideIndex, 0);
    Swipe(-300);
    EXPECT_EQ(ShownSlides(), (std::vector<int>{1}));
    Swipe(-300);
    EXPECT_EQ(ShownSlides(), (std::vector<int>{2}));
    EXPECT_EQ(Caption(), "Close");
    Swipe(300);
    EXPECT_EQ(ShownSlides(), (std::vector<int>{1}));
    EXPECT_EQ(Caption(), "Next");
    Swipe(0, 300);
    Swipe(0, -300);
    Swipe(-150);  // too short
    EXPECT_EQ(ShownSlides(), (std::vector<int>{1}));
    Swipe(-300);
    Swipe(-300);  // past the last
    EXPECT_TRUE(ShownSlides().empty());
    EXPECT_EQ(StoredFlag(), 0);
    Frames(20);
    EXPECT_TRUE(Hidden());
}

TEST_F(TutorialPanelTest, SlideChangesAndCloseWaitForAFade) {
    Load("Home");
    Frames(1);
    panel->Show();
    Frames(3);
    ASSERT_TRUE(panel->isProcessing);
    ClickNext();
    Swipe(-300);
    ClickClose();
    EXPECT_EQ(ShownSlides(), (std::vector<int>{0}));
    Frames(20);
    EXPECT_FLOAT_EQ(Alpha(), 1.0f) << "the refused Close did not close it";
    EXPECT_EQ(StoredFlag(), -1);

    // The Close button leaves the current slide active through the fade, unlike Next on the last
    // slide, which hides them all first.
    ClickNext();
    ClickClose();
    ASSERT_TRUE(panel->isProcessing);
    EXPECT_EQ(StoredFlag(), 0);
    ClickNext();
    Swipe(-300);
    Swipe(300);
    EXPECT_EQ(ShownSlides(), (std::vector<int>{1})) << "nothing turns while it fades out";
    Frames(20);
    EXPECT_TRUE(Hidden());
}

TEST_F(TutorialPanelTest, TheMatchSceneOpensItAtOnceOnTheFirstFrameAndHoldsTheMatchUntilClosed) {
    Load("Game");
    EXPECT_TRUE(Hidden()) << "nothing before the first frame";
    Frames(1);
    EXPECT_EQ(Alpha(), 1.0f) << "no fade";
    EXPECT_TRUE(panel->canvasGroup->BlocksRaycasts());
    EXPECT_TRUE(panel->canvasGroup->Interactable());
    EXPECT_FALSE(panel->isProcessing);
    EXPECT_TRUE(Data::GamePaused());
    EXPECT_EQ(ShownSlides(), (std::vector<int>{0}));

    ClickClose();
    // Ten frames fall short of the 18-frame fade; the 15 after them pass its end, and only then is
    // the match released.
    Frames(10);
    EXPECT_TRUE(Data::GamePaused()) << "held until the fade-out has ended";
    Frames(15);
    EXPECT_TRUE(Hidden());
    EXPECT_FALSE(Data::GamePaused());
    EXPECT_EQ(StoredFlag(), 0);

    // The next match starts without it.
    Load("Game");
    // The reload built a new panel, so what keeps it shut is the flag stored at the last closing,
    // not anything the old panel held.
    Frames(5);
    EXPECT_TRUE(Hidden());
    EXPECT_TRUE(ShownSlides().empty());
    EXPECT_FALSE(Data::GamePaused());
}

TEST_F(TutorialPanelTest, TheMatchSceneOpensItOnlyWhileTheStoredFlagIsOne) {
    // Only 1 opens it, and a missing key counts as 1; 2 stays shut just as 0 does.
    const struct {
        const char* what;
        std::optional<int> stored;
        bool opens;
    } cases[] = {
        {"a fresh install", std::nullopt, true},
        {"stored 1", 1, true},
        {"stored 0", 0, false},
        {"any other number", 2, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each row starts with no key, so the first one reads as a fresh install; the pause is
        // lifted because a row that opened leaves it on.
        Engine().Settings().DeleteKey("ShouldShowTutorialOnStart");
        if (c.stored) Engine().Settings().SetInt("ShouldShowTutorialOnStart", *c.stored);
        Data::SetGamePaused(false);
        Load("Game");
        Frames(1);
        EXPECT_EQ(Alpha(), c.opens ? 1.0f : 0.0f);
        EXPECT_EQ(Data::GamePaused(), c.opens);
    }
}

TEST_F(TutorialPanelTest, ElsewhereItOpensOnlyThroughShowWithAFadeOfThreeTenths) {
    Load("Home");
    Frames(5);
    EXPECT_TRUE(Hidden());
    EXPECT_TRUE(ShownSlides().empty());
    panel->Show();
    EXPECT_EQ(ShownSlides(), (std::vector<int>{0}));
    EXPECT_TRUE(panel->canvasGroup->BlocksRaycasts());
    // 1/60 s frames: the first step runs in Show, so 9 steps make 0.15 s.
    Frames(8);
    EXPECT_NEAR(Alpha(), 0.5f, 0.01f);
    EXPECT_TRUE(panel->isProcessing);
    // Fourteen steps in all; the fade needs 18, so up to ten more frames leave room for rounding
    // at its end.
    Frames(5);  // 0.233 s
    EXPECT_TRUE(panel->isProcessing);
    EXPECT_LT(Alpha(), 1.0f);
    EXPECT_TRUE(Engine().RunUntil([this] { return !panel->isProcessing; }, 10));
    EXPECT_EQ(Alpha(), 1.0f);
    EXPECT_FALSE(Data::GamePaused()) << "only the match scene's tutorial holds the match";
}

TEST_F(TutorialPanelTest, AHiddenPanelIgnoresSwipes) {
    Load("Home");
    Frames(1);
    // Four left swipes would open slides 0, 1 and 2 and then close the tutorial, writing the flag,
    // if the hidden panel heard them.
    for (int i = 0; i < 4; ++i) {
        Swipe(-300);
        EXPECT_EQ(Alpha(), 0.0f) << "no flash of the popup";
    }
    Swipe(300);
    EXPECT_EQ(panel->currentSlideIndex, -1);
    EXPECT_TRUE(ShownSlides().empty());
    EXPECT_EQ(StoredFlag(), -1) << "the player has not seen it yet";

    // Nor once it has been closed again.
    panel->Show();
    Frames(20);
    // Next makes slide 1 current and closing leaves the index there, so any swipe heard afterwards
    // would move it from 1.
    ClickNext();
    ClickClose();
    Frames(20);
    ASSERT_TRUE(Hidden());
    for (int i = 0; i < 3; ++i) Swipe(-300);
    EXPECT_EQ(panel->currentSlideIndex, 1);
    EXPECT_EQ(Alpha(), 0.0f);
}

TEST_F(TutorialPanelTest, OverlappingShowAndHideEndWhereTheLastOneAsked) {
    LoadAndShow("Home");
    panel->Hide();
    // Five of the 18 fade-out frames, so Show has to win over a fade already under way.
    Frames(5);
    panel->Show();  // during the fade-out
    Frames(30);
    EXPECT_EQ(Alpha(), 1.0f);
    EXPECT_TRUE(panel->canvasGroup->BlocksRaycasts());
    EXPECT_TRUE(panel->canvasGroup->Interactable());
    EXPECT_FALSE(panel->isProcessing);
    // The fade-out still ran when it opened, so no slide was chosen; Next shows the first.
    EXPECT_EQ(panel->currentSlideIndex, -1);
    ClickNext();
    EXPECT_EQ(ShownSlides(), (std::vector<int>{0}));

    panel->Hide();
    Frames(30);
    panel->Show();
    // Two frames in, and the opposite case: Hide has to win, and no late step of the fade-in may
    // bring the panel back.
    Frames(2);
    panel->Hide();  // during the fade-in
    Frames(30);
    EXPECT_TRUE(Hidden());
    EXPECT_FALSE(panel->isProcessing);
}

TEST_F(TutorialPanelTest, ADisabledPanelHearsNoSwipesUntilEnabledAgain) {
    LoadAndShow("Home");
    panel->SetEnabled(false);
    // The count drops from 2 to 1, so disabling really unsubscribes and does not just ignore the
    // event; enabling adds it back.
    EXPECT_EQ(SwipeDetector::OnSwipe.Count(), 1u) << "only the do-nothing subscriber is left";
    Swipe(-300);
    EXPECT_EQ(ShownSlides(), (std::vector<int>{0}));
    panel->SetEnabled(true);
    EXPECT_EQ(SwipeDetector::OnSwipe.Count(), 2u);
    Swipe(-300);
    EXPECT_EQ(ShownSlides(), (std::vector<int>{1}));
}

}  // namespace
}  // namespace tessaro
