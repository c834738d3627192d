/*
 * Defines the templates for particle bursts and for the small labels and slots of the HUD. Each
 * function keeps its template in a local static, made on the first call and returned by reference
 * on every later one. The bursts differ only in the numbers they pass to BuildBurst, and the moves
 * and lives labels share BuildCountLabel. The builders also connect each behaviour to the images
 * and texts it works on.
 */
#include "engine/core/scene_object.h"
#include "engine/core/template.h"
#include "engine/render/particle_system.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rich_text.h"
#include "hud/life_view.h"
#include "hud/lives_label.h"
#include "hud/moves_label.h"
#include "hud/score_label.h"
#include "scenes/game_templates.h"
#include "scenes/hud_templates.h"
#include "scenes/layout.h"
#include "sprites.h"
#include "ui_kit.h"

namespace tessaro::scenes {
namespace {

// One burst's settings. The templates below fill it by position, so reordering the fields would
// silently swap numbers of the same type.
struct Burst {
    int count;
    float lifetime;
    float speedMin;
    float speedMax;
    float sizeMin;
    float sizeMax;
    float gravity;
    float arc;
    engine::Color color;
    const char* sprite;
};

// Copies the settings onto a new particle system. The minimum and maximum pairs are passed on as
// ranges, while the lifetime is one value for all particles.
void BuildBurst(engine::SceneObject& root, const Burst& burst) {
    auto& particles = root.AddComponent<engine::ParticleSystem>();
    // The system lasts as long as its particles, as both take the same value.
    particles.main.duration = burst.lifetime;
    particles.main.startLifetime = burst.lifetime;
    particles.main.startSpeedMin = burst.speedMin;
    particles.main.startSpeedMax = burst.speedMax;
    particles.main.startSizeMin = burst.sizeMin;
    particles.main.startSizeMax = burst.sizeMax;
    particles.main.gravityModifier = burst.gravity;
    particles.main.startColor = burst.color;
    particles.emission.burstCount = burst.count;
    particles.shape.arcDegrees = burst.arc;
    particles.sprite = SpriteNamed(burst.sprite);
    particles.sortingOrder = Layout::ParticleOrder;
}

}  // namespace

const engine::Template& HitTargetParticleTemplate() {
    // Chips of the target's colour, sprayed back from where the knife went in.
    static const engine::Template burst("HitTargetParticle", [](engine::SceneObject& root) {
        // A cone of 150 degrees rather than a full circle. At top speed a chip covers 5.5 × 0.5 =
        // 2.75 units before gravity is counted.
        BuildBurst(root, {14, 0.5f, 2.5f, 5.5f, 0.12f, 0.28f, 1.0f, 150.0f, engine::Color::White(),
                          "particle_soft"});
    });
    return burst;
}

const engine::Template& CoinExplodeParticleTemplate() {
    static const engine::Template burst("CoinExplodeParticle", [](engine::SceneObject& root) {
        // A full circle with the weakest gravity of the three bursts. The fastest sparks cover 6 ×
        // 0.7 = 4.2 units before gravity.
        BuildBurst(root, {22,
                          0.7f,
                          2.0f,
                          6.0f,
                          0.1f,
                          0.3f,
                          0.6f,
                          360.0f,
                          {1.0f, 0.85f, 0.3f, 1.0f},
                          "particle_spark"});
    });
    return burst;
}

const engine::Template& BossExplodeParticleTemplate() {
    static const engine::Template burst("BossExplodeParticle", [](engine::SceneObject& root) {
        // The largest burst: 40 particles, the fastest covering 9 × 1 = 9 units before gravity,
        // close to the camera's half height of 10.
        BuildBurst(root, {40, 1.0f, 3.0f, 9.0f, 0.15f, 0.4f, 0.8f, 360.0f, engine::Color::White(),
                          "particle_soft"});
    });
    return burst;
}

const engine::Template& ScoreLabelTemplate() {
    static const engine::Template label("ScoreLabel", [](engine::SceneObject& root) {
        auto& rect = root.AddComponent<engine::RectTransform>();
        rect.SetSizeDelta({360, 110});
        // Set in the template, so a new label already has its starting scale before ScoreLabel
        // does anything. Only x and y are scaled.
        root.transform().SetLocalScale({ScoreLabel::StartScale, ScoreLabel::StartScale, 1.0f});
        root.AddComponent<ScoreLabel>().text = &Kit().AddText(root, "", 84);
    });
    return label;
}

namespace {

// Builds an icon with an amount beside it. Label can be any component with an iconView and a
// textView, which are connected here.
template <class Label>
void BuildCountLabel(engine::SceneObject& root, const char* icon, engine::Vector2 iconSize) {
    root.AddComponent<engine::RectTransform>().SetSizeDelta({260, 110});
    auto& label = root.AddComponent<Label>();
    // The wider icon, 96, and the 160 of the amount add up to 256, just within the label's 260. A
    // larger icon needs a wider label.
    engine::SceneObject& picture =
        CreateWidget("Icon", &root.transform(), Place::At(Anchor::Left, {0, 0}, iconSize));
    label.iconView = &Kit().AddImage(picture, icon);
    // The icon is only for show and must not catch taps meant for something beneath it.
    label.iconView->SetRaycastTarget(false);
    engine::SceneObject& words =
        CreateWidget("Amount", &root.transform(), Place::At(Anchor::Right, {0, 0}, {160, 100}));
    // The amount starts empty, so it shows nothing until text is set.
    label.textView = &Kit().AddText(words, "", 72, engine::TextAnchor::MiddleLeft, Palette::Gold);
}

}  // namespace

const engine::Template& MovesLabelTemplate() {
    static const engine::Template label("MovesLabel", [](engine::SceneObject& root) {
        BuildCountLabel<MovesLabel>(root, "ui_knife_icon", {44, 110});
    });
    return label;
}

const engine::Template& LivesLabelTemplate() {
    static const engine::Template label("LivesLabel", [](engine::SceneObject& root) {
        BuildCountLabel<LivesLabel>(root, "ui_heart_full", {96, 88});
    });
    return label;
}

// Two hearts of the same size fill the slot, one for a life held and one for a life lost. Neither
// is hidden here, and both are handed to LifeView.
const engine::Template& LifeSlotTemplate() {
    static const engine::Template slot("LifeSlot", [](engine::SceneObject& root) {
        // The same size as the heart icon in the lives label, so the picture keeps its
        // proportions.
        root.AddComponent<engine::RectTransform>().SetSizeDelta({96, 88});
        auto& life = root.AddComponent<LifeView>();
        life.lifeEnabledView = &Kit().AddImage(
            CreateWidget("Held", &root.transform(), Place::Stretch()), "ui_heart_full");
        life.lifeDisabledView = &Kit().AddImage(
            CreateWidget("Lost", &root.transform(), Place::Stretch()), "ui_heart_empty");
        life.lifeEnabledView->SetRaycastTarget(false);
        life.lifeDisabledView->SetRaycastTarget(false);
    });
    return slot;
}

}  // namespace tessaro::scenes
