/*
 * Checks the target apart from a running match: its turning, seeded looks, hop, pause fade and
 * breaking. SetUp makes a disabled GameManager first, which holds the speed and lerp types;
 * MakeTarget fills these in and builds a bare target, while the tests of looks and breaking use
 * the real EnemyTemplate. The tests then drive the target through the static match state, the
 * pause event or a direct call, and measure time in frames, 60 to the second.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "core/data.h"
#include "engine/core/scene_object.h"
#include "engine/core/template.h"
#include "engine/physics/circle_collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/sprite_renderer.h"
#include "gameplay/enemy_controller.h"
#include "gameplay/game_manager.h"
#include "hud/pause_panel.h"
#include "scenes/game_templates.h"
#include "support/game_fixture.h"

namespace tessaro {
namespace {

// A target on its own, with a match controller that only answers its questions.
class TargetTest : public testing_support::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        engine::SceneObject& holder = engine::CreateObject("GameManager");
        manager = &holder.AddComponent<GameManager>();
        manager->SetEnabled(false);  // found, but runs no match
        Frames(1);
    }
    EnemyController& MakeTarget(RangedInt angles, float speed) {
        // Speed and lerp types belong to the manager and the angle range to the target, so a test
        // can change the speed later without touching the target.
        manager->SetEnemyRotatingSpeed(speed);
        manager->SetListLerpType({LerpType::Liner});
        const engine::Template custom("Target", [angles](engine::SceneObject& root) {
            auto& enemy = root.AddComponent<EnemyController>();
            enemy.rotatingAngle = angles;
            auto& collider = root.AddComponent<engine::CircleCollider2D>();
            collider.SetRadius(2.0f);
            enemy.mainCircleCollider2D = &collider;
            auto& body = engine::CreateObject("Body", &root.transform())
                             .AddComponent<engine::SpriteRenderer>();
            enemy.bodyRenderer = &body;
        });
        return *engine::Instantiate(custom, {0, 2.5f, 0}, engine::Quaternion::Identity())
                    .GetComponent<EnemyController>();
    }
    float Angle(const EnemyController& e) { return e.transform().EulerAngles().z; }

    GameManager* manager = nullptr;
};

TEST_F(TargetTest, EveryStepTurnsByADrawnAngleAtTheLevelsSpeed) {
    // Angles from {30, 31}: always 30. At 1800 degrees a second a step takes
    // one frame, so every frame ends a step.
    EnemyController& enemy = MakeTarget({30, 31}, 1800.0f);
    EXPECT_NEAR(Angle(enemy), 30.0f, 1e-3f) << "the initial angle comes from the same range";
    Data::SetCurrentGameState(Data::GameState::Playing);
    Frames(1);
    float previous = Angle(enemy);
    for (int step = 0; step < 12; ++step) {
        Frames(1);
        // Angles wrap at 360, so the shorter way round is taken: from 350 to 20 the difference is
        // 330, and 360 - 330 gives the 30 really turned. The direction does not matter.
        const float turned = std::fmod(std::abs(Angle(enemy) - previous), 360.0f);
        EXPECT_NEAR(std::min(turned, 360.0f - turned), 30.0f, 0.01f) << "step " << step;
        previous = Angle(enemy);
    }
}

TEST_F(TargetTest, AStepLastsItsAngleOverTheSpeed) {
    // 90 degrees at 60 a second: 1.5 s, 90 frames.
    EnemyController& enemy = MakeTarget({90, 91}, 60.0f);
    Data::SetCurrentGameState(Data::GameState::Playing);
    const float start = Angle(enemy);
    const auto distance = [&] {
        const float d = std::fmod(std::abs(Angle(enemy) - start), 360.0f);
        return std::min(d, 360.0f - d);
    };
    int frames = 0;
    // The frame limit makes a target that never turns fail the check below instead of looping
    // forever.
    while (distance() < 89.99f && frames < 200) {
        Frames(1);
        ++frames;
    }
    EXPECT_NEAR(frames, 90, 2);
}

TEST_F(TargetTest, TurningStopsBetweenStepsWhenTheMatchLeavesPlaying) {
    EnemyController& enemy = MakeTarget({30, 31}, 60.0f);
    Data::SetCurrentGameState(Data::GameState::Playing);
    // A step of 30 degrees at 60 a second lasts 30 frames, so the state changes halfway through
    // one and the next 15 frames complete it.
    Frames(15);
    Data::SetCurrentGameState(Data::GameState::GameOver);
    Frames(15);  // the step in progress ends
    const float stopped = Angle(enemy);
    Frames(60);
    EXPECT_EQ(Angle(enemy), stopped);
}

TEST_F(TargetTest, AStepOfNoLengthDoesNotHoldUpTheFrame) {
    // The upper bound is exclusive, so each drawn angle is 0 and each step lasts 0 seconds. If
    // steps followed one another without waiting for a frame, Frames would never return.
    EnemyController& enemy = MakeTarget({0, 1}, 60.0f);
    Data::SetCurrentGameState(Data::GameState::Playing);
    Frames(5);
    EXPECT_EQ(Angle(enemy), 0.0f);
    // Now angle over speed is 0 / 0; the check is simply that these frames finish.
    manager->SetEnemyRotatingSpeed(0.0f);
    Frames(5);
}

TEST_F(TargetTest, TheSameSeedGivesTheSameTargetEverywhere) {
    Platform().matchInProgress = true;
    const auto draw = [this] {
        // Refilled for each target, so that both draw from the same three values.
        Platform().sharedValues = {0.42f, 0.1f, 0.2f};
        const auto& target = engine::Instantiate(scenes::EnemyTemplate());
        const auto* enemy = target.GetComponent<EnemyController>();
        return std::tuple{enemy->Seed(), enemy->InitialAngle(), enemy->FaceIndex()};
    };
    const auto first = draw();
    // 0.42 * 99 is 41.58, cut to 41, so the seed is 42. Values from 0 up to but not including 1
    // give seeds 1 to 99.
    EXPECT_EQ(std::get<0>(first), 1 + static_cast<int>(0.42f * 99));
    EXPECT_EQ(draw(), first);
}

TEST_F(TargetTest, AppearanceComesFromTwoPairsAndSetsTheMatchColours) {
    Platform().matchInProgress = true;
    // Seed, then the body of the first pair and the face of the last.
    Platform().sharedValues = {0.5f, 0.0f, 0.999f};
    const auto& target = engine::Instantiate(scenes::EnemyTemplate());
    const auto* enemy = target.GetComponent<EnemyController>();
    EXPECT_EQ(enemy->bodyRenderer->GetColor(), Data::MainColor);
    EXPECT_EQ(enemy->faceRenderer->GetColor(), Data::AdditionalColor);
    // Without this, the colour checks would also hold if both sides were plain white.
    EXPECT_NE(Data::MainColor, engine::Color::White());
    for (const auto& piece : enemy->brokenPiecesRenderers)
        EXPECT_EQ(piece->GetColor(), Data::MainColor);
    EXPECT_NE(enemy->faceRenderer->GetSprite(), nullptr);
}

TEST_F(TargetTest, TheHopGoesUpAndBackInWorldSpace) {
    EnemyController& enemy = MakeTarget({30, 31}, 60.0f);
    // Turned so that a hop along the target's own up axis would show: at 123 degrees it would
    // shift x by about -0.084 and lower y instead of raising it.
    enemy.transform().SetEulerAngles({0, 0, 123});
    enemy.BounceEnemy();
    Frames(2);
    EXPECT_NEAR(enemy.transform().Position().y, 2.5f + 0.1f, 1e-4f);
    EXPECT_NEAR(enemy.transform().Position().x, 0.0f, 1e-4f);
    Frames(4);
    EXPECT_NEAR(enemy.transform().Position().y, 2.5f, 1e-4f);
}

TEST_F(TargetTest, ThePauseFadeStartsFromWhereTheLastOneStopped) {
    EnemyController& enemy = MakeTarget({30, 31}, 60.0f);
    PausePanel::OnStateChanged.Raise(true);
    Frames(18);  // 0.3 s
    EXPECT_NEAR(enemy.bodyRenderer->GetColor().a, 0.0f, 1e-4f);
    PausePanel::OnStateChanged.Raise(false);
    // A fade's first step comes at once: then six frames, 7/18 of the way back.
    Frames(6);
    const float partway = enemy.bodyRenderer->GetColor().a;
    EXPECT_NEAR(partway, 7.0f / 18.0f, 1e-4f);
    PausePanel::OnStateChanged.Raise(true);
    Frames(9);
    // The step at once plus nine frames make 10 of 18, leaving 8/18 of the starting alpha: 0.389 *
    // 8/18 is about 0.173. A fade that began from full alpha would stand at 0.444.
    EXPECT_NEAR(enemy.bodyRenderer->GetColor().a, partway * 8.0f / 18.0f, 1e-4f);
    Frames(9);
    EXPECT_NEAR(enemy.bodyRenderer->GetColor().a, 0.0f, 1e-4f);
}

TEST_F(TargetTest, BreakingThrowsThePiecesUpOrOutAndRemovesTheTarget) {
    auto& target = engine::Instantiate(scenes::EnemyTemplate());
    // Becomes empty when the object is destroyed, so it can still be tested at the end, when
    // target and enemy must no longer be used.
    const engine::Ref<engine::SceneObject> ref(target);
    const auto* enemy = target.GetComponent<EnemyController>();
    Data::SetCurrentGameState(Data::GameState::FinishState);
    Frames(2);
    EXPECT_FALSE(enemy->bodyRenderer->Enabled());
    EXPECT_FALSE(enemy->mainCircleCollider2D->Enabled());
    for (const auto& piece : enemy->brokenPieces) {
        ASSERT_TRUE(piece);
        // Detached pieces are not carried along by the target or removed with it as its children.
        EXPECT_EQ(piece->transform().Parent(), nullptr);
        EXPECT_TRUE(piece->sceneObject().ActiveSelf());
        EXPECT_GE(piece->Velocity().y, 0.0f) << "no piece is pushed downwards";
    }
    Frames(120);
    EXPECT_FALSE(ref);
}

}  // namespace
}  // namespace tessaro
