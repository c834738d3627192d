#include "engine/core/scene_object.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rich_text.h"
#include "flow/analytics_manager.h"
#include "flow/android_back_button.h"
#include "flow/disable_multi_touch.h"
#include "flow/dont_destroy_on_load.h"
#include "flow/game_over_manager.h"
#include "flow/init_manager.h"
#include "flow/initialize_social_sdk.h"
#include "flow/persistent_manager.h"
#include "flow/set_target_frame_rate.h"
#include "hud/high_score.h"
#include "hud/ui_text_gradient.h"
#include "popups.h"
#include "scenes/scene_registry.h"
#include "sound/sound_manager.h"
#include "ui_kit.h"

namespace tessaro::scenes {

using engine::TextAnchor;

void BuildInitScene(engine::Scene& /*scene*/) {
    // The shield covers this scene until Home has its own sky: nothing else to draw.
    MakeCamera();
    engine::CreateObject("InitManager").AddComponent<InitManager>();

    // One sound manager for the run: the music does not restart with each
    // screen, and a click that loads a scene is still heard.
    // Launches are counted once per run, so the analytics live for the whole run.
    engine::SceneObject& analytics = engine::CreateObject("Analytics");
    analytics.AddComponent<DontDestroyOnLoad>();
    analytics.AddComponent<InitializeSocialSdk>();
    analytics.AddComponent<AnalyticsManager>();

    engine::SceneObject& sound = engine::CreateObject("SoundManager");
    sound.AddComponent<DontDestroyOnLoad>();
    sound.AddComponent<SoundManager>();

    // The loader lives for the whole run, its shield over every screen.
    engine::SceneObject& loader = MakeCanvas("PersistentManager", 1000);
    loader.AddComponent<DontDestroyOnLoad>();
    loader.AddComponent<AndroidBackButton>();
    loader.AddComponent<DisableMultiTouch>();
    loader.AddComponent<SetTargetFrameRate>();
    auto& manager = loader.AddComponent<PersistentManager>();
    engine::SceneObject& shield = CreateWidget("Shield", &loader.transform(), Place::Stretch());
    auto& group = shield.AddComponent<engine::CanvasGroup>();
    manager.faderCanvasGroup = &group;
    Kit().AddImage(shield, "ui_shield", Palette::Night);
    Kit().AddText(CreateWidget("Title", &shield.transform(), Place::Centre({0, 120}, {1000, 220})),
                  "TESSARO", 150, TextAnchor::MiddleCenter, Palette::Gold);
    Kit().AddText(CreateWidget("Tagline", &shield.transform(), Place::Centre({0, -20}, {1000, 90})),
                  "throw true, stick fast", 52, TextAnchor::MiddleCenter, Palette::Soft, false);
}

void BuildGameOverScene(engine::Scene& /*scene*/) {
    // The strips and the emptied part of the countdown ring, dark over the panel.
    constexpr engine::Color RowTint{0.05f, 0.02f, 0.16f, 0.4f};
    constexpr engine::Color TrackTint{0.0f, 0.0f, 0.0f, 0.45f};
    constexpr engine::Color DividerTint{1.0f, 0.86f, 0.42f, 0.5f};

    MakeCamera();
    MakeBackdrop();
    engine::SceneObject& canvas = MakeCanvas("Canvas", 0);
    canvas.SetActive(false);
    auto& summary = canvas.AddComponent<GameOverManager>();
    engine::Transform& c = canvas.transform();

    // Squeezed a little from the tall panel, to leave room below for the button.
    engine::SceneObject& panel = CreateWidget("Panel", &c, Place::Centre({0, 270}, {880, 1260}));
    Kit().AddSlicedImage(panel, "ui_panel_tall").SetRaycastTarget(false);
    engine::Transform& p = panel.transform();
    Kit().AddText(CreateWidget("Title", &p, Place::At(Anchor::Top, {0, -60}, {800, 140})),
                  "Match over", 100, TextAnchor::MiddleCenter, Palette::Gold);

    // One line of the breakdown: an icon, what it counts, and its number.
    struct Line {
        const char* name;
        const char* caption;
        const char* icon;
        engine::Vector2 iconSize;
        float iconTilt;
        engine::Ref<engine::RichText>* label;
    };
    const Line lines[] = {
        {"Hits", "Hits", "ui_knife_icon", {30, 76}, -30.0f, &summary.scoreText},
        {"TimeLeft", "Time left", "ui_clock", {76, 76}, 0.0f, &summary.timeScoreText},
        {"LivesLeft", "Lives left", "ui_heart_full", {74, 68}, 0.0f, &summary.livesScoreText},
        {"Bonuses", "Bonuses", "bonus_knife", {76, 76}, 0.0f, &summary.bonusesScoreText},
        {"Targets", "Targets", "ui_target_icon", {76, 76}, 0.0f, &summary.monstersScoreText},
    };
    float y = 355.0f;
    for (const Line& line : lines) {
        engine::SceneObject& row = CreateWidget(line.name, &p, Place::Centre({0, y}, {780, 100}));
        Kit().AddSlicedImage(row, "ui_summary_row", RowTint).SetRaycastTarget(false);
        engine::Transform& r = row.transform();
        engine::SceneObject& icon =
            CreateWidget("Icon", &r, Place::Centre({-325, 0}, line.iconSize));
        auto& picture = Kit().AddImage(icon, line.icon);
        picture.SetPreserveAspect(true);
        picture.SetRaycastTarget(false);
        icon.transform().SetLocalEulerAngles({0, 0, line.iconTilt});
        Kit().AddText(CreateWidget("Caption", &r, Place::Centre({-45, 0}, {450, 90})), line.caption,
                      50, TextAnchor::MiddleLeft, Palette::Soft, false);
        *line.label = &Kit().AddText(CreateWidget("Value", &r, Place::Centre({170, 0}, {380, 90})),
                                     "0", 60, TextAnchor::MiddleRight);
        y -= 115.0f;
    }

    Kit()
        .AddImage(CreateWidget("Divider", &p, Place::Centre({0, -185}, {700, 4})), "ui_shield",
                  DividerTint)
        .SetRaycastTarget(false);
    Kit().AddText(CreateWidget("TotalCaption", &p, Place::Centre({0, -235}, {700, 70})), "TOTAL",
                  48, TextAnchor::MiddleCenter, Palette::Soft);
    engine::SceneObject& total = CreateWidget("Total", &p, Place::Centre({0, -345}, {800, 170}));
    summary.scoreTotalText =
        &Kit().AddText(total, "0", 150, TextAnchor::MiddleCenter, Palette::Text);
    // Warm gold down every digit, like the title on the home screen.
    total.SetActive(false);
    auto& gradient = total.AddComponent<UITextGradient>();
    gradient.m_color1 = {1.0f, 0.95f, 0.62f, 1.0f};
    gradient.m_color2 = {1.0f, 0.68f, 0.24f, 1.0f};
    total.SetActive(true);

    Kit().AddText(CreateWidget("BestCaption", &p, Place::Centre({-110, -480}, {200, 70})), "BEST",
                  44, TextAnchor::MiddleRight, Palette::Soft);
    engine::SceneObject& best =
        CreateWidget("HighScore", &p, Place::Centre({190, -480}, {360, 70}));
    best.AddComponent<HighScore>().textMesh =
        &Kit().AddText(best, "0", 50, TextAnchor::MiddleLeft, Palette::Gold);

    // The round button with its countdown ring: full while the breakdown is
    // read, then emptying towards the automatic submission.
    engine::SceneObject& submit = CreateWidget("Submit", &c, Place::Centre({0, -630}, {260, 260}));
    Kit().AddButton(submit, "ui_submit", "Submit", 42,
                    [&summary] { summary.OnSubmitScoreClick(); });
    engine::Transform& s = submit.transform();
    const Place around = Place::Centre({0, 0}, {340, 340});
    Kit()
        .AddImage(CreateWidget("Track", &s, around), "ui_countdown_ring", TrackTint)
        .SetRaycastTarget(false);
    auto& ring = Kit().AddImage(CreateWidget("Countdown", &s, around), "ui_countdown_ring");
    ring.SetRaycastTarget(false);
    ring.SetType(engine::ImageType::Filled);
    ring.SetFillMethod(engine::FillMethod::Radial360);
    ring.SetFillOrigin(engine::Image::OriginTop);
    ring.SetFillClockwise(true);
    ring.SetFillAmount(1.0f);
    summary.submitButtonView = &ring;
    canvas.SetActive(true);
}

}  // namespace tessaro::scenes
