/*
 * Builds a ranked list of matches once, as a fixed set of ten lines under a hidden root, and then
 * only refills it. The constructor makes the widgets and keeps references to the ones that change;
 * Show writes the entries into the lines, hides the spare ones and turns the root on, and Hide
 * turns it off. The Watch buttons read the match ids that the latest Show stored, so lines and ids
 * must stay at the same index.
 */
#include "leaderboard_screen.h"

#include <string>

#include "engine/core/number_format.h"
#include "engine/core/scene_object.h"
#include "engine/ui/text.h"
#include "platform_ui.h"

namespace platform {
namespace {

using engine::TextAnchor;
using engine::Vector2;

constexpr float FirstRowY = -420.0f;  // the first line's centre, from the top
constexpr float RowStep = 130.0f;
constexpr Vector2 RowSize{960.0f, 112.0f};
constexpr float FrameScale = 0.5f;

}  // namespace

LeaderboardScreen::LeaderboardScreen(engine::Transform& canvas, std::function<void()> onClose,
                                     const std::function<void(const std::string&)>& onWatch) {
    engine::SceneObject& root = ui::CreateWidget("Leaderboard", &canvas, ui::Place::Stretch());
    root_ = &root;
    engine::Transform& r = root.transform();
    title_ = &ui::Kit().AddText(
        ui::CreateWidget("Title", &r, ui::Place::From(ui::Anchor::Top, {0, -150}, {820, 130})), "",
        80, TextAnchor::MiddleCenter, ui::Palette::Gold);
    ui::Kit().AddText(
        ui::CreateWidget("Subtitle", &r, ui::Place::From(ui::Anchor::Top, {0, -250}, {900, 60})),
        "Top 10 \u00b7 verified scores", 44, TextAnchor::MiddleCenter, ui::Palette::Soft, false);
    ui::Kit().AddButton(
        ui::CreateWidget("BoardClose", &r,
                         ui::Place::From(ui::Anchor::TopRight, {-95, -95}, {110, 110})),
        "ui_close", "", 0, std::move(onClose));
    message_ = &ui::Kit().AddText(
        ui::CreateWidget("Message", &r, ui::Place::From(ui::Anchor::Middle, {0, 0}, {900, 140})),
        "", 44, TextAnchor::MiddleCenter, ui::Palette::Soft, false);

    // At full size before any handler exists, so the index a handler holds is in range from the
    // start.
    matches_.resize(Rows);
    for (int i = 0; i < Rows; ++i) {
        const std::string n = std::to_string(i + 1);
        engine::SceneObject& line = ui::CreateWidget(
            "Entry" + n, &r,
            ui::Place::From(ui::Anchor::Top, {0.0f, FirstRowY - RowStep * static_cast<float>(i)},
                            RowSize));
        ui::Kit().AddFrame(line, "ui_panel", FrameScale);
        engine::Transform& l = line.transform();
        Row row;
        row.line = &line;
        row.rank = &ui::Kit().AddText(
            ui::CreateWidget("Rank", &l, ui::Place::At(ui::Anchor::Left, {40, 0}, {90, 80})), "",
            48, TextAnchor::MiddleLeft, ui::Palette::Gold);
        row.name = &ui::Kit().AddText(
            ui::CreateWidget("Name", &l, ui::Place::At(ui::Anchor::Left, {140, 0}, {380, 80})), "",
            42, TextAnchor::MiddleLeft);
        row.score = &ui::Kit().AddText(
            ui::CreateWidget("Score", &l, ui::Place::At(ui::Anchor::Right, {-280, 0}, {240, 80})),
            "", 44, TextAnchor::MiddleRight, ui::Palette::Text);
        // The handler keeps its own copy of onWatch, as the reference is good only for the
        // constructor's run, and looks the id up when pressed, so one button serves whatever match
        // its line shows at that time.
        ui::Kit().AddPillButton(
            ui::CreateWidget("Watch" + n, &l,
                             ui::Place::At(ui::Anchor::Right, {-30, 0}, {220, 76})),
            "ui_button_secondary", "\u25b6 Watch", 36, [this, onWatch, i] {
                if (!matches_[static_cast<std::size_t>(i)].empty())
                    onWatch(matches_[static_cast<std::size_t>(i)]);
            });
        rows_.push_back(row);
    }
    root.SetActive(false);
}

void LeaderboardScreen::Show(const std::string& tournament, const std::vector<BoardEntry>& entries,
                             const std::string& message) {
    if (!root_) return;
    title_->SetText(tournament);
    message_->SetText(entries.empty() ? message : "");
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        const Row& row = rows_[i];
        const bool shown = i < entries.size();
        row.line->SetActive(shown);
        // Cleared for a hidden line, so no id from an earlier board lingers; the handler does
        // nothing with an empty one.
        matches_[i] = shown ? entries[i].match : "";
        if (!shown) continue;
        const BoardEntry& e = entries[i];
        row.rank->SetText(std::to_string(e.rank));
        row.name->SetText(ui::Shortened(e.name, 16));
        row.name->SetColor(e.mine ? ui::Palette::Gold : ui::Palette::Text);
        row.score->SetText(engine::FormatN0(e.score));
    }
    root_->SetActive(true);
}

void LeaderboardScreen::Hide() {
    if (engine::SceneObject* root = root_.Get()) root->SetActive(false);
}

// Tells the screen's own switch only, which can be on while the canvas above it is off.
bool LeaderboardScreen::IsShown() const {
    const engine::SceneObject* root = root_.Get();
    return root && root->ActiveSelf();
}

}  // namespace platform
