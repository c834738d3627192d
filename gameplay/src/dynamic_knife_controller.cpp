/*
 * Carries one knife through its life: the rise from the reserve to the throwing position, the
 * throw, and the fall or flight that follows. Rays cast in MoveUp settle the result before the
 * knife moves, and MovingUp plays it out as either a strike, which costs a life, or a hit, which
 * makes the knife a child of the target. Both results end in PrepareForNextMove, which asks the
 * GameManager for the next knife or the finish of the level and starts the wait for game over. The
 * force and torque it stores are used later, when the finish state sends the knife flying.
 */
#include "gameplay/dynamic_knife_controller.h"

#include "core/knives_data.h"
#include "core/match_events.h"
#include "engine/core/scene_object.h"
#include "engine/physics/box_collider2d.h"
#include "engine/physics/circle_collider2d.h"
#include "engine/physics/physics2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "gameplay/effects_manager.h"
#include "gameplay/game_manager.h"
#include "hud/over_ui_panel.h"
#include "hud/pause_panel.h"
#include "motion/lerp_extensions.h"
#include "motion/utils.h"
#include "sound/sound_manager.h"

namespace tessaro {

using engine::Vector2;
using engine::Vector3;

namespace {

// Striking an object with this tag costs a life. MoveUp chooses between its rays by it, and
// MovingUp chooses the outcome.
constexpr const char* FinishTag = "Finish";

// The hit is tested first because a ray that met nothing has no collider to ask for its tag.
bool IsFinish(const engine::RaycastHit2D& hit) {
    return hit && hit.collider->sceneObject().CompareTag(FinishTag);
}

}  // namespace

void DynamicKnifeController::OnEnable() {
    stateSubscription = Data::OnGameStateChanged.Subscribe(
        [this](Data::GameState state) { GameManager_GameStateChanged(state); });
    pauseSubscription =
        PausePanel::OnStateChanged.Subscribe([this](bool state) { OnPauseStateChanged(state); });
    knifeSubscription = Data::OnKnifeSelected.Subscribe([this] { ReloadKnife(); });
    // While disabled the knife hears no selection events, so the current choice is read once each
    // time it is enabled.
    ReloadKnife();
}

// The handlers capture this, so they must not outlast the time the knife is enabled.
void DynamicKnifeController::OnDisable() {
    stateSubscription.End();
    pauseSubscription.End();
    knifeSubscription.End();
}

void DynamicKnifeController::ReloadKnife() {
    // A knife already thrown keeps the sprite it was thrown with, even if another is selected
    // during its flight.
    if (isUsed || !view) return;
    const auto knives = KnivesData::GetFile();
    const std::int32_t selected = Data::SelectedKnifeIndex();
    // With 5 knives in the data, indices 0 to 4 pass; a missing file or any other index leaves the
    // sprite as it is.
    if (!knives || selected < 0 || selected >= static_cast<std::int32_t>(knives->data.size()))
        return;
    view->SetSprite(knives->data[static_cast<std::size_t>(selected)].knifeSprite);
}

void DynamicKnifeController::MoveToOriginalPosition(float time) {
    StartRoutine(MoveToOriginal(time));
}

engine::Routine DynamicKnifeController::MoveToOriginal(float time) {
    // Cleared for the whole rise and set again only on arrival, so that a knife on its way up does
    // not count as standing ready.
    atThrowingPosition = false;
    co_await Utils::MoveToPositionRoutine(transform(), transform().Position().XY(), originalPos,
                                          time);
    atThrowingPosition = true;
}

void DynamicKnifeController::MoveUp(float speed) {
    isUsed = true;
    atThrowingPosition = false;
    // Half the collider's scaled width: a size of 0.4 at scale 1.5 gives 0.3, so the side rays
    // start 0.3 left and right of the centre. Without a collider all three rays coincide.
    const float halfWidth = (mainBoxCollider2D ? mainBoxCollider2D->Size().x : 0.0f) *
                            transform().LocalScale().x * 0.5f;
    const Vector2 origin = transform().Position().XY();
    // Anything to strike in front of either edge decides the throw; otherwise the centre line.
    engine::RaycastHit2D hit =
        engine::Physics2D::Raycast(origin - Vector2{halfWidth, 0.0f}, Vector2::Up(), RayLength);
    if (!IsFinish(hit)) {
        hit =
            engine::Physics2D::Raycast(origin + Vector2{halfWidth, 0.0f}, Vector2::Up(), RayLength);
        if (!IsFinish(hit)) hit = engine::Physics2D::Raycast(origin, Vector2::Up(), RayLength);
    }
    if (!hit) {
        // Nothing above at all: the layout keeps this from happening; fly off the top.
        hit.point = origin + Vector2{0.0f, RayLength};
    }
    // Stays null when no ray met anything. MovingUp then takes the strike branch, which never
    // touches it.
    engine::Ref<engine::SceneObject> hitObject;
    if (hit) hitObject = &hit.collider->sceneObject();
    StartRoutine(MovingUp(speed, hit.point, hit.collider, hitObject));
}

engine::Routine DynamicKnifeController::MovingUp(float speed, Vector2 hitPoint,
                                                 engine::Ref<engine::Collider2D> hitCollider,
                                                 engine::Ref<engine::SceneObject> hitObject) {
    // The position is the middle of the knife, so it stops half a length below the hit point, with
    // its tip touching. A hit at y = 3 with length 2 stops it at y = 2; starting from y = -4 at
    // speed 30, that takes 0.2 seconds. The flight to the stick point uses the same time.
    const float length =
        (mainBoxCollider2D ? mainBoxCollider2D->Size().y : 0.0f) * transform().LocalScale().y;
    const Vector2 stop = hitPoint - Vector2{0.0f, length * 0.5f};
    const float time = Vector2::Distance(transform().Position().XY(), stop) / speed;
    const bool strike = !hitCollider || hitCollider->sceneObject().CompareTag(FinishTag);

    if (strike) {
        // The life goes at the throw, not at the impact, and before the event is raised, so that
        // listeners receive the reduced count. If it was the last one, the shield is up during the
        // flight too.
        Data::TakeOneLife();
        MatchEvents::OnStrike.Raise(Data::LivesCount());
        if (Data::IsOutOfLives()) {
            if (OverUiPanel* shield = OverUiPanel::Instance()) shield->Show();
        }
        co_await Utils::MoveToPositionRoutine(transform(), transform().Position().XY(), stop, time);
        SoundManager::PlaySound(SoundEvent::MissShot);
        // With its collider off, the knife meets nothing as it falls; only then is the body handed
        // to physics.
        if (mainBoxCollider2D) mainBoxCollider2D->SetEnabled(false);
        if (mainRigidbody2D) {
            mainRigidbody2D->SetBodyType(engine::RigidbodyType2D::Dynamic);
            mainRigidbody2D->AddTorque(StrikeSpin, engine::ForceMode2D::Impulse);
        }
        PrepareForNextMove(true);
        co_return;
    }

    // Sticking: the knife ends 0.8 r below the target's centre as it stood at
    // the throw, flying in the target's space so it turns with it.
    engine::Transform& target = hitObject->transform();
    // The radius falls back to 0 without a circle, which puts the stick point at the target's
    // centre. With a radius of 1.5 and a centre at y = 2, it lies at 2 - 0.8 × 1.5 = 0.8.
    const auto* circle = hitObject->GetComponent<engine::CircleCollider2D>();
    const float r = circle ? circle->Radius() : 0.0f;
    const Vector3 stickPoint = target.Position() + Vector3{0.0f, -StickDepth * r, 0.0f};
    // Where the stick point sits in the target's space as it stands now.
    const Vector2 stickLocal = target.InverseTransformPoint(stickPoint).XY();
    // Must come before LocalPosition is read below: start and end of the flight have to be in the
    // same space, the target's.
    transform().SetParent(&target, true);
    co_await Utils::MoveToLocalPositionRoutine(transform(), transform().LocalPosition().XY(),
                                               stickLocal, time);
    co_await engine::NextPhysicsStep();
    SoundManager::PlaySound(SoundEvent::HitTarget);
    // Counts the hit before PrepareForNextMove, which asks whether the target is destroyed and how
    // many knives are left. Both answers can change in HitEnemy.
    if (GameManager* manager = GameManager::Instance()) manager->HitEnemy(hitPoint);
    if (EffectsManager* effects = EffectsManager::Instance()) {
        effects->PlayParticle(stickPoint.XY(), Data::ParticleType::HitTarget);
    }
    PrepareForNextMove(false);
}

void DynamicKnifeController::PrepareForNextMove(bool destroy) {
    GameManager* manager = GameManager::Instance();
    if (Data::IsEnemyDestroyed()) {
        // Both values must be in place before FinishState changes the game state, since the
        // handler for that state reads them to choose this knife's direction and spin.
        force = LatestForce;
        torque = LatestTorque;
        if (manager) manager->FinishState();
    } else {
        if (!Data::IsOutOfMoves() && manager) manager->MoveKnifeToPosition();
        force = RegularForce;
        torque = RegularTorque;
        // Only a knife that struck is removed here. A stuck one stays on the target until the
        // finish state releases it.
        if (destroy) engine::Destroy(sceneObject(), DestroyDelay);
    }
    // Checked after FinishState, so knives granted there for a clean target still count. When
    // lives and knives are both gone, the lack of knives decides and the match ends without
    // waiting.
    if (Data::IsOutOfLives() || Data::IsOutOfMoves()) {
        StartRoutine(PrepareForGameOver(Data::IsOutOfMoves()));
    }
}

void DynamicKnifeController::GameManager_GameStateChanged(Data::GameState state) {
    if (state != Data::GameState::FinishState) return;
    // Detached first, because destroying the target would take its children along.
    transform().SetParent(nullptr, true);
    if (mainBoxCollider2D) mainBoxCollider2D->SetEnabled(false);
    const GameManager* manager = GameManager::Instance();
    const Vector2 centre = manager ? manager->EnemyPosition().XY() : Vector2::Zero();
    // The knife that broke the target shoots straight up; the others fly out radially.
    const Vector2 direction =
        force == LatestForce ? Vector2::Up() : (transform().Position().XY() - centre).Normalized();
    // The push is the unit direction times the force: a knife 3 right of and 4 above the centre
    // gets (0.6, 0.8) × force. The body must be dynamic before an impulse can move it.
    if (mainRigidbody2D) {
        mainRigidbody2D->SetBodyType(engine::RigidbodyType2D::Dynamic);
        mainRigidbody2D->AddForceAtPosition(direction * force, centre,
                                            engine::ForceMode2D::Impulse);
        mainRigidbody2D->AddTorque(torque, engine::ForceMode2D::Impulse);
    }
    engine::Destroy(sceneObject(), DestroyDelay);
}

void DynamicKnifeController::OnPauseStateChanged(bool state) {
    // Ends a fade still running, so that two routines never write opposite alphas to the same
    // sprite.
    if (onPauseStateChangedRoutine) StopRoutine(onPauseStateChangedRoutine);
    onPauseStateChangedRoutine = StartRoutine(PauseFade(state));
}

engine::Routine DynamicKnifeController::PauseFade(bool state) {
    // Starting from the present alpha avoids a jump when pause is toggled mid-fade: interrupted at
    // 0.4, the sprite goes back from 0.4 to 1.
    const float from = view ? view->GetColor().a : 1.0f;
    std::function<void(float)> setAlpha = [this](float alpha) {
        if (view) view->SetColor(view->GetColor().WithAlpha(alpha));
    };
    engine::Routine fade =
        LerpExtensions::Lerp(this, from, state ? 0.0f : 1.0f, PauseFadeTime, std::move(setAlpha));
    co_await fade;
}

// Out of knives, the match ends at once. Out of lives, the routine looks again each frame and ends
// the match only when the falling knife has left the view.
engine::Routine DynamicKnifeController::PrepareForGameOver(bool isOutOfMoves) {
    while (true) {
        if (!sceneObject().ActiveInHierarchy()) co_return;
        GameManager* manager = GameManager::Instance();
        if (isOutOfMoves) {
            if (manager) manager->GameOver();
            co_return;
        }
        const engine::Camera* camera = engine::Camera::Main();
        // Viewport coordinates run from 0 to 1 across the screen. A margin of 0.1 would make the
        // knife gone at -0.1 or 1.1. Without a camera, the point (2, 2) stands in for a place off
        // screen.
        const Vector3 viewport = camera ? camera->WorldToViewportPoint(transform().Position())
                                        : Vector3{2.0f, 2.0f, 0.0f};
        const float low = -OutOfSightMargin;
        const float high = 1.0f + OutOfSightMargin;
        if (viewport.x >= high || viewport.x <= low || viewport.y >= high || viewport.y <= low) {
            // A static body no longer falls, so the position set next holds.
            if (mainRigidbody2D) mainRigidbody2D->SetBodyType(engine::RigidbodyType2D::Static);
            transform().SetPosition(originalPos);
            transform().SetRotation(engine::Quaternion::Identity());
            if (mainBoxCollider2D) mainBoxCollider2D->SetEnabled(true);
            sceneObject().SetActive(false);
            if (manager) manager->GameOver();
            co_return;
        }
        co_await engine::NextFrame();
    }
}

}  // namespace tessaro
