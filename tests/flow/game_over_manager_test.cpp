/*
 * Checks the match summary from the loading of its scene to the handing over of the score: the
 * breakdown, the countdown ring, submission by tap or by time, and the scene that follows.
 * OpenSummary writes an ended match into Data, loads the scene and notes the time; RunUntil and
 * TapOn then move the test on from there. Submission depends on the platform: during a platform
 * match the score is reported and the summary stays, otherwise Home is loaded. The main fixture
 * goes through the Init scene to have the loader's shield, and a second one does without it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/data.h"
#include "core/game_over_data.h"
#include "core/game_param.h"
#include "engine/core/find.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rich_text.h"
#include "flow/game_over_manager.h"
#include "flow/persistent_manager.h"
#include "gameplay/dynamic_knife_controller.h"
#include "gameplay/game_manager.h"
#include "hud/pause_panel.h"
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

// How a match ended: the points of its breakdown and what was left.
struct Ending {
    int hits = 0;
    int bonuses = 0;
    int targets = 0;
    // A second is worth 10 points and a life 100, unless the match rules set other factors.
    int secondsLeft = 0;
    int livesLeft = 0;
};

// The summary as a match leaves it: the loader from start-up, its shield
// down, the match state as the match left it.
class GameOverTest : public testing_support::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        // The scenes are loaded by name, so they have to be registered first.
        scenes::RegisterScenes();
        engine::SceneManager::LoadScene("Init");
        Frames(1);
        // The shield blocks raycasts while it is up, so taps would not reach the summary if it
        // stayed.
        PersistentManager::StopLoading(true);
    }

    void OpenSummary(const Ending& ending) {
        // Must come before GameOverData() is read, which is null once a match has been submitted.
        Data::Init();
        const auto breakdown = Data::GameOverData();
        breakdown->Score = ending.hits;
        breakdown->BonusesScore = ending.bonuses;
        breakdown->MonstersScore = ending.targets;
        // The score without time and lives; the summary adds those when it opens. With 500 hits,
        // 37 seconds and 2 lives, 500 is set here and 1,070 is read afterwards.
        Data::SetScore(ending.hits + ending.bonuses + ending.targets);
        Data::SetTimeLeft(ending.secondsLeft);
        Data::SetLivesCount(ending.livesLeft);
        engine::SceneManager::LoadScene("GameOver");
        Frames(1);  // the summary's first frame
        // Taken after the first frame, so the times in the tests count from there and not from the
        // loading.
        opened = engine::Time::TimeSinceStart();
    }

    // Looked up at each call because loading a scene replaces the manager. The result is
    // dereferenced unchecked, so call this while the summary is the open scene.
    GameOverManager& Summary() { return *engine::FindFirstObjectByType<GameOverManager>(); }
    float Fill() { return Summary().submitButtonView->FillAmount(); }
    std::string Scene() { return engine::SceneManager::GetActiveScene().Name(); }
    engine::CanvasGroup& Shield() { return *PersistentManager::Instance()->faderCanvasGroup; }
    // Hits, time, lives, bonuses, targets, total: the tables of expected labels follow this order.
    std::vector<std::string> Labels() {
        GameOverManager& s = Summary();
        return {s.scoreText->GetText(),         s.timeScoreText->GetText(),
                s.livesScoreText->GetText(),    s.bonusesScoreText->GetText(),
                s.monstersScoreText->GetText(), s.scoreTotalText->GetText()};
    }
    float SinceOpened() { return engine::Time::TimeSinceStart() - opened; }
    // Frames until the summary has been open this long.
    void RunUntil(float seconds) {
        // The small allowance keeps rounding in the summed frame times from costing one more
        // frame.
        Engine().RunUntil([&] { return SinceOpened() >= seconds - 1e-4f; }, 2000);
    }

    static engine::SceneObject* Named(const std::string& name) {
        return testing_support::FindWidget(name);
    }
    // Taps a widget where it shows on the screen, as a player would.
    void TapOn(const std::string& name) {
        // A failed ASSERT leaves this helper but not the test that called it, so the lines after
        // the call still run.
        ASSERT_TRUE(testing_support::TapWidget(Backend(), name)) << name;
        Frames(2);  // press, then release
    }

    float opened = 0.0f;
};

// In the last row the time gives 1234 * 1,500 = 1,851,000 and the lives 6,000; with 113,395 points
// from the match that makes 1,970,395. The factor is grouped, the 1234 before it is not.
TEST_F(GameOverTest, TheBreakdownShowsTheFactorsGroupsThePointsAndAddsUp) {
    const struct {
        const char* why;
        platform::MatchRules rules;
        Ending ending;
        std::vector<std::string> labels;
        int total;
    } cases[] = {
        {"nothing left at the end, default values",
         {},
         {.hits = 1200, .bonuses = 150, .targets = 800},
         {"1,200", "0 x 10", "0 x 100", "150", "800", "2,150"},
         2150},
        {"time and lives left",
         {},
         {.hits = 500, .secondsLeft = 37, .livesLeft = 2},
         {"500", "37 x 10", "2 x 100", "0", "0", "1,070"},
         1070},
        {"counts are never grouped, points always",
         {{"score_per_second_left", 1500}, {"score_per_life_left", 2000}},
         {.hits = 12345, .bonuses = 1050, .targets = 100000, .secondsLeft = 1234, .livesLeft = 3},
         {"12,345", "1234 x 1,500", "3 x 2,000", "1,050", "100,000", "1,970,395"},
         12345 + 1050 + 100000 + 1234 * 1500 + 3 * 2000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        Data::RestoreInitialState();
        // Otherwise the 2,150 of the first row would remain the best, and the 1,070 of the second
        // could not show that it was stored.
        Data::SetHighScore(0);
        // Set before the summary opens, since it multiplies by these factors then. An empty set
        // leaves the defaults.
        GameParam::InitWith(c.rules);
        OpenSummary(c.ending);
        EXPECT_EQ(Labels(), c.labels);
        EXPECT_EQ(Data::Score(), c.total);
        EXPECT_EQ(Data::GameOverData()->TotalScore(), c.total);
        // Stored at once: the best is kept even if the player never submits.
        EXPECT_EQ(Data::HighScore(), c.total);
        EXPECT_EQ(Named("HighScore")->GetComponent<engine::RichText>()->GetText(), c.labels.back());
    }
}

TEST_F(GameOverTest, WithoutAPlatformMatchTheCountdownSubmitsAfterTenAndAHalfSecondsAndGoesHome) {
    OpenSummary({.hits = 700, .targets = 500, .secondsLeft = 20, .livesLeft = 1});
    const int total = 700 + 500 + 200 + 100;
    // The ring stays full for about 3.5 s and then empties over 7, so the score is submitted near
    // 10.5. At 7.0 s that leaves 3.5 / 7, which is half.
    RunUntil(3.4f);
    EXPECT_FLOAT_EQ(Fill(), 1.0f) << "full while the breakdown is read";
    RunUntil(3.6f);
    EXPECT_LT(Fill(), 1.0f);
    EXPECT_GT(Fill(), 0.95f);
    RunUntil(7.0f);
    EXPECT_NEAR(Fill(), 0.5f, 0.02f);
    RunUntil(10.4f);
    EXPECT_EQ(Scene(), "GameOver") << "not before 10.4 s";
    EXPECT_EQ(Data::Score(), total);

    // The scene may change on any of the next few frames, so the test stops at the change and
    // checks the time afterwards.
    Engine().RunUntil([&] { return Scene() != "GameOver"; }, 30);
    EXPECT_EQ(Scene(), "Home");
    EXPECT_LE(SinceOpened(), 10.6f);
    // Raised at once; Home has just begun to lower it.
    EXPECT_GT(Shield().Alpha(), 0.9f);
    EXPECT_TRUE(Shield().BlocksRaycasts());
    // Submitting clears the match but not the best score, which is checked last.
    EXPECT_EQ(Data::Score(), 0);
    EXPECT_EQ(Data::GameOverData(), nullptr);
    EXPECT_TRUE(Platform().finalScores.empty());
    EXPECT_EQ(Data::HighScore(), total);
}

TEST_F(GameOverTest, ATapDuringAPlatformMatchReportsTheScoreAndStaysUnderTheShield) {
    // Set before the summary opens, because the running scores are sent while it adds up.
    Platform().matchInProgress = true;
    OpenSummary({.hits = 900, .bonuses = 300, .secondsLeft = 5, .livesLeft = 2});
    const int total = 900 + 300 + 200 + 50;
    // Each bonus went to the platform as the running score.
    EXPECT_EQ(Platform().currentScores, (std::vector<int>{1400, total}));
    RunUntil(1.0f);
    // The tap comes while the ring is still full, so it cannot be the countdown that submits.
    ASSERT_EQ(Fill(), 1.0f);

    TapOn("Submit");
    EXPECT_EQ(Platform().finalScores, std::vector<int>{total}) << "the score from before the reset";
    EXPECT_EQ(Data::Score(), 0);
    EXPECT_FLOAT_EQ(Shield().Alpha(), 1.0f);
    EXPECT_TRUE(Shield().BlocksRaycasts());

    // The platform takes it from here: nothing loads, the countdown never starts.
    RunUntil(12.0f);
    EXPECT_EQ(Scene(), "GameOver");
    EXPECT_FLOAT_EQ(Fill(), 1.0f);
    TapOn("Submit");
    EXPECT_EQ(Platform().finalScores.size(), 1u) << "the shield takes the second tap";
    EXPECT_EQ(Scene(), "GameOver");
}

TEST_F(GameOverTest, TheScreenShowsTheBreakdownAndTheCountdownRing) {
    OpenSummary({.hits = 4200, .bonuses = 450, .targets = 2300, .secondsLeft = 37, .livesLeft = 2});
    RunUntil(6.5f);  // the ring a little over half full
    const SavedFrame frame = testing_support::SaveAndRead(
        Backend(), Folder(), DataDir() / ".." / "..", "screen_summary");
    ASSERT_TRUE(frame.Loaded());
    // Matches a strong red with a middling green and little blue, so white and blue both fail it.
    const auto orange = [](Pixel p) { return p.r > 200 && p.g > 100 && p.g < 210 && p.b < 110; };
    const auto panel = [](Pixel p) { return p.b > p.g + 30 && p.b > 70; };
    // Share takes left, top, right and bottom in pixels, with y running down: the title lies at
    // 160 and the submit button at 1650.
    EXPECT_GT(frame.Share(120, 450, 960, 1150, panel), 0.4f) << "the panel";
    EXPECT_GT(frame.Share(330, 160, 750, 220, Goldish), 0.15f) << "the title";
    // The middles of the five breakdown lines, 115 pixels apart. The strip between caption and
    // number must be almost free of white, so words that run over their column are caught.
    for (const int row : {335, 450, 565, 680, 795}) {
        EXPECT_GT(frame.Share(270, row - 25, 500, row + 25, Whitish), 0.05f)
            << "the caption at " << row;
        EXPECT_GT(frame.Share(760, row - 25, 900, row + 25, Whitish), 0.08f)
            << "the number at " << row;
        EXPECT_LT(frame.Share(520, row - 25, 630, row + 25, Whitish), 0.02f)
            << "between, at " << row;
    }
    EXPECT_GT(frame.Share(380, 990, 700, 1080, Goldish), 0.25f) << "the total";
    EXPECT_GT(frame.Share(470, 1650, 610, 1690, orange), 0.6f) << "the submit button";
    // Filled clockwise from the top: the right of the ring is still gold, the top left gone.
    EXPECT_GT(frame.Share(635, 1470, 660, 1495, Goldish), 0.5f) << "ring, top right";
    EXPECT_LT(frame.Share(420, 1470, 445, 1495, Goldish), 0.1f) << "ring, top left";
}

TEST_F(GameOverTest, OpenedWithNoMatchPlayedItShowsZerosAndSaysSo) {
    engine::LogCapture log;
    // Loaded directly and not through OpenSummary, so no match data has been prepared.
    engine::SceneManager::LoadScene("GameOver");
    Frames(1);
    EXPECT_EQ(Labels(), (std::vector<std::string>{"0", "0 x 10", "0 x 100", "0", "0", "0"}));
    EXPECT_TRUE(
        log.Contains(engine::LogLevel::Warning, "the match summary opened with no match played"));
    // Submitting must still lead Home when there was nothing to count.
    TapOn("Submit");
    EXPECT_EQ(Scene(), "Home");
}

// Opened straight from the engine, with no start-up scene and so no shield.
class GameOverWithoutLoaderTest : public testing_support::GameTest {};

TEST_F(GameOverWithoutLoaderTest, ASecondSubmissionDoesNothing) {
    scenes::RegisterScenes();
    Platform().matchInProgress = true;
    Data::Init();
    Data::AddHitScore();
    engine::SceneManager::LoadScene("GameOver");
    Frames(1);
    auto* summary = engine::FindFirstObjectByType<GameOverManager>();
    ASSERT_NE(summary, nullptr);
    // Read once the summary is open, so it includes whatever the summary added.
    const int total = Data::Score();
    // Called directly and twice. No shield is there to catch a second tap, so the manager itself
    // has to ignore it.
    summary->OnSubmitScoreClick();
    summary->OnSubmitScoreClick();
    Frames(1);
    EXPECT_EQ(Platform().finalScores, std::vector<int>{total});
    EXPECT_EQ(engine::SceneManager::GetActiveScene().Name(), "GameOver")
        << "no Home behind the platform";
}

// From the match to the summary and on, the way a player goes.
TEST_F(GameOverTest, AMatchCountsAsProOrPracticeAndItsScoreGoesOnFromTheSummary) {
    // The tutorial must not open over the match, as the test waits for touches to be let through.
    TutorialPanel::SetShouldShowTutorialOnStart(false);
    for (const bool cash : {false, true}) {
        SCOPED_TRACE(cash ? "for cash" : "practice");
        GameParam::InitWith({{"isCash", cash}});
        Platform().matchInProgress = cash;
        engine::SceneManager::LoadScene("Game");
        // Throwing needs all of this at once: a knife that is ready, touches not blocked and the
        // shield down. The game manager may not exist at first, hence the null check.
        ASSERT_TRUE(Engine().RunUntil(
            [this] {
                const auto* game = engine::FindFirstObjectByType<GameManager>();
                return game && game->CurrentKnife() && game->CurrentKnife()->IsReadyToThrow() &&
                       !game->TouchesBlocked() && !Shield().BlocksRaycasts();
            },
            300));
        Backend().Tap({540, 1300});
        // Gives the knife time to fly and stick before the score is read.
        Frames(60);
        const int scoreInMatch = Data::Score();
        EXPECT_GT(scoreInMatch, 0) << "the knife stuck";
        engine::FindFirstObjectByType<PausePanel>()->OnEndGameClick();
        Frames(2);
        ASSERT_EQ(Scene(), "GameOver");
        const int total = Data::Score();
        // The rules set above hold just the cash flag, so the default factors of 10 and 100 apply.
        EXPECT_EQ(total, scoreInMatch + Data::TimeLeft() * 10 + Data::LivesCount() * 100);
        TapOn("Submit");
        if (cash) {
            // The practice round came first and reported nothing, so the list holds this one
            // score.
            EXPECT_EQ(Platform().finalScores, std::vector<int>{total});
        } else {
            Frames(1);
            EXPECT_EQ(Scene(), "Home");
        }
    }
    // One round of each kind was played, so neither may have been counted as the other.
    EXPECT_EQ(Data::CountOfPracticeGamesPlayed(), 1);
    EXPECT_EQ(Data::CountOfProGamesPlayed(), 1);
}

}  // namespace
}  // namespace tessaro
