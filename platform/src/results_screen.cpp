/*
 * Builds the panel shown after a match once, in the constructor, and leaves it hidden; later calls
 * refill, recolour and switch the same widgets. Show writes a result's texts, chooses between the
 * device's own records and the online block, and switches the panel on at the end. ShowVerdict can
 * be called again whenever there is more to say about an online match, and SetBusy locks the
 * buttons while a new deal is awaited. The widgets are held by references that can be empty, so
 * several methods test them before use.
 */
#include "results_screen.h"

#include <algorithm>
#include <string>

#include "engine/core/number_format.h"
#include "engine/core/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "platform_ui.h"

namespace platform {
namespace {

using engine::TextAnchor;
using engine::Vector2;

constexpr Vector2 PanelSize{880.0f, 1500.0f};
constexpr Vector2 ButtonSize{520.0f, 150.0f};
constexpr Vector2 WatchSize{320.0f, 96.0f};

// A line of the panel, centred `y` below its top.
ui::Place Line(float y, float height) {
    return ui::Place::From(ui::Anchor::Top, {0.0f, y}, {780.0f, height});
}

// The top ten, in two columns of five, below the verdict.
constexpr int TopRows = 5;
// Rows are centred at -772, -812, -852, -892 and -932, so the last one ends at -952. The Watch
// button, 96 high around -1005, begins at -957: a sixth row or a wider step would run into it.
constexpr float TopFirstY = -772.0f;
constexpr float TopStep = 40.0f;
// Counted in bytes, so accented letters use it up faster. Thirteen plain letters become twelve and
// an ellipsis.
constexpr std::size_t MostNameLength = 12;

// "3. Ann  12,450", the name cut to fit its column.
std::string TopLine(const BoardEntry& e) {
    return std::to_string(e.rank) + ". " + ui::Shortened(e.name, MostNameLength) + "  " +
           engine::FormatN0(e.score);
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

    tournament_ = &ui::Kit().AddText(ui::CreateWidget("Tournament", &p, Line(-130, 110)), "", 80,
                                     TextAnchor::MiddleCenter, ui::Palette::Gold);
    terms_ = &ui::Kit().AddText(ui::CreateWidget("Terms", &p, Line(-220, 56)), "", 38,
                                TextAnchor::MiddleCenter, ui::Palette::Soft, false);
    // No reference is kept to this label, since its words never change.
    ui::Kit().AddText(ui::CreateWidget("FinalScoreLabel", &p, Line(-410, 80)), "Final score", 58,
                      TextAnchor::MiddleCenter, ui::Palette::Soft, false);
    score_ = &ui::Kit().AddText(ui::CreateWidget("FinalScore", &p, Line(-570, 220)), "", 170);
    engine::SceneObject& newBest = ui::CreateWidget("NewBest", &p, Line(-730, 80));
    ui::Kit().AddText(newBest, "New best!", 60, TextAnchor::MiddleCenter, ui::Palette::Gold);
    newBest_ = &newBest;
    best_ = &ui::Kit().AddText(ui::CreateWidget("Best", &p, Line(-830, 64)), "", 46,
                               TextAnchor::MiddleCenter, ui::Palette::Text, false);
    seed_ = &ui::Kit().AddText(ui::CreateWidget("Seed", &p, Line(-900, 56)), "", 38,
                               TextAnchor::MiddleCenter, ui::Palette::Faint, false);

    // Online, the verdict and the top ten take the records' place.
    engine::SceneObject& online = ui::CreateWidget("Online", &p, ui::Place::Stretch());
    online_ = &online;
    engine::Transform& o = online.transform();
    // Two lines at most: a refusal says why.
    verdict_ = &ui::Kit().AddText(ui::CreateWidget("Verdict", &o, Line(-694, 92)), "", 34,
                                  TextAnchor::MiddleCenter, ui::Palette::Soft);
    // The kit is made with wrapText false, so this text has to ask for wrapping itself.
    verdict_->SetWrap(true);
    // Filled down the left column, then down the right, so that an index in top_ is the place on
    // the board less one. Column 1, row 2 is "Top8": top_[7], at x 195 and y -852.
    for (int column = 0; column < 2; ++column) {
        for (int row = 0; row < TopRows; ++row) {
            // Each column is 380 wide, so they cover -385 to -5 and 5 to 385, with a gap of 10
            // between them.
            const float x = column == 0 ? -195.0f : 195.0f;
            top_.emplace_back(&ui::Kit().AddText(
                ui::CreateWidget("Top" + std::to_string(column * TopRows + row + 1), &o,
                                 ui::Place::From(ui::Anchor::Top,
                                                 {x, TopFirstY - TopStep * static_cast<float>(row)},
                                                 {380.0f, 40.0f})),
                "", 32, TextAnchor::MiddleLeft, ui::Palette::Text, false));
        }
    }
    online.SetActive(false);

    engine::SceneObject& watch =
        ui::CreateWidget("Watch", &p, ui::Place::From(ui::Anchor::Top, {0, -1005}, WatchSize));
    ui::Kit().AddPillButton(watch, "ui_button_secondary", "\u25b6 Watch", 46, std::move(onWatch));
    watch_ = &watch;
    engine::SceneObject& playAgain =
        ui::CreateWidget("PlayAgain", &p, ui::Place::From(ui::Anchor::Top, {0, -1150}, ButtonSize));
    ui::Kit().AddPillButton(playAgain, "ui_button", "Play again", 64, std::move(onPlayAgain));
    // The caption is made inside AddPillButton, so it is looked up afterwards; SetBusy rewrites
    // it.
    playAgain_ = playAgain.GetComponentInChildren<engine::Text>();
    engine::SceneObject& exit =
        ui::CreateWidget("Exit", &p, ui::Place::From(ui::Anchor::Top, {0, -1315}, ButtonSize));
    ui::Kit().AddPillButton(exit, "ui_button_secondary", "Exit", 64, std::move(onExit));
    // SetBusy goes through this list: a button added to the panel must be added here too, or it
    // stays tappable during a deal.
    buttons_ = {&watch, &playAgain, &exit};
    root.SetActive(false);
}

// Every part that depends on the result is set again here, because the panel still holds what the
// last match left in it.
void ResultsScreen::Show(const Results& results) {
    if (!root_) return;
    tournament_->SetText(results.tournament);
    terms_->SetText(results.terms);
    score_->SetText(engine::FormatN0(results.score));
    // The badge covers -690 to -770 and the online verdict -648 to -740, so the two must not show
    // together.
    newBest_->SetActive(results.newBest && !results.online);
    best_->sceneObject().SetActive(!results.online);
    seed_->sceneObject().SetActive(!results.online);
    online_->SetActive(results.online);
    // Wipes the last match's verdict and top ten, which would otherwise stand there until the new
    // verdict comes.
    if (results.online) ShowVerdict("", false, {});
    // A Play again may have left the buttons locked and the caption at "Dealing…"; this undoes
    // both.
    SetBusy(false);
    best_->SetText("Best " + engine::FormatN0(results.stats.bestScore) + " · " +
                   std::to_string(results.stats.matchesPlayed) +
                   (results.stats.matchesPlayed == 1 ? " match" : " matches"));
    seed_->SetText("Seed " + std::to_string(results.seed));
    watch_->SetActive(results.watchable);
    root_->SetActive(true);
}

void ResultsScreen::ShowVerdict(const std::string& line, bool verified,
                                const std::vector<BoardEntry>& top) {
    if (engine::Text* verdict = verdict_.Get()) {
        verdict->SetText(line);
        verdict->SetColor(verified ? ui::Palette::Gold : ui::Palette::Soft);
    }
    // Goes through the rows, not the entries: with three entries, rows four to ten are blanked,
    // and entries past the tenth are ignored.
    for (std::size_t i = 0; i < top_.size(); ++i) {
        engine::Text* text = top_[i].Get();
        if (!text) continue;
        text->SetText(i < top.size() ? TopLine(top[i]) : "");
        // The size test comes first, as top[i] does not exist for a blank row.
        text->SetColor(i < top.size() && top[i].mine ? ui::Palette::Gold : ui::Palette::Text);
    }
}

void ResultsScreen::SetBusy(bool busy) {
    for (const auto& object : buttons_) {
        if (engine::SceneObject* o = object.Get())
            if (auto* button = o->GetComponent<engine::Button>()) button->SetInteractable(!busy);
    }
    if (engine::Text* caption = playAgain_.Get())
        caption->SetText(busy ? "Dealing\u2026" : "Play again");
}

void ResultsScreen::Hide() {
    if (root_) root_->SetActive(false);
}

bool ResultsScreen::IsShown() const { return root_ && root_->ActiveSelf(); }

}  // namespace platform
