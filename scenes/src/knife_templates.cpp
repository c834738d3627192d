/*
 * Defines the two knife templates of a match, the thrown knife and the one already stuck in the
 * target. Each template pairs a name with a function that fills an empty root object with body,
 * collider and picture, and then gives its controller pointers to them.
 */
#include "engine/core/scene_object.h"
#include "engine/core/template.h"
#include "engine/physics/box_collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/sprite_renderer.h"
#include "gameplay/dynamic_knife_controller.h"
#include "gameplay/static_knife_controller.h"
#include "scenes/game_templates.h"
#include "scenes/layout.h"
#include "sprites.h"

namespace tessaro::scenes {
namespace {

// Both kinds of knife carry this tag, so a check by tag cannot tell one from the other.
constexpr const char* FinishTag = "Finish";
// A knife placed on the rim when the level is built: blade sunk in the
// target, handle outward, its collider on the part outside the rim.
constexpr float StaticBladeDepth = -0.45f;
// With the offset of 0.5 the box runs from 0.5 - 0.425 = 0.075 to 0.925 above the root, so it
// starts just outside the rim.
constexpr engine::Vector2 StaticColliderSize{0.3f, 0.85f};
constexpr float StaticColliderOffset = 0.5f;
constexpr const char* StaticKnifeSprite = "knife_0";

void BuildDynamicKnife(engine::SceneObject& root) {
    root.SetTag(FinishTag);
    auto& body = root.AddComponent<engine::Rigidbody2D>();
    // Still while it waits and flies: it is moved through its transform.
    body.SetBodyType(engine::RigidbodyType2D::Static);
    auto& collider = root.AddComponent<engine::BoxCollider2D>();
    collider.SetSize(Layout::KnifeBlade);
    auto& view = root.AddComponent<engine::SpriteRenderer>();
    view.SetSortingOrder(Layout::KnifeOrder);
    // No sprite is chosen here; the controller gets the renderer instead.
    auto& knife = root.AddComponent<DynamicKnifeController>();
    knife.mainRigidbody2D = &body;
    knife.mainBoxCollider2D = &collider;
    knife.view = &view;
}

void BuildStaticKnife(engine::SceneObject& root) {
    root.SetTag(FinishTag);
    auto& body = root.AddComponent<engine::Rigidbody2D>();
    body.SetBodyType(engine::RigidbodyType2D::Static);
    auto& collider = root.AddComponent<engine::BoxCollider2D>();
    collider.SetSize(StaticColliderSize);
    collider.SetOffset({0.0f, StaticColliderOffset});
    engine::SceneObject& view = engine::CreateObject("View", &root.transform());
    view.transform().SetLocalPosition({0.0f, StaticBladeDepth, 0.0f});
    // Only the child is turned over. The collider on the root keeps its direction.
    view.transform().SetLocalEulerAngles({0.0f, 0.0f, 180.0f});
    auto& renderer = view.AddComponent<engine::SpriteRenderer>();
    renderer.SetSprite(SpriteNamed(StaticKnifeSprite));
    renderer.SetSortingOrder(Layout::KnifeOrder);
    auto& knife = root.AddComponent<StaticKnifeController>();
    knife.mainRigidbody2D = &body;
    knife.mainBoxCollider2D = &collider;
}

}  // namespace

const engine::Template& DynamicKnifeTemplate() {
    // Created on the first call and kept until the program ends, so callers may store its address.
    static const engine::Template knife("Knife", BuildDynamicKnife);
    return knife;
}

const engine::Template& StaticKnifeTemplate() {
    static const engine::Template knife("StaticKnife", BuildStaticKnife);
    return knife;
}

}  // namespace tessaro::scenes
