#include "engine/core/scene_object.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rich_text.h"
#include "flow/android_back_button.h"
#include "flow/disable_multi_touch.h"
#include "flow/dont_destroy_on_load.h"
#include "flow/init_manager.h"
#include "flow/persistent_manager.h"
#include "flow/set_target_frame_rate.h"
#include "hud/high_score.h"
#include "hud/score_view.h"
#include "scenes/scene_registry.h"
#include "sound/sound_manager.h"
#include "popups.h"
#include "ui_kit.h"

namespace tessaro::scenes {

using engine::TextAnchor;

void BuildInitScene(engine::Scene& /*scene*/) {
    MakeCameraAndSky();
    engine::CreateObject("InitManager").AddComponent<InitManager>();

    // One sound manager for the run: the music does not restart with each
    // screen, and a click that loads a scene is still heard.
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
    engine::SceneObject& shield = UiObject("Shield", &loader.transform(), Place::Stretch());
    auto& group = shield.AddComponent<engine::CanvasGroup>();
    manager.faderCanvasGroup = &group;
    AddImage(shield, "ui_shield", palette::Night);
    AddText(UiObject("Title", &shield.transform(), Place::Centre({0, 120}, {1000, 220})), "TESSARO", 150,
            TextAnchor::MiddleCenter, palette::Gold);
    AddText(UiObject("Tagline", &shield.transform(), Place::Centre({0, -20}, {1000, 90})),
            "throw true, stick fast", 52, TextAnchor::MiddleCenter, palette::Soft, false);
}

void BuildGameOverScene(engine::Scene& /*scene*/) {
    // The summary comes with the platform; until then the score and the best.
    MakeCamera();
    MakeBackdrop();
    engine::SceneObject& canvas = MakeCanvas("Canvas", 0);
    AddText(UiObject("Title", &canvas.transform(), Place::Centre({0, 420}, {1000, 200})), "Match over", 120,
            TextAnchor::MiddleCenter, palette::Gold);
    engine::SceneObject& score = UiObject("Score", &canvas.transform(), Place::Centre({0, 120}, {1000, 160}));
    auto& view = score.AddComponent<ScoreView>();
    view.textMesh = &AddText(score, "0", 140);
    AddText(UiObject("BestCaption", &canvas.transform(), Place::Centre({0, -120}, {600, 70})), "BEST", 44,
            TextAnchor::MiddleCenter, palette::Soft);
    engine::SceneObject& best = UiObject("HighScore", &canvas.transform(), Place::Centre({0, -200}, {600, 90}));
    best.AddComponent<HighScore>().textMesh = &AddText(best, "0", 72, TextAnchor::MiddleCenter, palette::Gold);
}

}  // namespace tessaro::scenes
