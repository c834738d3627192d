/*
 * Builds the home screen on one canvas that stays inactive until everything is in place. The knife
 * chooser and the tutorial are built early, because the buttons made after them capture references
 * to them, and are then moved to the end of the canvas so that they cover those buttons.
 * HomeManager sits on the canvas itself and collects pointers to the views it controls. The
 * smaller builders repeat the same pattern: switch an object off, add and link its behaviours,
 * switch it on.
 */
#include <string>

#include "engine/core/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/grid_layout.h"
#include "engine/ui/image.h"
#include "engine/ui/rich_text.h"
#include "flow/home_manager.h"
#include "flow/rate_us_button.h"
#include "hud/choose_knife_manager.h"
#include "hud/high_score.h"
#include "hud/knife_info.h"
#include "hud/letter_spacing.h"
#include "hud/scale_ping_pong.h"
#include "hud/selected_knife_view.h"
#include "hud/tutorial_panel.h"
#include "hud/ui_text_gradient.h"
#include "popups.h"
#include "scenes/scene_registry.h"
#include "sound/sound_toggle_view.h"
#include "sprites.h"
#include "ui_kit.h"

// The Home scene. Its behaviours live with their subsystems: the screen's
// own buttons and popups in flow/ (HomeManager), the knife screen and the
// title's effects in hud/ (ChooseKnifeManager), the sound switches in sound/
// (SoundToggleView). This file only puts them together.
namespace tessaro::scenes {
namespace {

using engine::TextAnchor;

// Two full rows of five in the chooser's grid. An eleventh slot would start a third row, which
// needs 3 * 230 + 2 * 20 = 730 units of height where the grid has 500.
constexpr int KnifeSlots = 10;
// One translucent gold for both glows, behind the knife on the home screen and behind the preview
// in the chooser, so the two stay alike.
constexpr engine::Color Flare{1.0f, 0.84f, 0.45f, 0.55f};

void BuildTitle(engine::Transform& canvas) {
    engine::SceneObject& title =
        CreateWidget("Title", &canvas, Place::Centre({0, 640}, {1000, 220}));
    Kit().AddText(title, "TESSARO", 156);
    // Gold that warms towards the bottom of every letter, set a little apart.
    title.SetActive(false);
    auto& gradient = title.AddComponent<UITextGradient>();
    // The second colour keeps full red but has less green, 0.55 against 0.93, and so is the more
    // orange end of the gradient.
    gradient.m_color1 = {1.0f, 0.93f, 0.55f, 1.0f};
    gradient.m_color2 = {1.0f, 0.55f, 0.2f, 1.0f};
    title.AddComponent<LetterSpacing>().m_spacing = 10.0f;
    title.SetActive(true);
    Kit().AddText(CreateWidget("Tagline", &canvas, Place::Centre({0, 500}, {1000, 90})),
                  "throw true, stick fast", 52, TextAnchor::MiddleCenter, Palette::Soft, false);
}

// The chooser must already exist, because the knife's tap handler keeps a reference to it.
void BuildSelectedKnife(engine::Transform& canvas, ChooseKnifeManager& chooser) {
    engine::SceneObject& holder =
        CreateWidget("SelectedKnife", &canvas, Place::Centre({0, 140}, {120, 460}));
    // Off until the view has both of its pictures, so that it does not wake with unset pointers.
    holder.SetActive(false);
    auto& view = holder.AddComponent<SelectedKnifeView>();
    // Made before the knife so that it glows from behind. At 420 units it is far wider than the
    // 120 of the holder, so it must not take taps beside the knife.
    engine::SceneObject& flare =
        CreateWidget("Flare", &holder.transform(), Place::Centre({0, 60}, {420, 420}));
    view.flareView = &Kit().AddImage(flare, "knife_flare", Flare);
    view.flareView->SetRaycastTarget(false);
    flare.AddComponent<ScalePingPong>();
    engine::SceneObject& knife = CreateWidget("Knife", &holder.transform(), Place::Stretch());
    // Tapping the knife itself opens the choice too.
    auto& button = Kit().AddButton(knife, "", "", 0, [&chooser] { chooser.Show(); });
    // The button's own graphic doubles as the picture that the view works on. The cast is
    // unchecked and relies on AddButton giving the button an Image as its target.
    view.view = static_cast<engine::Image*>(button.TargetGraphic());
    view.view->SetPreserveAspect(true);
    holder.SetActive(true);
}

// Three round buttons: the knives, the tutorial and the sound.
void BuildRoundButtons(engine::Transform& canvas, HomeManager& home, ChooseKnifeManager& chooser,
                       TutorialPanel& tutorial) {
    engine::SceneObject& knives =
        CreateWidget("KnivesButton", &canvas, Place::Centre({-220, -590}, {130, 130}));
    Kit().AddButton(knives, "ui_round", "", 0, [&chooser] { chooser.Show(); });
    engine::SceneObject& icon =
        CreateWidget("Icon", &knives.transform(), Place::Centre({0, 0}, {44, 110}));
    // The icon lies over the button, so a tap has to pass through it to reach the button below.
    Kit().AddImage(icon, "ui_knife_icon").SetRaycastTarget(false);
    // A negative turn about z leans the knife 30 degrees clockwise. Only the icon turns; the round
    // button stays upright.
    icon.transform().SetLocalEulerAngles({0, 0, -30});

    engine::SceneObject& help =
        CreateWidget("TutorialButton", &canvas, Place::Centre({0, -590}, {130, 130}));
    Kit().AddButton(help, "ui_round", "?", 76, [&tutorial] { tutorial.Show(); });
    // The manager gets the button's object as well, so it can control the view apart from the
    // click.
    home.tutorialButtonView = &help;

    engine::SceneObject& sound =
        CreateWidget("SoundButton", &canvas, Place::Centre({220, -590}, {130, 130}));
    // The toggle needs its image and both sprites before it wakes, and the image exists only once
    // the button has been added.
    sound.SetActive(false);
    auto& toggle = sound.AddComponent<SoundToggleView>();
    engine::Button& button =
        Kit().AddButton(sound, "ui_sound_on", "", 0, [&toggle] { toggle.OnSoundClick(); });
    toggle.content = static_cast<engine::Image*>(button.TargetGraphic());
    toggle.enabledState = SpriteNamed("ui_sound_on");
    toggle.disabledState = SpriteNamed("ui_sound_off");
    sound.SetActive(true);

    // Centred on the same x as the knives button and 115 units above it, so the line reads as that
    // button's label. Move both together.
    engine::SceneObject& hint =
        CreateWidget("ChangeKnifeTitle", &canvas, Place::Centre({-220, -475}, {500, 60}));
    Kit()
        .AddText(hint, "New knives inside!", 40, TextAnchor::MiddleCenter, Palette::Gold)
        .SetWrap(false);
    hint.AddComponent<ScalePingPong>();
    home.changeKnifeTitleView = &hint;
}

// Both promotions come from one table and one loop, so a change of size, caption style or position
// applies to the pair.
void BuildPromotions(engine::Transform& canvas, HomeManager& home) {
    const struct {
        const char* name;
        const char* sprite;
        const char* caption;
        float x;
    } promos[] = {{"PellmorView", "promo_pellmor", "Try Pellmor", -370.0f},
                  {"QuillanView", "promo_quillan", "Try Quillan", 370.0f}};
    for (const auto& promo : promos) {
        engine::SceneObject& view =
            CreateWidget(promo.name, &canvas, Place::Centre({promo.x, -790}, {170, 170}));
        // The sign of x decides more than the side of the screen. It also selects the click
        // handler and the HomeManager field: -370 gives true, 370 gives false. Moving an entry
        // across zero would swap its behaviour.
        const bool pellmor = promo.x < 0.0f;
        // The manager is captured by reference because it outlives the loop. The flag is captured
        // by value because it ends with each pass, long before a click.
        Kit().AddButton(view, promo.sprite, "", 0, [&home, pellmor] {
            if (pellmor) {
                home.OnTryPellmorClick();
            } else {
                home.OnTryQuillanClick();
            }
        });
        Kit().AddText(
            CreateWidget("Caption", &view.transform(), Place::Centre({0, -120}, {300, 60})),
            promo.caption, 38, TextAnchor::MiddleCenter, Palette::Soft);
        (pellmor ? home.pellmorView : home.quillanView) = &view;
    }
}

void BuildHighScore(engine::Transform& canvas) {
    Kit().AddText(CreateWidget("BestCaption", &canvas, Place::Centre({0, -740}, {400, 60})), "BEST",
                  44, TextAnchor::MiddleCenter, Palette::Soft);
    engine::SceneObject& best =
        CreateWidget("HighScore", &canvas, Place::Centre({0, -820}, {400, 100}));
    best.AddComponent<HighScore>().textMesh =
        &Kit().AddText(best, "0", 84, TextAnchor::MiddleCenter, Palette::Gold);
}

// Fills the inactive popup from MakePopup and switches it on at the end, when the chooser has all
// its parts. It stays unseen even then, as its CanvasGroup starts at zero alpha.
ChooseKnifeManager& BuildKnifeSelection(engine::Transform& canvas) {
    const Popup popup = MakePopup(canvas, "ChooseKnifePanel");
    auto& chooser = popup.root.AddComponent<ChooseKnifeManager>();
    chooser.canvasGroup = &popup.group;
    engine::Transform& p = popup.panel;
    Kit().AddText(CreateWidget("Title", &p, Place::At(Anchor::Top, {0, -80}, {700, 110})), "Knives",
                  84, TextAnchor::MiddleCenter, Palette::Gold);
    engine::SceneObject& close =
        CreateWidget("Close", &p, Place::At(Anchor::TopRight, {-30, -30}, {110, 110}));
    // The handler given here does nothing. The chooser receives the button itself, so closing is
    // left to the component that owns the popup.
    chooser.closeButton = &Kit().AddButton(close, "ui_close", "", 0, [] {});

    // The glow and the preview share one centre, and the glow comes first so that it lies behind
    // the knife.
    auto& glow =
        Kit().AddImage(CreateWidget("PreviewFlare", &p, Place::Centre({0, 330}, {400, 400})),
                       "knife_flare", Flare);
    glow.SetRaycastTarget(false);
    glow.sceneObject().AddComponent<ScalePingPong>();
    chooser.selectedItem =
        &Kit().AddImage(CreateWidget("Preview", &p, Place::Centre({0, 330}, {100, 380})), "");
    chooser.selectedItem->SetPreserveAspect(true);
    chooser.selectedItem->SetRaycastTarget(false);
    auto& line = Kit().AddText(CreateWidget("UnlockText", &p, Place::Centre({0, 70}, {780, 120})),
                               "", 44, TextAnchor::MiddleCenter, Palette::Gold);
    line.SetWrap(true);
    chooser.unlockText = &line;

    engine::SceneObject& grid = CreateWidget("Grid", &p, Place::Centre({0, -360}, {780, 500}));
    auto& layout = grid.AddComponent<engine::GridLayout>();
    layout.SetCellSize({136, 230});
    // Five columns take 5 * 136 + 4 * 20 = 760 of the 780 units of width, and two rows take 2 *
    // 230 + 20 = 480 of the 500 of height.
    layout.SetSpacing({20, 20});
    layout.SetConstraintCount(5);
    layout.SetChildAlignment(TextAnchor::UpperCenter);
    for (int i = 0; i < KnifeSlots; ++i) {
        engine::SceneObject& slot = CreateWidget("Knife" + std::to_string(i), &grid.transform(),
                                                 Place::Centre({}, {136, 230}));
        // A slot is left off for good in this function. Switching on the popup's root below does
        // not change a slot's own state, so it shows only after something turns it on by itself.
        slot.SetActive(false);
        auto& item = slot.AddComponent<KnifeInfo>();
        item.button = &Kit().AddButton(slot, "ui_slot", "", 0, [] {});
        item.backgroundImage = static_cast<engine::Image*>(item.button->TargetGraphic());
        item.backgroundImage->SetColor(KnifeInfo::NormalColor);
        auto& knife = Kit().AddImage(
            CreateWidget("Knife", &slot.transform(), Place::Centre({}, {60, 200})), "");
        knife.SetPreserveAspect(true);
        knife.SetRaycastTarget(false);
        item.knifeImage = &knife;
        // Slots are added in the order they are created, so index i in this list is also the i-th
        // cell of the grid, counted row by row.
        chooser.knivesInfo.emplace_back(&item);
    }
    popup.root.SetActive(true);
    return chooser;
}

}  // namespace

void BuildHomeScene(engine::Scene& /*scene*/) {
    MakeCamera();
    MakeBackdrop();
    engine::SceneObject& canvas = MakeCanvas("Canvas", 0);
    // While the canvas is off, a SetActive(true) on a child only records that child's state.
    // Nothing under the canvas wakes until the last line of this function.
    canvas.SetActive(false);
    auto& home = canvas.AddComponent<HomeManager>();
    engine::Transform& c = canvas.transform();
    BuildTitle(c);
    // Built before the widgets that open them, drawn over them: moved last below.
    ChooseKnifeManager& chooser = BuildKnifeSelection(c);
    TutorialPanel& tutorial = BuildTutorialPanel(c);
    BuildSelectedKnife(c, chooser);
    engine::SceneObject& play = CreateWidget("Play", &c, Place::Centre({0, -330}, {560, 160}));
    Kit().AddPillButton(play, "ui_button", "Play", 76, [&home] { home.OnPlayClick(); });
    auto& pulse = play.AddComponent<ScalePingPong>();
    // The main button has its own pulse settings. The other pulsing widgets on this screen keep
    // the component's defaults.
    pulse.minValue = 0.97f;
    pulse.length = 0.06f;
    pulse.speedScale = 0.06f;
    BuildRoundButtons(c, home, chooser, tutorial);
    BuildPromotions(c, home);
    BuildHighScore(c);
    engine::SceneObject& rate =
        CreateWidget("RateUs", &c, Place::At(Anchor::TopRight, {-90, -90}, {110, 110}));
    // The button is given an empty handler, and RateUsButton is added to the same object to supply
    // the behaviour.
    Kit().AddButton(rate, "ui_round", "\u2605", 60, [] {});
    rate.AddComponent<RateUsButton>();
    // Both components sit on their popup's root, so these calls move the whole popups. The
    // tutorial goes last and would cover the chooser if both were open.
    chooser.transform().SetAsLastSibling();
    tutorial.transform().SetAsLastSibling();
    // Must stay last: by now each view pointer and sprite set above is in place for the behaviours
    // that wake here.
    canvas.SetActive(true);
}

}  // namespace tessaro::scenes
