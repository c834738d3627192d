/*
 * Puts HUD views on a bare canvas, feeds them through the shared game data or their own methods,
 * and checks the text, fill and slots they show. Widget makes a child of the canvas for a view,
 * and the test attaches the view and points its fields at the texts or images it should write.
 * Setters such as SetLivesCount then reach the view without a direct call, while count-ups, bar
 * fills and floating labels also need frames to run. The labels come from templates and are
 * followed through a reference that turns false once the object is gone.
 */
#include <gtest/gtest.h>

#include "core/data.h"
#include "core/level_data.h"
#include "engine/core/scene_object.h"
#include "engine/core/template.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rich_text.h"
#include "engine/ui/text.h"
#include "hud/high_score.h"
#include "hud/life_view.h"
#include "hud/lives_view_panel.h"
#include "hud/monster_health_view.h"
#include "hud/moves_label.h"
#include "hud/moves_view.h"
#include "hud/score_label.h"
#include "hud/score_view.h"
#include "scenes/game_templates.h"
#include "scenes/hud_templates.h"
#include "support/game_fixture.h"

namespace tessaro {
namespace {

// Views on a canvas of their own.
class ViewsTest : public testing_support::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        canvas = &engine::CreateObject("Canvas");
        canvas->AddComponent<engine::Canvas>();
    }
    engine::SceneObject& Widget(const std::string& name) {
        engine::SceneObject& o = engine::CreateObject(name, &canvas->transform());
        o.AddComponent<engine::RectTransform>();
        return o;
    }
    engine::SceneObject* canvas = nullptr;
};

TEST_F(ViewsTest, TheLivesRowGrowsInReverseOrderAndLosesFromTheTop) {
    engine::SceneObject& row = Widget("Lives");
    auto& panel = row.AddComponent<LivesViewPanel>();
    // The row is its own container, so the slots become its direct children and can be checked by
    // child index.
    panel.container = &row;
    panel.liveViewTemplate = &scenes::LifeSlotTemplate();
    Data::SetLivesCount(3);
    ASSERT_EQ(panel.livesViews.size(), 3u);
    // Slot 2 first, slot 0 last.
    EXPECT_EQ(&row.transform().GetChild(0), &panel.livesViews[2]->transform());
    EXPECT_EQ(&row.transform().GetChild(2), &panel.livesViews[0]->transform());
    for (const auto& slot : panel.livesViews) EXPECT_TRUE(slot->lifeEnabledView->Enabled());

    Data::SetLivesCount(2);
    // Losing a life switches a slot to its disabled image and keeps the slot; only a higher count
    // adds more.
    EXPECT_EQ(panel.livesViews.size(), 3u);
    EXPECT_FALSE(panel.livesViews[2]->lifeEnabledView->Enabled());
    EXPECT_TRUE(panel.livesViews[2]->lifeDisabledView->Enabled());
    EXPECT_EQ(panel.GetLatestLostLifeView(), &panel.livesViews[1]->sceneObject());

    Data::SetLivesCount(5);
    ASSERT_EQ(panel.livesViews.size(), 5u);
    // New slots go in front: slot 4 is now the first child, and slot 2 is lit again.
    EXPECT_EQ(&row.transform().GetChild(0), &panel.livesViews[4]->transform());
    for (const auto& slot : panel.livesViews) EXPECT_TRUE(slot->lifeEnabledView->Enabled());
}

TEST_F(ViewsTest, TheKnivesCounterShowsPlainDigits) {
    engine::SceneObject& counter = Widget("Knives");
    auto& view = counter.AddComponent<MovesView>();
    auto& text = counter.AddComponent<engine::Text>();
    view.dataText = &text;
    Data::SetMovesCount(1234);
    EXPECT_EQ(text.GetText(), "1234");
}

