/*
 * Builds the match scene in code. The managers are made first, then one canvas whose HUD widgets
 * are added in drawing order, with later siblings lying over earlier ones. Most builders leave
 * behind a finished widget. Those for the timer, banner and pause panel return their component,
 * because another part must be linked to it. BuildGameScene ends by handing the game and effects
 * managers pointers to the widgets and templates they work with, so the objects exist before
 * anything refers to them.
 */
#include "engine/core/find.h"
#include "engine/core/scene_object.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/grid_layout.h"
#include "engine/ui/image.h"
#include "engine/ui/rich_text.h"
#include "gameplay/effects_manager.h"
#include "gameplay/game_manager.h"
#include "gameplay/player_controller.h"
#include "hud/high_score.h"
#include "hud/lives_view_panel.h"
#include "hud/message_box.h"
#include "hud/monster_health_view.h"
#include "hud/moves_view.h"
#include "hud/over_ui_panel.h"
#include "hud/pause_panel.h"
#include "hud/scale_ping_pong.h"
#include "hud/score_view.h"
#include "hud/timed_events_data.h"
#include "hud/timer_view.h"
#include "popups.h"
#include "scenes/game_templates.h"
#include "scenes/hud_templates.h"
#include "scenes/scene_registry.h"
#include "sound/sound_manager.h"
#include "ui_kit.h"

