/*
 * Dresses, turns and breaks the target that knives are thrown at. Awake must run before OnEnable,
 * because the generator it builds supplies the first angle and the face, and later the size and
 * curve of each turn. From then on the game state drives it: Playing starts the turning loop and
 * FinishState scatters the pieces. Bounces are requested by the GameManager at each hit, and pause
 * changes fade the sprites.
 */
#include "gameplay/enemy_controller.h"

#include <cmath>

#include "core/monster_colors_data.h"
#include "engine/core/random.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/physics/circle_collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/sprite_renderer.h"
#include "gameplay/game_manager.h"
#include "hud/pause_panel.h"
#include "motion/lerp_extensions.h"
#include "motion/utils.h"

namespace tessaro {

using engine::Vector2;
using engine::Vector3;

void EnemyController::Awake() {
    // Drawn from the shared source, so both players of a match turn alike.
    seed = Data::GetRandomNumber(1, 100);
    // OnEnable and RotateEnemy use this generator without testing it. The seed is kept beside it
    // because the level record reports it.
    rnd.emplace(seed);
}

void EnemyController::OnEnable() {
    if (const auto colors = MonsterColorsData::GetFile()) {
        // Two separate draws: the body and its broken pieces share the first colour set, while the
        // face takes its colour from the second.
        const MonsterColorData& a = colors->GetRandomColorData();
        const MonsterColorData& b = colors->GetRandomColorData();
        if (bodyRenderer) bodyRenderer->SetColor(a.bodyColor);
        for (const auto& piece : brokenPiecesRenderers) {
            if (piece) piece->SetColor(a.bodyColor);
        }
        // The order of draws is part of the result: angle, then face, then the turns. An extra
        // draw in between would change everything after it for the same seed. The upper bound is
        // excluded, so a range of 30 to 180 gives 30 to 179.
        initialAngle = static_cast<float>(rnd->Next(rotatingAngle.min, rotatingAngle.max));
        transform().SetEulerAngles({0.0f, 0.0f, initialAngle});
        if (faceRenderer) {
            faceRenderer->transform().SetLocalEulerAngles({0.0f, 0.0f, 0.0f});
            // Drawn before the list is tested: with no faces, Next(0, 0) returns 0 and the sprite
            // stays as it was.
            faceIndex = rnd->Next(0, static_cast<std::int32_t>(faces.size()));
            if (!faces.empty()) faceRenderer->SetSprite(faces[static_cast<std::size_t>(faceIndex)]);
            faceRenderer->SetColor(b.faceColor);
        }
        Data::MainColor = a.bodyColor;
        Data::AdditionalColor = b.faceColor;
    }
    stateSubscription = Data::OnGameStateChanged.Subscribe(
        [this](Data::GameState state) { GameManager_GameStateChanged(state); });
    pauseSubscription =
        PausePanel::OnStateChanged.Subscribe([this](bool state) { OnPauseStateChanged(state); });
}

void EnemyController::OnDisable() {
    stateSubscription.End();
    pauseSubscription.End();
}

void EnemyController::GameManager_GameStateChanged(Data::GameState state) {
    if (state == Data::GameState::FinishState) {
        StartRoutine(PlayBrokenEffect());
    } else if (state == Data::GameState::Playing) {
        StartRoutine(RotateEnemy());
    }
}

// Makes one turn per pass. The state is tested between turns, so a change during a turn is noticed
// only when that turn is over.
engine::Routine EnemyController::RotateEnemy() {
    while (Data::CurrentGameState() == Data::GameState::Playing) {
        engine::Random::InitState(engine::Time::TickCount());
        const Vector3 e = transform().EulerAngles();
        const std::int32_t angle = rnd->Next(rotatingAngle.min, rotatingAngle.max);
        const float v = engine::Random::Value();
        // The drawn value picks the direction: from 20 degrees with an angle of 90, a value of 0.3
        // ends at 110 and 0.8 at -70.
        const float end =
            v <= 0.5f ? e.z + static_cast<float>(angle) : e.z - static_cast<float>(angle);
        GameManager* manager = GameManager::Instance();
        const float speed = manager ? manager->EnemyRotatingSpeed() : 0.0f;
        // Read in place: a copy of the level's curves would allocate at every turn.
        LerpType lerpType = LerpType::Liner;
        // With no curves listed, the linear default stays and no number is taken from the
        // generator.
        if (manager && !manager->ListLerpType().empty()) {
            const std::vector<LerpType>& curves = manager->ListLerpType();
            lerpType = curves[static_cast<std::size_t>(
                rnd->Next(0, static_cast<std::int32_t>(curves.size())))];
        }
        // Degrees divided by degrees per second: 90 at speed 45 lasts 2 seconds. Testing the speed
        // first avoids dividing by zero, and a negative angle gives a negative time, which also
        // takes the short wait below.
        const float time = speed > 0.0f ? static_cast<float>(angle) / speed : 0.0f;
        if (time > 0.0f) {
            co_await Utils::RotateToAngleRoutine(transform(), e, {0.0f, 0.0f, end}, lerpType, time);
        } else {
            // A step of no length (no angle, or no speed) must not hold up the frame.
            co_await engine::NextFrame();
        }
    }
}

void EnemyController::BounceEnemy() { StartRoutine(Bouncing()); }

engine::Routine EnemyController::Bouncing() {
    // The start is remembered and given as the end of the way down, so the target returns to
    // exactly where it stood. Up and down take BouncingTime each.
    const Vector2 start = transform().Position().XY();
    const Vector2 end = start + Vector2{0.0f, BounceHeight};
    co_await Utils::MoveToPositionRoutine(transform(), start, end, BouncingTime);
    co_await Utils::MoveToPositionRoutine(transform(), end, start, BouncingTime);
}

void EnemyController::OnPauseStateChanged(bool state) {
    if (onPauseStateChangedRoutine) StopRoutine(onPauseStateChangedRoutine);
    // The list is built at the first pause change and then kept, so renderers attached to the
    // target afterwards are not in it.
    if (spriteRenderers.empty()) {
        for (auto* renderer : sceneObject().GetComponentsInChildren<engine::SpriteRenderer>()) {
            spriteRenderers.emplace_back(renderer);
        }
    }
    onPauseStateChangedRoutine = StartRoutine(OnPauseStateChangedRoutine(state));
}

engine::Routine EnemyController::OnPauseStateChangedRoutine(bool state) {
    // The body's alpha stands for all: every listed renderer is set to the same value, starting
    // from there.
    const float from = bodyRenderer ? bodyRenderer->GetColor().a : 1.0f;
    std::function<void(float)> setAlpha = [this](float alpha) {
        for (const auto& renderer : spriteRenderers) {
            // Renderers of objects removed since the list was made are skipped.
            if (renderer) renderer->SetColor(renderer->GetColor().WithAlpha(alpha));
        }
    };
    engine::Routine fade =
        LerpExtensions::Lerp(this, from, state ? 0.0f : 1.0f, PauseFadeTime, std::move(setAlpha));
    co_await fade;
}

engine::Routine EnemyController::PlayBrokenEffect() {
    co_await engine::NextPhysicsStep();
    // The intact target is hidden part by part, while the object itself remains until the delayed
    // destroy at the end.
    if (bodyRenderer) bodyRenderer->SetEnabled(false);
    if (faceRenderer) faceRenderer->SetEnabled(false);
    if (mainCircleCollider2D) mainCircleCollider2D->SetEnabled(false);
    const Vector2 centre = transform().Position().XY();
    for (const auto& piece : brokenPieces) {
        if (!piece) continue;
        piece->sceneObject().SetActive(true);
        // Detached so that a piece flies on its own and is not removed together with the target.
        piece->transform().SetParent(nullptr, true);
        // A piece 3 left of and 4 below the centre has direction (-0.6, -0.8). Taking the absolute
        // y turns it into (-0.6, 0.8), so it flies up and to the left.
        const Vector2 d = (piece->transform().Position().XY() - centre).Normalized() * Force;
        // No piece is pushed downwards.
        piece->AddForceAtPosition({d.x, std::abs(d.y)}, centre, engine::ForceMode2D::Impulse);
        piece->AddTorque(Torque, engine::ForceMode2D::Impulse);
    }
    engine::Destroy(sceneObject(), DestroyDelay);
}

}  // namespace tessaro
