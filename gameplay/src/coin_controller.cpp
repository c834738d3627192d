/*
 * Runs a bonus item that ends in a burst or in a fall. A tagged collider touching it reports the
 * bonus and bursts it, PlayRewardCoinsEffect throws it up and bursts it at the top of the flight,
 * and the finish state knocks it loose whole. Both bursts go through ProcessCoinPieces, which must
 * run before the item is destroyed so that the pieces are detached and outlive it.
 */
#include "gameplay/coin_controller.h"

#include "engine/core/scene_object.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/sprite_renderer.h"
#include "gameplay/effects_manager.h"
#include "gameplay/game_manager.h"
#include "sound/sound_manager.h"

namespace tessaro {

using engine::Vector2;

void CoinController::OnEnable() {
    subscription = Data::OnGameStateChanged.Subscribe(
        [this](Data::GameState state) { GameManager_GameStateChanged(state); });
}

// Ends the subscription made in OnEnable, whose callback holds this object's address.
void CoinController::OnDisable() { subscription.End(); }

void CoinController::GameManager_GameStateChanged(Data::GameState state) {
    if (state != Data::GameState::FinishState) return;
    // Read before leaving it: the target's centre. An item no longer attached
    // (in its reward flight) pushes from where it is.
    const engine::Transform* parent = transform().Parent();
    const Vector2 at = (parent ? parent->Position() : transform().Position()).XY();
    transform().SetParent(nullptr, true);
    if (mainRigidbody2D) {
        mainRigidbody2D->SetBodyType(engine::RigidbodyType2D::Dynamic);
        // The push acts at the target's centre rather than the item's own, so the offset between
        // them can add spin to that of the torque below.
        mainRigidbody2D->AddForceAtPosition(Vector2::Up() * Force, at,
                                            engine::ForceMode2D::Impulse);
        mainRigidbody2D->AddTorque(Torque, engine::ForceMode2D::Impulse);
    }
    engine::Destroy(sceneObject(), DestroyDelay);
}

void CoinController::OnTriggerEnter2D(engine::Collider2D& other) {
    // Contacts are ignored while the round is being prepared, so nothing is awarded or broken
    // then.
    if (Data::CurrentGameState() == Data::GameState::Prepare) return;
    // Only a knife (thrown or stuck) sets it off.
    if (!other.sceneObject().CompareTag("Finish")) return;
    if (GameManager* manager = GameManager::Instance()) manager->HitBonus(bonusType);
    SoundManager::PlaySound(SoundEvent::HitCoin);
    ProcessCoinPieces();
    engine::Destroy(sceneObject());
}

void CoinController::ProcessCoinPieces() {
    transform().SetParent(nullptr, true);
    if (spriteRenderer) spriteRenderer->SetEnabled(false);
    // The item stops being drawn and touched at once, leaving the pieces to stand in for it.
    if (mainCollider2D) mainCollider2D->SetEnabled(false);
    const Vector2 centre = transform().Position().XY();
    for (const auto& piece : coinPieces) {
        if (!piece) continue;
        piece->sceneObject().SetActive(true);
        piece->transform().SetParent(nullptr, true);
        // Each piece flies away from the item's centre: one lying straight to the right of it is
        // pushed to the right with PieceForce.
        const Vector2 direction = (piece->transform().Position().XY() - centre).Normalized();
        piece->AddForceAtPosition(direction * PieceForce, centre, engine::ForceMode2D::Impulse);
        piece->AddTorque(PieceTorque, engine::ForceMode2D::Impulse);
        engine::Destroy(piece->sceneObject(), DestroyDelay);
    }
}

void CoinController::PlayRewardCoinsEffect() {
    transform().SetParent(nullptr, true);
    if (mainRigidbody2D) {
        mainRigidbody2D->SetBodyType(engine::RigidbodyType2D::Dynamic);
        const float force = Data::GetRandomNumber(RewardForceMin, RewardForceMax);
        mainRigidbody2D->AddForce(Vector2::Up() * force, engine::ForceMode2D::Impulse);
        mainRigidbody2D->AddTorque(Torque, engine::ForceMode2D::Impulse);
    }
    StartRoutine(RewardingCoinsEffect());
}

// Ends the reward flight. If the body is missing or destroyed, the wait is over and the burst
// happens where the item is. No bonus is reported on this path, unlike a knife hit.
engine::Routine CoinController::RewardingCoinsEffect() {
    // The top of the flight.
    auto falling =
        engine::WaitUntil([body = mainRigidbody2D] { return !body || body->Velocity().y <= 0.0f; });
    co_await falling;
    if (EffectsManager* effects = EffectsManager::Instance()) {
        effects->PlayParticle(transform().Position().XY(), Data::ParticleType::CoinExplode);
    }
    SoundManager::PlaySound(SoundEvent::HitCoin);
    ProcessCoinPieces();
    engine::Destroy(sceneObject());
}

}  // namespace tessaro