namespace tessaro::scenes {
namespace {

using engine::TextAnchor;

// Two separate readouts: the running score, and the best score in a smaller gold line under it.
// Each view gets a pointer to the text component on its own object, so the two must live and die
// together.
void BuildScore(engine::Transform& hud) {
    engine::SceneObject& score =
        CreateWidget("Score", &hud, Place::At(Anchor::TopLeft, {50, -40}, {520, 100}));
    auto& view = score.AddComponent<ScoreView>();
    // The match's score counts up as the floating labels arrive.
    view.canUpdateUI = false;
    view.textMesh = &Kit().AddText(score, "0", 84, TextAnchor::UpperLeft);

    Kit().AddText(
        CreateWidget("BestCaption", &hud, Place::At(Anchor::TopLeft, {54, -146}, {140, 56})),
        "BEST", 38, TextAnchor::UpperLeft, Palette::Gold);
    engine::SceneObject& best =
        CreateWidget("HighScore", &hud, Place::At(Anchor::TopLeft, {170, -146}, {400, 56}));
    auto& high = best.AddComponent<HighScore>();
    high.textMesh = &Kit().AddText(best, "0", 38, TextAnchor::UpperLeft, Palette::Gold);
}

// Returns the view because its message box cannot be set here: the banner is built several steps
// later and BuildGameScene joins the two.
TimerView& BuildTimer(engine::Transform& hud) {
    engine::SceneObject& timer =
        CreateWidget("Timer", &hud, Place::At(Anchor::TopRight, {-50, -40}, {320, 100}));
    auto& view = timer.AddComponent<TimerView>();
    view.label = &Kit().AddText(timer, "2:00", 84, TextAnchor::UpperRight);
    // Without a data file the timer is still complete, only with an empty list of timed events.
    if (const auto events = TimedEventsData::GetFile()) {
        for (const TimedEvent& event : events->events) {
            // The loaded data is const and stays as it is; the timer gets its own entries. Only
            // the five fields below are carried over, so a field added to TimedEvent keeps its
            // default here until it is copied too.
            TimedEvent copy;
            copy.name = event.name;
            copy.time = event.time;
            copy.duration = event.duration;
            copy.color = event.color;
            copy.shouldPulse = event.shouldPulse;
            view.timedEvents.push_back(std::move(copy));
        }
    }
    return view;
}

// The bar is three layers in sibling order: the frame on the bar itself, then the fill, then the
// number on top. The fill is 620 by 44 inside 640 by 64, which leaves an even border of 10 units
// on each side.
void BuildHealthBar(engine::Transform& hud) {
    engine::SceneObject& bar =
        CreateWidget("HealthBar", &hud, Place::At(Anchor::Top, {0, -200}, {640, 64}));
    Kit().AddImage(bar, "ui_bar_frame");
    auto& view = bar.AddComponent<MonsterHealthView>();
    engine::SceneObject& fill =
        CreateWidget("Fill", &bar.transform(), Place::Centre({0, 0}, {620, 44}));
    auto& fillImage = Kit().AddImage(fill, "ui_bar_fill");
    // With the horizontal fill, the amount alone decides how much of the bar shows, from 0 for
    // empty to 1 for full. The widget keeps its size, so a change of health needs no new layout.
    fillImage.SetType(engine::ImageType::Filled);
    fillImage.SetFillMethod(engine::FillMethod::Horizontal);
    fillImage.SetFillAmount(1.0f);
    view.healthView = &fillImage;
    engine::SceneObject& amount = CreateWidget("Amount", &bar.transform(), Place::Stretch());
    view.amountText = &Kit().AddText(amount, "", 36);
}

// The parts are split over two objects. The backdrop and the pulse sit on the banner, while the
// MessageBox sits on the child label beside its text. Scaling the banner therefore scales the
// words with it.
MessageBox& BuildBanner(engine::Transform& hud) {
    engine::SceneObject& banner =
        CreateWidget("Banner", &hud, Place::Centre({0, 420}, {1080, 200}));
    auto& backdrop = Kit().AddSlicedImage(banner, "ui_banner", {1.0f, 1.0f, 1.0f, 1.0f});
    // The banner lies across the play area even when nothing shows, so it must let taps through.
    backdrop.SetRaycastTarget(false);
    // A fade to zero that takes zero time hides the backdrop at once. The object stays active and
    // its colour stays opaque white, so a later fade can bring it back.
    backdrop.CrossFadeAlpha(0.0f, 0.0f, true);
    engine::SceneObject& label = CreateWidget("Message", &banner.transform(), Place::Stretch());
    Kit().AddText(label, "", 80);
    auto& box = label.AddComponent<MessageBox>();
    box.background = &backdrop;
    // The whole banner swells and shrinks while a message that asks for it shows.
    auto& pulse = banner.AddComponent<ScalePingPong>();
    pulse.SetEnabled(false);
    box.scalePingPong = &pulse;
    return box;
}

void BuildLives(engine::Transform& hud) {
    engine::SceneObject& row =
        CreateWidget("Lives", &hud, Place::At(Anchor::BottomLeft, {40, 40}, {560, 88}));
    auto& grid = row.AddComponent<engine::GridLayout>();
    grid.SetCellSize({96, 88});
    // Five hearts need 5 * 96 + 4 * 10 = 520 units and fit the row's 560. Six need 626 and do not,
    // which is where shrinking comes in.
    grid.SetSpacing({10, 0});
    // As many hearts as the rules give, all on the screen.
    grid.SetShrinkToFit(true);
    grid.SetChildAlignment(engine::TextAnchor::MiddleLeft);
    auto& panel = row.AddComponent<LivesViewPanel>();
    // The row that carries the grid is also the container, so whatever the panel puts into it is
    // laid out by the grid.
    panel.container = &row;
    panel.liveViewTemplate = &LifeSlotTemplate();
}

// The count takes the right-hand 170 units of the widget and the icon starts 190 units in, which
// leaves 20 between them. A wider count needs the icon moved as well.
void BuildKnives(engine::Transform& hud) {
    engine::SceneObject& knives =
        CreateWidget("Knives", &hud, Place::At(Anchor::BottomRight, {-40, 40}, {300, 140}));
    auto& view = knives.AddComponent<MovesView>();
    engine::SceneObject& icon =
        CreateWidget("Icon", &knives.transform(), Place::At(Anchor::Right, {-190, 0}, {56, 140}));
    Kit().AddImage(icon, "ui_knife_icon").SetRaycastTarget(false);
    engine::SceneObject& count =
        CreateWidget("Count", &knives.transform(), Place::At(Anchor::Right, {0, 0}, {170, 100}));
    view.dataText = &Kit().AddText(count, "50", 76, TextAnchor::MiddleRight);
}

// The closed panel is hidden through its CanvasGroup and the root stays active. Show and the click
// handlers can then be called on a live component.
PausePanel& BuildPausePanel(engine::Transform& hud) {
    engine::SceneObject& root = CreateWidget("PausePanel", &hud, Place::Stretch());
    auto& group = root.AddComponent<engine::CanvasGroup>();
    // All three settings belong together. With alpha alone at zero, the full-screen shield would
    // be invisible and still catch the taps meant for the game.
    group.SetAlpha(0.0f);
    group.SetInteractable(false);
    group.SetBlocksRaycasts(false);
    auto& pause = root.AddComponent<PausePanel>();
    pause.canvasGroup = &group;
    Kit().AddImage(root, "ui_shield", {0.0f, 0.0f, 0.0f, 0.6f});
    engine::SceneObject& panel =
        CreateWidget("Panel", &root.transform(), Place::Centre({0, 0}, {880, 960}));
    Kit().AddSlicedImage(panel, "ui_panel");
    Kit().AddText(
        CreateWidget("Title", &panel.transform(), Place::At(Anchor::Top, {0, -90}, {800, 140})),
        "Paused", 104);
    engine::SceneObject& resume =
        CreateWidget("Continue", &panel.transform(), Place::Centre({0, 40}, {520, 150}));
    // The handlers capture a reference to the component, not to a local object, so they stay valid
    // after this function returns. The component sits on the root above the buttons and lasts as
    // long as they do.
    Kit().AddPillButton(resume, "ui_button", "Continue", 64, [&pause] { pause.OnContinueClick(); });
    engine::SceneObject& end =
        CreateWidget("EndGame", &panel.transform(), Place::Centre({0, -170}, {520, 150}));
    Kit().AddPillButton(end, "ui_button_secondary", "End game", 64,
                        [&pause] { pause.OnEndGameClick(); });
    engine::SceneObject& close = CreateWidget("Close", &panel.transform(),
                                              Place::At(Anchor::TopRight, {-30, -30}, {110, 110}));
    Kit().AddButton(close, "ui_close", "", 0, [&pause] { pause.OnCloseClick(); });
    return pause;
}

}  // namespace

// The scene argument is not needed, as the objects are made through free functions. The order of
// the calls matters twice: for which manager runs first and for which widget covers which.
void BuildGameScene(engine::Scene& /*scene*/) {
    MakeCamera();
    MakeBackdrop();

    // The match controller comes first: its first frame starts the match
    // state that the timer reads in its own.
    engine::SceneObject& managers = engine::CreateObject("GameManager");
    auto& game = managers.AddComponent<GameManager>();
    managers.AddComponent<PlayerController>();
    auto& effects = engine::CreateObject("EffectsManager").AddComponent<EffectsManager>();
    // Started on its own (no start-up scene), the match brings its own sound.
    if (!engine::FindFirstObjectByType<SoundManager>()) {
        engine::CreateObject("SoundManager").AddComponent<SoundManager>();
    }

    engine::SceneObject& canvas = MakeCanvas("Canvas", 0);
    engine::Transform& hud = canvas.transform();
    BuildScore(hud);
    // Kept for two links made below: to the banner, and to the game manager.
    auto& timer = BuildTimer(hud);
    BuildHealthBar(hud);
    BuildLives(hud);
    BuildKnives(hud);
    auto& banner = BuildBanner(hud);
    timer.messageBox = &banner;

    // The tap hint is a parent with a picture and a line of words. The game manager gets only the
    // parent, so switching that one object shows or hides both.
    engine::SceneObject& hint =
        CreateWidget("StartTutorial", &hud, Place::At(Anchor::Bottom, {0, 420}, {700, 260}));
    Kit()
        .AddImage(
            CreateWidget("Hand", &hint.transform(), Place::At(Anchor::Top, {0, 0}, {150, 170})),
            "ui_tap_hint")
        .SetRaycastTarget(false);
    Kit().AddText(
        CreateWidget("Words", &hint.transform(), Place::At(Anchor::Bottom, {0, 0}, {700, 80})),
        "Tap to throw!", 60);

    // Made before the panel, so that the open panel covers it.
    engine::SceneObject& pauseButton =
        CreateWidget("PauseButton", &hud, Place::At(Anchor::Top, {0, -40}, {120, 120}));
    // The panel is built between the button's object and its click handler. The object has to come
    // earlier to lie under the panel, and the handler has to come later because it captures the
    // panel.
    auto& pause = BuildPausePanel(hud);
    Kit().AddButton(pauseButton, "ui_pause", "", 0, [&pause] { pause.Show(); });

    // Over the whole HUD; it opens by itself at the first match.
    BuildTutorialPanel(hud);

    engine::SceneObject& shield = CreateWidget("OverUiPanel", &hud, Place::Stretch());
    auto& shieldImage = Kit().AddImage(shield, "ui_shield", {0.0f, 0.0f, 0.0f, 0.25f});
    // Only the image is disabled. The object and its OverUiPanel stay active, so the component can
    // turn the image on when it is wanted.
    shieldImage.SetEnabled(false);
    shield.AddComponent<OverUiPanel>().view = &shieldImage;

    // The managers were created with these fields unset. They have to be filled before this
    // function returns, as the game manager starts the match in its first frame.
    game.canvas = &canvas;
    game.timerView = &timer;
    game.startTutorialView = &hint;
    // Templates are passed by address and not copied, so each function has to return a reference
    // to an object that outlives the match, as the knife templates do with their static objects.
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

}  // namespace tessaro::scenes
