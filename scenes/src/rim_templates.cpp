/*
 * Builds the objects that sit on the target's rim: two kinds of obstacle and three kinds of bonus
 * coin. Each public function keeps one Template in a function-local static, made on the first call
 * and handed out by reference afterwards. The template's callback passes the root it is given to
 * BuildObstacle or BuildCoin with the picture, and for coins the bonus and piece colour, that set
 * this kind apart. The builders add the physics parts and pictures first and the controller after
 * them, because the controller is given the addresses of those parts.
 */
#include <string>

#include "engine/core/scene_object.h"
#include "engine/core/template.h"
#include "engine/physics/circle_collider2d.h"
#include "engine/physics/edge_collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/sprite_renderer.h"
#include "gameplay/coin_controller.h"
#include "gameplay/obstacle_controller.h"
#include "scenes/game_templates.h"
#include "scenes/layout.h"
#include "sprites.h"

namespace tessaro::scenes {
namespace {

constexpr const char* FinishTag = "Finish";
// An obstacle stands on the rim (its picture's base at the rim point), its
// edge a tent over its outer part, where thrown knives meet it.
const std::vector<engine::Vector2> ObstacleEdge{{-0.32f, 0.12f}, {0.0f, 0.7f}, {0.32f, 0.12f}};
// A bonus item sits half out of the rim, its trigger on its picture.
constexpr float CoinLift = 0.3f;
// In the root's own units, like CoinLift: the trigger reaches from -0.08 to 0.68 in height, so a
// little of it lies below the rim point.
constexpr float CoinTriggerRadius = 0.38f;
constexpr int CoinPieceCount = 4;
constexpr float CoinPieceSpread = 0.2f;

// The body, edge, picture and controller all share the root, so the points of ObstacleEdge are
// measured from the rim point itself. Both obstacles get the same edge whatever their picture; a
// sprite of another shape would need its own points.
void BuildObstacle(engine::SceneObject& root, const char* sprite) {
    root.SetTag(FinishTag);
    auto& body = root.AddComponent<engine::Rigidbody2D>();
    body.SetBodyType(engine::RigidbodyType2D::Static);
    auto& edge = root.AddComponent<engine::EdgeCollider2D>();
    edge.SetPoints(ObstacleEdge);
    auto& renderer = root.AddComponent<engine::SpriteRenderer>();
    renderer.SetSprite(SpriteNamed(sprite));
    renderer.SetSortingOrder(Layout::RimObjectOrder);
    auto& obstacle = root.AddComponent<ObstacleController>();
    // The controller keeps plain addresses of its neighbours, so these parts have to stay on the
    // root as long as it uses them.
    obstacle.mainCollider2D = &edge;
    obstacle.mainRigidbody2D = &body;
}

// The root carries the body, trigger and controller, while the picture and the pieces are
// children. That lets the picture be handled apart from the pieces, which start out hidden.
void BuildCoin(engine::SceneObject& root, Data::BonusType bonus, const char* sprite,
               engine::Color pieceColor) {
    auto& body = root.AddComponent<engine::Rigidbody2D>();
    // Not moved by gravity while it is on the target.
    body.SetBodyType(engine::RigidbodyType2D::Kinematic);
    auto& trigger = root.AddComponent<engine::CircleCollider2D>();
    trigger.SetIsTrigger(true);
    trigger.SetRadius(CoinTriggerRadius);
    trigger.SetOffset({0.0f, CoinLift});
    // Raised by the same CoinLift as the trigger's offset; change one without the other and the
    // coin is hit beside its picture.
    engine::SceneObject& view = engine::CreateObject("View", &root.transform());
    view.transform().SetLocalPosition({0.0f, CoinLift, 0.0f});
    auto& renderer = view.AddComponent<engine::SpriteRenderer>();
    renderer.SetSprite(SpriteNamed(sprite));
    renderer.SetSortingOrder(Layout::RimObjectOrder);
    auto& coin = root.AddComponent<CoinController>();
    coin.bonusType = bonus;
    coin.mainRigidbody2D = &body;
    coin.spriteRenderer = &renderer;
    coin.mainCollider2D = &trigger;
    for (int i = 0; i < CoinPieceCount; ++i) {
        engine::SceneObject& piece =
            engine::CreateObject("Piece " + std::to_string(i), &root.transform());
        // The low bit of i picks the side and the half of the range picks the height, giving the
        // corners of a square around the lifted picture: 0 is (-0.2, 0.5), 1 is (0.2, 0.5), 2 is
        // (-0.2, 0.1) and 3 is (0.2, 0.1). The sums hold for four pieces; further ones would land
        // on the lower two corners again.
        const float sx = (i % 2 == 0) ? -1.0f : 1.0f;
        const float sy = (i < 2) ? 1.0f : -1.0f;
        piece.transform().SetLocalPosition(
            {sx * CoinPieceSpread, CoinLift + sy * CoinPieceSpread, 0.0f});
        auto& pieceRenderer = piece.AddComponent<engine::SpriteRenderer>();
        pieceRenderer.SetSprite(SpriteNamed("bonus_piece"));
        pieceRenderer.SetColor(pieceColor);
        pieceRenderer.SetSortingOrder(Layout::PieceOrder);
        auto& pieceBody = piece.AddComponent<engine::Rigidbody2D>();
        // Hidden from the start, so the pieces neither show nor fall while the coin is whole. The
        // controller gets their bodies through coinPieces.
        piece.SetActive(false);
        coin.coinPieces.emplace_back(pieceBody);
    }
}

}  // namespace

const engine::Template& StoneObstacleTemplate() {
    static const engine::Template stone(
        "Stone", [](engine::SceneObject& root) { BuildObstacle(root, "obstacle_stone"); });
    return stone;
}

const engine::Template& SpikeObstacleTemplate() {
    static const engine::Template spike(
        "Spike", [](engine::SceneObject& root) { BuildObstacle(root, "obstacle_spike"); });
    return spike;
}

const engine::Template& LifeCoinTemplate() {
    static const engine::Template coin("LifeCoin", [](engine::SceneObject& root) {
        BuildCoin(root, Data::BonusType::Life, "bonus_life", {0.95f, 0.3f, 0.35f, 1.0f});
    });
    return coin;
}

const engine::Template& KnifeCoinTemplate() {
    static const engine::Template coin("KnifeCoin", [](engine::SceneObject& root) {
        BuildCoin(root, Data::BonusType::Knife, "bonus_knife", {1.0f, 0.8f, 0.25f, 1.0f});
    });
    return coin;
}

const engine::Template& DoubleDamageCoinTemplate() {
    static const engine::Template coin("DoubleDamageCoin", [](engine::SceneObject& root) {
        BuildCoin(root, Data::BonusType::DoubleDamage, "bonus_double", {1.0f, 0.55f, 0.15f, 1.0f});
    });
    return coin;
}

}  // namespace tessaro::scenes
