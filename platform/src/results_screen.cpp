/*
 * Builds the panel shown after a match once, in the constructor, and then only refills and toggles
 * it. The constructor keeps references to the parts that change, hands the three callbacks to
 * their buttons and leaves the whole tree inactive. Show writes one match's results into those
 * parts before it activates the root, and Hide deactivates the root without clearing anything.
 * Visibility is not stored separately: IsShown reads it from the root.
 */
#include "results_screen.h"

#include "engine/core/number_format.h"
#include "engine/core/scene_object.h"
#include "engine/ui/text.h"
#include "platform_ui.h"

namespace platform {
namespace {

using engine::TextAnchor;
using engine::Vector2;

// All positions below are measured from the panel's top edge with y up, so they are negative. The
// lowest button, Exit, is centred at -1315 and 150 tall, so it ends at -1390, inside the panel's
// 1500.
constexpr Vector2 PanelSize{880.0f, 1500.0f};
constexpr Vector2 ButtonSize{520.0f, 150.0f};
constexpr Vector2 WatchSize{320.0f, 96.0f};

// A line of the panel, centred `y` below its top.
ui::Place Line(float y, float height) {
    // Lines are 780 wide in a panel of 880, which leaves 50 on each side.
    return ui::Place::From(ui::Anchor::Top, {0.0f, y}, {780.0f, height});
}

}  // namespace

ResultsScreen::ResultsScreen(engine::Transform& canvas, std::function<void()> onPlayAgain,
                             std::function<void()> onExit, std::function<void()> onWatch) {
    engine::SceneObject& root = ui::CreateWidget("Results", &canvas, ui::Place::Stretch());
    root_ = &root;
    engine::SceneObject& panel = ui::CreateWidget(
        "Panel", &root.transform(), ui::Place::From(ui::Anchor::Middle, {0, 0}, PanelSize));
    ui::Kit().AddSlicedImage(panel, "ui_panel_tall");
    engine::Transform& p = panel.transform();

    // Texts created with "" are filled by Show. The fixed labels get their words here and are not
    // kept.
    tournament_ = &ui::Kit().AddText(ui::CreateWidget("Tournament", &p, Line(-130, 110)), "", 80,
                                     TextAnchor::MiddleCenter, ui::Palette::Gold);
    terms_ = &ui::Kit().AddText(ui::CreateWidget("Terms", &p, Line(-220, 56)), "", 38,
                                TextAnchor::MiddleCenter, ui::Palette::Soft, false);
    ui::Kit().AddText(ui::CreateWidget("FinalScoreLabel", &p, Line(-410, 80)), "Final score", 58,
                      TextAnchor::MiddleCenter, ui::Palette::Soft, false);
    score_ = &ui::Kit().AddText(ui::CreateWidget("FinalScore", &p, Line(-570, 220)), "", 170);
    // The object is kept rather than its text, since the words stay the same and Show only
    // switches the line on or off.
    engine::SceneObject& newBest = ui::CreateWidget("NewBest", &p, Line(-730, 80));
    ui::Kit().AddText(newBest, "New best!", 60, TextAnchor::MiddleCenter, ui::Palette::Gold);
    newBest_ = &newBest;
    best_ = &ui::Kit().AddText(ui::CreateWidget("Best", &p, Line(-830, 64)), "", 46,
                               TextAnchor::MiddleCenter, ui::Palette::Text, false);
    seed_ = &ui::Kit().AddText(ui::CreateWidget("Seed", &p, Line(-900, 56)), "", 38,
                               TextAnchor::MiddleCenter, ui::Palette::Faint, false);

    // Watch is centred at -1005 and 96 tall, so it ends at -1053. Play again starts at -1075, and
    // nothing moves up when Watch is hidden.
    engine::SceneObject& watch =
        ui::CreateWidget("Watch", &p, ui::Place::From(ui::Anchor::Top, {0, -1005}, WatchSize));
    ui::Kit().AddPillButton(watch, "ui_button_secondary", "\u25b6 Watch", 46, std::move(onWatch));
    watch_ = &watch;
    ui::Kit().AddPillButton(
        ui::CreateWidget("PlayAgain", &p, ui::Place::From(ui::Anchor::Top, {0, -1150}, ButtonSize)),
        "ui_button", "Play again", 64, std::move(onPlayAgain));
    ui::Kit().AddPillButton(
        ui::CreateWidget("Exit", &p, ui::Place::From(ui::Anchor::Top, {0, -1315}, ButtonSize)),
        "ui_button_secondary", "Exit", 64, std::move(onExit));
    // Deactivated last, once the tree is complete, so nothing shows before the first Show.
    root.SetActive(false);
}

// Every changing part is set on each call, including both switches, so nothing of an earlier match
// remains.
void ResultsScreen::Show(const Results& results) {
    // The root stands for the whole tree: when it is gone, the other references are not touched.
    if (!root_) return;
    tournament_->SetText(results.tournament);
    terms_->SetText(results.terms);
    score_->SetText(engine::FormatN0(results.score));
    newBest_->SetActive(results.newBest);
    // Only a count of exactly 1 takes the singular: "1 match", but "0 matches" and "2 matches".
    best_->SetText("Best " + engine::FormatN0(results.stats.bestScore) + " · " +
                   std::to_string(results.stats.matchesPlayed) +
                   (results.stats.matchesPlayed == 1 ? " match" : " matches"));
    seed_->SetText("Seed " + std::to_string(results.seed));
    watch_->SetActive(results.watchable);
    root_->SetActive(true);
}

void ResultsScreen::Hide() {
    if (root_) root_->SetActive(false);
}

bool ResultsScreen::IsShown() const { return root_ && root_->ActiveSelf(); }

}  // namespace platform