TEST_F(ViewsTest, TheHealthBarShowsScaledNumbersAndAnimatesItsFill) {
    engine::SceneObject& bar = Widget("Health");
    auto& view = bar.AddComponent<MonsterHealthView>();
    auto& fill = bar.AddComponent<engine::Image>();
    fill.SetType(engine::ImageType::Filled);
    fill.SetFillAmount(0.0f);
    view.healthView = &fill;
    view.amountText =
        &engine::CreateObject("Amount", &bar.transform()).AddComponent<engine::RichText>();
    Platform().matchInProgress = true;
    // The half keeps the product with 98 midway between whole numbers, so a small float error
    // cannot change the 19.
    Platform().sharedValues = {19.5f / 98.0f};  // multiplier 1 + 19 = 20

    // A new level: its health first (against the last initial health), then the level itself.
    Data::SetEnemyHealth(5);
    Data::OnLevelCreated.Raise(LevelData{});
    EXPECT_EQ(view.initialHealth, 5);
    EXPECT_EQ(view.multiplier, 20);
    // Both numbers are health times the multiplier: 5 × 20 is 100, and later 3 × 20 is 60.
    EXPECT_EQ(view.amountText->GetText(), "100/100");
    Frames(30);
    EXPECT_FLOAT_EQ(fill.FillAmount(), 1.0f);

    Data::SetEnemyHealth(3);
    EXPECT_EQ(view.amountText->GetText(), "60/100");
    // Twelve frames are not enough for the bar to reach its new level of 3/5, so the fill is
    // caught between 0.6 and 1.
    Frames(12);
    const float partway = fill.FillAmount();
    EXPECT_GT(partway, 0.6f);
    EXPECT_LT(partway, 1.0f);
    // A second update in the same frame: only its animation runs, from where the first had got.
    Data::SetEnemyHealth(2);
    Data::SetEnemyHealth(0);
    EXPECT_EQ(view.amountText->GetText(), "0/100");
    Frames(30);
    EXPECT_FLOAT_EQ(fill.FillAmount(), 0.0f);
}

TEST_F(ViewsTest, CountUpsAddExactlyTheirNumbersWhateverTheFrames) {
    engine::SceneObject& score = Widget("Score");
    auto& view = score.AddComponent<ScoreView>();
    view.canUpdateUI = false;
    view.textMesh = &score.AddComponent<engine::RichText>();
    Frames(1);
    view.AddScore(10, 0.2f);
    // Each count-up takes 0.2 s, or 12 frames, and the second starts after 6, so they overlap; the
    // total must still be 10 + 25.
    Frames(6);
    view.AddScore(25, 0.2f);
    Frames(5);
    EXPECT_GT(view.localScore, 0);
    Frames(20);
    EXPECT_EQ(view.localScore, 35);
    EXPECT_EQ(view.textMesh->GetText(), "35");
    view.AddScore(1234, 0.0f);
    EXPECT_EQ(view.localScore, 1269) << "a count-up of no duration adds at once";
    EXPECT_EQ(view.textMesh->GetText(), "1,269");
}

TEST_F(ViewsTest, ScoreViewsFollowTheScoreAndSurviveTheirOwnDestruction) {
    // Adds nothing to StatView, so the text it shows is the base class's own placeholder.
    struct Plain : StatView {};
    Plain* plain = nullptr;
    {
        // Its fields set before it wakes, as a scene builds it.
        engine::BuildScope scope;
        engine::SceneObject& base = Widget("Base");
        plain = &base.AddComponent<Plain>();
        plain->uiText = &base.AddComponent<engine::Text>();
    }
    EXPECT_EQ(plain->uiText->GetText(), "Override UpdateUI");

    engine::SceneObject& live = Widget("Live");
    auto& view = live.AddComponent<ScoreView>();
    view.textMesh = &live.AddComponent<engine::RichText>();
    engine::SceneObject& best = Widget("Best");
    auto& high = best.AddComponent<HighScore>();
    high.textMesh = &best.AddComponent<engine::RichText>();
    Data::Init();
    Data::AddScore(12345);
    EXPECT_EQ(view.textMesh->GetText(), "12,345");
    EXPECT_EQ(high.textMesh->GetText(), "12,345");
    engine::Destroy(live);
    Data::AddScore(1);  // the destroyed view is skipped
    EXPECT_EQ(high.textMesh->GetText(), "12,346");
}

