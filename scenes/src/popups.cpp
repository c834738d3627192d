/*
 * Makes the pieces that both scenes share: the backdrop canvas, the empty popup frame and the
 * tutorial panel. MakePopup returns a popup that is inactive and fully transparent; the caller
 * adds its behaviour and contents and then activates the root. BuildTutorialPanel does this with
 * three slides, a dot for each, and the buttons. Slide and Picture keep the look of the slides
 * uniform.
 */
#include "popups.h"

#include <string>

#include "engine/core/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/rich_text.h"
#include "hud/background_view.h"
#include "hud/gradient_background.h"
#include "hud/swipe_detector.h"
#include "hud/tutorial_panel.h"
#include "infra/stream_image_setter.h"
#include "infra/streaming_images.h"
#include "sprites.h"
#include "ui_kit.h"

namespace tessaro::scenes {
namespace {

using engine::TextAnchor;
using engine::Vector2;

// The common frame of a slide: heading at the top, wrapped caption low down, and the middle left
// free for pictures. The slide is returned active, and BuildTutorialPanel switches it off.
engine::SceneObject& Slide(engine::Transform& parent, const std::string& name,
                           const std::string& heading, const std::string& caption) {
    engine::SceneObject& slide = CreateWidget(name, &parent, Place::Stretch());
    Kit().AddText(
        CreateWidget("Heading", &slide.transform(), Place::At(Anchor::Top, {0, -80}, {640, 110})),
        heading, 70, TextAnchor::MiddleCenter, Palette::Gold);
    auto& words = Kit().AddText(
        CreateWidget("Caption", &slide.transform(), Place::Centre({0, -340}, {760, 200})), caption,
        46, TextAnchor::MiddleCenter, Palette::Soft, false);
    words.SetWrap(true);
    return slide;
}

// The size is a box to fit into and not the exact size drawn, since the sprite keeps its
// proportions. Pictures never take taps, so they cannot block the panel's buttons.
engine::Image& Picture(engine::Transform& parent, const std::string& name,
                       const std::string& sprite, Vector2 position, Vector2 size,
                       engine::Color color = engine::Color::White()) {
    auto& image =
        Kit().AddImage(CreateWidget(name, &parent, Place::Centre(position, size)), sprite, color);
    image.SetPreserveAspect(true);
    image.SetRaycastTarget(false);
    return image;
}

// A knife thrown and stuck, frame by frame, read from the packaged pictures.
engine::SceneObject& ThrowSlide(engine::Transform& parent) {
    engine::SceneObject& slide =
        Slide(parent, "Throw", "Tap to throw",
              "Tap anywhere to throw a knife. Stick it in the target to score.");
    // Shown until the first frame has loaded, and if the pictures are missing.
    engine::Image& frames =
        Picture(slide.transform(), "Frames", "ui_tap_hint", {0, 150}, {336, 576});
    // Put on the same object as the fallback picture, so the loaded frames take its place. The
    // paths are listed in the order of the throw.
    auto& show = frames.sceneObject().AddComponent<StreamingImages>();
    show.delay = 0.45f;
    show.paths = {"Tutorial/throw_0.png", "Tutorial/throw_1.png", "Tutorial/throw_2.png"};
    return slide;
}

engine::SceneObject& StrikeSlide(engine::Transform& parent) {
    engine::SceneObject& slide = Slide(parent, "Strike", "Mind the blades",
                                       "Hitting a stuck knife or a stone costs a life.");
    engine::Transform& s = slide.transform();
    // The stuck knife behind the target, its handle below the rim; the
    // thrown one right under it, about to clash.
    Picture(s, "StuckKnife", "knife_0", {0, 150}, {48, 200});
    // Body and face share one centre and size, so they line up as a single target. Only the body
    // is tinted, and the face has to follow it to lie on top.
    Picture(s, "Target", "target_body", {0, 320}, {380, 380}, {0.45f, 0.78f, 1.0f, 1.0f});
    Picture(s, "Face", "target_face_2", {0, 320}, {380, 380});
    Picture(s, "Stone", "obstacle_stone", {150, 480}, {80, 80});
    // Its box spans -140 to 60, while the stuck knife's spans 50 to 250. They overlap by 10 units,
    // and the spark at 60 marks that spot. Move the three together.
    Picture(s, "ThrownKnife", "knife_1", {0, -40}, {48, 200});
    Picture(s, "Clash", "particle_spark", {0, 60}, {90, 90}, Palette::Gold);
    Picture(s, "No", "ui_close", {120, -10}, {100, 100});
    // The hearts stand at x = -110, 0 and 110. The first two are full and the third is empty,
    // which shows one life lost.
    for (int i = 0; i < 3; ++i) {
        Picture(s, "Life" + std::to_string(i), i < 2 ? "ui_heart_full" : "ui_heart_empty",
                {-110.0f + 110.0f * static_cast<float>(i), -200}, {96, 88});
    }
    return slide;
}

engine::SceneObject& BonusSlide(engine::Transform& parent) {
    engine::SceneObject& slide = Slide(parent, "Bonuses", "Bonus items",
                                       "Hit a bonus item on the rim of the target to collect it.");
    const struct {
        const char* sprite;
        const char* words;
    } rows[] = {{"bonus_life", "One more life"},
                {"bonus_knife", "More knives"},
                {"bonus_double", "Double damage"}};
    // The rows are centred at 400, 180 and -40. A fourth would land at -260.
    float y = 400.0f;
    for (const auto& row : rows) {
        Picture(slide.transform(), row.sprite, row.sprite, {-260, y}, {150, 150});
        Kit().AddText(CreateWidget(std::string(row.sprite) + "Words", &slide.transform(),
                                   Place::Centre({90, y}, {520, 100})),
                      row.words, 52, TextAnchor::MiddleLeft);
        y -= 220.0f;
    }
    return slide;
}

}  // namespace

// The root comes back inactive so that a behaviour can be added and linked before it wakes.
// Callers must activate it themselves; the CanvasGroup keeps the popup unseen and out of the way
// of taps until it is opened.
Popup MakePopup(engine::Transform& parent, const std::string& name) {
    engine::SceneObject& root = CreateWidget(name, &parent, Place::Stretch());
    root.SetActive(false);
    auto& group = root.AddComponent<engine::CanvasGroup>();
    group.SetAlpha(0.0f);
    group.SetInteractable(false);
    group.SetBlocksRaycasts(false);
    Kit().AddImage(root, "ui_shield", {0.0f, 0.0f, 0.0f, 0.7f});
    engine::SceneObject& panel =
        CreateWidget("Panel", &root.transform(), Place::Centre({0, 0}, {880, 1500}));
    Kit().AddSlicedImage(panel, "ui_panel_tall");
    return {root, group, panel.transform()};
}

void MakeBackdrop() {
    engine::SceneObject& canvas = MakeCanvas("Backdrop", 0);
    // The HUD canvas has the same order of 0, so it is this flag that puts the backdrop behind the
    // knives and the target.
    canvas.GetComponent<engine::Canvas>()->SetRendersBehindWorld(true);
    engine::SceneObject& sky = CreateWidget("Background", &canvas.transform(), Place::Stretch());
    auto& image = Kit().AddImage(sky, "");
    image.SetRaycastTarget(false);
    auto& setter = sky.AddComponent<StreamImageSetter>();
    setter.img = &image;
    // The setter has its image by now. The object goes off so that BackgroundView wakes only with
    // its setter and list of sprites in place.
    sky.SetActive(false);
    auto& view = sky.AddComponent<BackgroundView>();
    view.streamImageSetter = &setter;
    view.backgrounds = {SpriteNamed("background_sky"), SpriteNamed("background_dusk"),
                        SpriteNamed("background_aurora")};
    sky.SetActive(true);

    engine::SceneObject& shade = CreateWidget("Shade", &canvas.transform(), Place::Stretch());
    auto& raw = shade.AddComponent<engine::RawImage>();
    raw.SetRaycastTarget(false);
    shade.SetActive(false);
    auto& gradient = shade.AddComponent<GradientBackground>();
    gradient.image = &raw;
    // The same dark blue at both ends, with only the alpha changing from 0.55 to 0. The sky is
    // darkened at the bottom and untouched at the top.
    gradient.bottomColor = {0.02f, 0.02f, 0.08f, 0.55f};
    gradient.topColor = {0.02f, 0.02f, 0.08f, 0.0f};
    shade.SetActive(true);
}

TutorialPanel& BuildTutorialPanel(engine::Transform& parent) {
    // Made outside the popup, as an object of its own, so hiding or switching off the panel does
    // not stop it. Each call makes another, so call this once per scene.
    engine::CreateObject("SwipeDetector").AddComponent<SwipeDetector>();

    const Popup popup = MakePopup(parent, "TutorialPanel");
    auto& tutorial = popup.root.AddComponent<TutorialPanel>();
    tutorial.canvasGroup = &popup.group;
    engine::Transform& p = popup.panel;
    // A braced list is evaluated from left to right, so the slides are created, and later listed,
    // in the order they are written here.
    for (engine::SceneObject* slide : {&ThrowSlide(p), &StrikeSlide(p), &BonusSlide(p)}) {
        slide->SetActive(false);
        tutorial.slides.emplace_back(slide);
    }
    // One dot per slide, at x = -60, 0 and 60. The count is written out, so it has to change along
    // with the list of slides above.
    for (int i = 0; i < 3; ++i) {
        auto& dot = Kit().AddImage(
            CreateWidget("Point" + std::to_string(i), &p,
                         Place::Centre({-60.0f + 60.0f * static_cast<float>(i), -500}, {40, 40})),
            "ui_dot", Palette::Gold);
        dot.SetRaycastTarget(false);
        tutorial.points.emplace_back(&dot);
    }
    engine::SceneObject& next = CreateWidget("Next", &p, Place::Centre({0, -615}, {520, 150}));
    tutorial.nextButton = &Kit().AddPillButton(next, "ui_button", "Next", 64, [] {});
    // The true makes the search include inactive objects. It is needed because the popup's root is
    // still off at this point.
    tutorial.nextButtonText = next.GetComponentInChildren<engine::RichText>(true);
    engine::SceneObject& close =
        CreateWidget("Close", &p, Place::At(Anchor::TopRight, {-30, -30}, {110, 110}));
    tutorial.closeButton = &Kit().AddButton(close, "ui_close", "", 0, [] {});
    popup.root.SetActive(true);
    return tutorial;
}

}  // namespace tessaro::scenes
