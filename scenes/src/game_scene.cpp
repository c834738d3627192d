#include "engine/core/scene_object.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "gameplay/effects_manager.h"
#include "gameplay/game_manager.h"
#include "gameplay/player_controller.h"
#include "hud/message_box.h"
#include "hud/over_ui_panel.h"
#include "hud/pause_panel.h"
#include "hud/timer_view.h"
#include "scenes/game_templates.h"
#include "scenes/layout.h"
#include "scenes/scene_registry.h"
#include "sound/sound_manager.h"
#include "sprites.h"

namespace tessaro::scenes {

void BuildGameScene(engine::Scene& /*scene*/) {
    engine::SceneObject& cameraObject = engine::CreateObject("Main Camera");
    cameraObject.SetTag("MainCamera");
    cameraObject.transform().SetPosition({0.0f, 0.0f, -10.0f});
    auto& camera = cameraObject.AddComponent<engine::Camera>();
    camera.SetOrthographicSize(Layout::CameraHalfHeight);
    camera.SetBackgroundColor({0.06f, 0.07f, 0.16f, 1.0f});

    engine::SceneObject& background = engine::CreateObject("Background");
    auto& sky = background.AddComponent<engine::SpriteRenderer>();
    sky.SetSprite(SpriteNamed("background_sky"));
    sky.SetSortingOrder(Layout::BackgroundOrder);

    // The match controller comes first: its first frame starts the match
    // state that the timer reads in its own.
    engine::SceneObject& managers = engine::CreateObject("GameManager");
    auto& game = managers.AddComponent<GameManager>();
    managers.AddComponent<PlayerController>();
    auto& effects = engine::CreateObject("EffectsManager").AddComponent<EffectsManager>();
    engine::CreateObject("SoundManager").AddComponent<SoundManager>();

    engine::SceneObject& canvas = engine::CreateObject("Canvas");
    auto& timer = engine::CreateObject("Timer", &canvas.transform()).AddComponent<TimerView>();
    engine::CreateObject("MessageBox", &canvas.transform()).AddComponent<MessageBox>();
    engine::CreateObject("PausePanel", &canvas.transform()).AddComponent<PausePanel>();
    engine::CreateObject("OverUiPanel", &canvas.transform()).AddComponent<OverUiPanel>();
    engine::SceneObject& hint = engine::CreateObject("StartTutorial", &canvas.transform());

    game.canvas = &canvas;
    game.timerView = &timer;
    game.startTutorialView = &hint;
    game.scoreLabelTemplate = &ScoreLabelTemplate();
    game.movesLabelTemplate = &MovesLabelTemplate();
    game.livesLabelTemplate = &LivesLabelTemplate();
    game.enemyViewTemplate = &EnemyTemplate();
    game.dynamicKnifeTemplate = &DynamicKnifeTemplate();
    game.staticKnifeTemplate = &StaticKnifeTemplate();
    game.obstacleTemplates = {&StoneObstacleTemplate(), &SpikeObstacleTemplate()};
    game.coinTemplates = {&LifeCoinTemplate(), &KnifeCoinTemplate(), &DoubleDamageCoinTemplate()};

    effects.hitTargetParticleTemplate = &HitTargetParticleTemplate();
    effects.coinExplodeParticleTemplate = &CoinExplodeParticleTemplate();
    effects.bossExplodeParticleTemplate = &BossExplodeParticleTemplate();
}

void BuildGameOverScene(engine::Scene& /*scene*/) {
    // The match summary arrives with the platform; until then the scene is
    // the camera over the sky.
    engine::SceneObject& cameraObject = engine::CreateObject("Main Camera");
    cameraObject.SetTag("MainCamera");
    cameraObject.transform().SetPosition({0.0f, 0.0f, -10.0f});
    cameraObject.AddComponent<engine::Camera>().SetOrthographicSize(Layout::CameraHalfHeight);
    auto& sky = engine::CreateObject("Background").AddComponent<engine::SpriteRenderer>();
    sky.SetSprite(SpriteNamed("background_sky"));
    sky.SetSortingOrder(Layout::BackgroundOrder);
}

}  // namespace tessaro::scenes