TEST_F(ViewsTest, FloatingLabelsLiveTheirSpanAndCarryTheirAmount) {
    Frames(1);
    struct Case {
        const engine::Template* original;
        float delay;
        // Frames at 60 to the second. The half-second delay is 30 frames, so 67 is within a frame
        // of 38 + 30.
        int lifeFrames;
    } cases[] = {{&scenes::ScoreLabelTemplate(), 0.0f, 38},
                 {&scenes::ScoreLabelTemplate(), 0.5f, 67},
                 {&scenes::MovesLabelTemplate(), 0.0f, 79}};
    for (const Case& c : cases) {
        engine::SceneObject& label = engine::Instantiate(
            *c.original, {1, 2, 0}, engine::Quaternion::Identity(), &canvas->transform());
        if (auto* score = label.GetComponent<ScoreLabel>()) {
            score->Init(1234, c.delay);
            EXPECT_EQ(score->text->GetText(), "+1,234");
        }
        if (auto* moves = label.GetComponent<MovesLabel>()) {
            moves->Init(3);
            EXPECT_EQ(moves->textView->GetText(), "+3");
        }
        EXPECT_NEAR(label.transform().Position().x, 1.0f, 1e-3f) << "made at a world position";
        const engine::Ref<engine::SceneObject> ref(label);
        // Checked three frames before the expected end and three after it: for 38, alive at 35 and
        // gone at 41. Past that, only the reference may be asked, not label.
        Frames(c.lifeFrames - 3);
        EXPECT_TRUE(ref) << c.lifeFrames;
        Frames(6);
        EXPECT_FALSE(ref) << c.lifeFrames;
    }
}

// The match keeps its labels and shows them again: a kept one hides when
// done and, shown again, starts over with its new amount.
TEST_F(ViewsTest, AKeptLabelHidesWhenDoneAndPlaysAgainFromTheStart) {
    Frames(1);
    struct Case {
        const engine::Template* original;
        int lifeFrames;
    } cases[] = {{&scenes::ScoreLabelTemplate(), 38}, {&scenes::MovesLabelTemplate(), 79}};
    for (const Case& c : cases) {
        engine::SceneObject& label = engine::Instantiate(
            *c.original, {1, 2, 0}, engine::Quaternion::Identity(), &canvas->transform());
        const engine::Ref<engine::SceneObject> ref(label);
        auto* score = label.GetComponent<ScoreLabel>();
        auto* moves = label.GetComponent<MovesLabel>();
        // The two labels name their text field differently, so a common base pointer serves both;
        // both texts are RichText, which the cast further down relies on.
        engine::Graphic* text = score ? static_cast<engine::Graphic*>(score->text.Get())
                                      : static_cast<engine::Graphic*>(moves->textView.Get());
        const auto show = [&](std::int32_t amount) {
            if (score) {
                // Set before Init, and what makes the label hide at its end instead of being
                // destroyed.
                score->keptForReuse = true;
                score->Init(amount, 0.0f);
            } else {
                moves->keptForReuse = true;
                moves->Init(amount);
            }
        };
        show(7);
        Frames(c.lifeFrames + 3);
        ASSERT_TRUE(ref) << "kept, not destroyed";
        EXPECT_FALSE(label.ActiveSelf());
        EXPECT_FLOAT_EQ(text->DrawnAlpha(), 0.0f) << "faded out at the end";

        label.transform().SetPosition({-1, 0, 0});
        // Activated first, as the finished label had switched itself off; then it gets its new
        // amount and Replay starts it over.
        label.SetActive(true);
        show(9);
        if (score) {
            score->Replay();
        } else {
            moves->Replay();
        }
        // No frame has run since the replay, so alpha and scale must be reset by the calls
        // themselves.
        EXPECT_FLOAT_EQ(text->DrawnAlpha(), 1.0f);
        EXPECT_EQ(static_cast<engine::RichText*>(text)->GetText(), "+9");
        if (score) {
            EXPECT_FLOAT_EQ(label.transform().LocalScale().x, ScoreLabel::StartScale);
        }
        Frames(c.lifeFrames - 3);
        EXPECT_TRUE(label.ActiveSelf()) << "its whole span again";
        EXPECT_LT(label.transform().Position().x, 2.0f);
        Frames(6);
        EXPECT_TRUE(ref);
        EXPECT_FALSE(label.ActiveSelf());
        // A kept label does not remove itself, so it is destroyed here before the next case.
        engine::Destroy(label);
    }
}

}  // namespace
}  // namespace tessaro
