/*
 * Builds the target the knives are thrown at: a turning root with a collider, a body, a face and
 * four broken pieces. Everything EnemyController works with is connected while the tree is built.
 * The pieces are made in advance but left inactive, so breaking the target needs no new objects.
 */
#include "engine/core/scene_object.h"
#include "engine/core/template.h"
#include "engine/physics/circle_collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/sprite_renderer.h"
#include "gameplay/destroyer.h"
#include "gameplay/enemy_controller.h"
#include "scenes/game_templates.h"
#include "scenes/layout.h"
#include "sprites.h"

namespace tessaro::scenes {
namespace {

// Faces are named by number, "target_face_0" to "target_face_4", so a larger count needs more
// pictures.
constexpr int FaceCount = 5;
constexpr float PieceOffset = 0.6f;
constexpr float PieceLife = 2.0f;

void BuildEnemy(engine::SceneObject& root) {
    auto& enemy = root.AddComponent<EnemyController>();
    enemy.rotatingAngle = {40, 160};
    // On the object that turns: knives that hit it become its children.
    auto& collider = root.AddComponent<engine::CircleCollider2D>();
    collider.SetRadius(Layout::TargetRadius);
    enemy.mainCircleCollider2D = &collider;

    engine::SceneObject& body = engine::CreateObject("Body", &root.transform());
    auto& bodyRenderer = body.AddComponent<engine::SpriteRenderer>();
    bodyRenderer.SetSprite(SpriteNamed("target_body"));
    bodyRenderer.SetSortingOrder(Layout::TargetOrder);
    enemy.bodyRenderer = &bodyRenderer;

    engine::SceneObject& face = engine::CreateObject("Face", &root.transform());
    auto& faceRenderer = face.AddComponent<engine::SpriteRenderer>();
    // No sprite is set on the face here; the pictures go into the controller's list instead.
    faceRenderer.SetSortingOrder(Layout::FaceOrder);
    enemy.faceRenderer = &faceRenderer;
    for (int i = 0; i < FaceCount; ++i) {
        enemy.faces.push_back(SpriteNamed("target_face_" + std::to_string(i)));
    }

    // Top-left, top-right, bottom-left, bottom-right quarters, waiting to fly apart.
    const engine::Vector2 corners[] = {{-1, 1}, {1, 1}, {-1, -1}, {1, -1}};
    // The index picks both the corner and the picture, so "target_piece_0" must be the top-left
    // quarter, and the order of corners must follow the pictures.
    for (int i = 0; i < 4; ++i) {
        engine::SceneObject& piece =
            engine::CreateObject("Piece " + std::to_string(i), &root.transform());
        // Piece 0 stands at (-1, 1) × 0.6 = (-0.6, 0.6) from the target's centre.
        piece.transform().SetLocalPosition(corners[i] * PieceOffset);
        auto& renderer = piece.AddComponent<engine::SpriteRenderer>();
        renderer.SetSprite(SpriteNamed("target_piece_" + std::to_string(i)));
        // Order 15 draws the pieces above the body (10), the face (11) and the objects on the rim
        // (12).
        renderer.SetSortingOrder(Layout::PieceOrder);
        auto& body2d = piece.AddComponent<engine::Rigidbody2D>();
        piece.AddComponent<Destroyer>().delay = PieceLife;
        // Inactive from the start, or the pieces would show on top of the whole target.
        piece.SetActive(false);
        // Both lists grow together, so the same index gives the body and the renderer of one
        // piece.
        enemy.brokenPieces.emplace_back(body2d);
        enemy.brokenPiecesRenderers.emplace_back(renderer);
    }
}

}  // namespace

// The template carries its position, the target's centre at (0, 2.5), so the root does not start
// at the origin.
const engine::Template& EnemyTemplate() {
    static const engine::Template enemy("Enemy", BuildEnemy,
                                        {Layout::TargetCentre.x, Layout::TargetCentre.y, 0.0f});
    return enemy;
}

}  // namespace tessaro::scenes
