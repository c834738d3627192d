#include "lobby_screen.h"

#include <string>

#include "engine/core/number_format.h"
#include "engine/core/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "platform_ui.h"

namespace platform {
namespace {

using engine::TextAnchor;
using engine::Vector2;

constexpr Vector2 CardSize{960.0f, 300.0f};
constexpr float FirstCardY = -500.0f;  // the first card's centre, from the top
constexpr float CardStep = 336.0f;
constexpr Vector2 PillSize{280.0f, 80.0f};
// The card and its pills show their pictures' corners at half size.
constexpr float FrameScale = 0.5f;

struct EntryLook {
    engine::Color fill;
    engine::Color text;
};

EntryLook LookOf(const TournamentData& tournament) {
    if (tournament.isCash) return {{1.0f, 0.78f, 0.25f, 1.0f}, ui::colour::Ink};
    if (tournament.pointsEntryFee && *tournament.pointsEntryFee > 0) {
        return {{0.36f, 0.62f, 1.0f, 1.0f}, ui::colour::Text};
    }
    return {{0.30f, 0.78f, 0.48f, 1.0f}, ui::colour::Text};
}

struct CardParts {
    engine::Text* record;
    engine::Button* watch;
};

CardParts Card(engine::Transform& parent, std::size_t index, const TournamentData& tournament,
               const std::function<void(std::size_t)>& onChoose,
               const std::function<void(std::size_t)>& onWatch) {
    const float y = FirstCardY - CardStep * static_cast<float>(index);
    engine::SceneObject& card = ui::Widget("Tournament:" + tournament.name, parent,
                                           ui::Place::From(ui::Top, {0.0f, y}, CardSize));
    ui::AddFrame(card, "ui_panel", FrameScale);
    auto& button = card.AddComponent<engine::Button>();
    button.AddClickAction([onChoose, index] { onChoose(index); });
    engine::Transform& c = card.transform();

    const auto line = [](float top, float height) {
        return ui::Place{ui::TopLeft, ui::TopLeft, {0.0f, 1.0f}, {60.0f, top}, {600.0f, height}};
    };
    ui::AddText(ui::Widget("Name", c, line(-38.0f, 80.0f)), tournament.name, 58, ui::colour::Text,
                true, TextAnchor::MiddleLeft);
    ui::AddText(ui::Widget("Rules", c, line(-124.0f, 56.0f)), tournament.RulesSummary(), 40,
                ui::colour::Soft, false, TextAnchor::MiddleLeft);
    engine::SceneObject& recordLine = ui::Widget("Record", c, line(-200.0f, 56.0f));
    engine::Text& record =
        ui::AddText(recordLine, "", 38, ui::colour::Gold, true, TextAnchor::MiddleLeft);
    // The record line watches the best match there, when it can.
    auto& watch = recordLine.AddComponent<engine::Button>();
    watch.SetTargetGraphic(&record);
    watch.AddClickAction([onWatch, index] { onWatch(index); });

    const EntryLook look = LookOf(tournament);
    engine::SceneObject& entry = ui::Widget(
        "Entry", c, {ui::TopRight, ui::TopRight, {1.0f, 1.0f}, {-56.0f, -44.0f}, PillSize});
    ui::AddFrame(entry, "ui_slot", FrameScale, look.fill);
    ui::AddText(ui::Widget("Caption", entry.transform(), ui::Place::Stretch()),
                tournament.EntryText(), 40, look.text);

    engine::SceneObject& play = ui::Widget(
        "Play", c, {ui::BottomRight, ui::BottomRight, {1.0f, 0.0f}, {-56.0f, 54.0f}, PillSize});
    // Pressing anywhere on the card darkens its Play pill.
    button.SetTargetGraphic(&ui::AddFrame(play, "ui_button", FrameScale));
    ui::AddText(ui::Widget("Caption", play.transform(), ui::Place::Stretch()), "Play", 44);
    return {&record, &watch};
}

}  // namespace

LobbyScreen::LobbyScreen(engine::Transform& canvas, const TournamentsData* tournaments,
                         std::function<void(std::size_t)> onChoose, std::function<void()> onExit,
                         std::function<void(std::size_t)> onWatch) {
    engine::SceneObject& root = ui::Widget("Lobby", canvas, ui::Place::Stretch());
    root_ = &root;
    engine::Transform& r = root.transform();
    ui::AddText(ui::Widget("Title", r, ui::Place::From(ui::Top, {0, -150}, {900, 130})),
                "Tournaments", 96, ui::colour::Gold);
    ui::AddText(ui::Widget("Subtitle", r, ui::Place::From(ui::Top, {0, -250}, {900, 60})),
                "Pick a tournament to play a match", 44, ui::colour::Soft, false);
    ui::AddButton(ui::Widget("LobbyExit", r, ui::Place::From(ui::TopRight, {-95, -95}, {110, 110})),
                  "ui_close", "", 0, std::move(onExit));

    if (tournaments) {
        for (std::size_t i = 0; i < tournaments->data.size(); ++i) {
            const CardParts parts = Card(r, i, tournaments->data[i], onChoose, onWatch);
            records_.emplace_back(parts.record);
            watches_.emplace_back(parts.watch);
        }
    } else {
        ui::AddText(ui::Widget("Unavailable", r, ui::Place::From(ui::Middle, {0, 0}, {900, 80})),
                    "No tournaments are open right now", 46, ui::colour::Soft, false);
    }
    ui::AddText(ui::Widget("Footer", r, ui::Place::From(ui::Bottom, {0, 90}, {900, 50})),
                "Your results are kept on this device", 34, ui::colour::Faint, false);
}

void LobbyScreen::Show(const std::vector<TournamentStats>& stats, const std::vector<bool>& watchable) {
    for (std::size_t i = 0; i < records_.size(); ++i) {
        engine::Text* record = records_[i].Get();
        if (!record) continue;
        const TournamentStats s = i < stats.size() ? stats[i] : TournamentStats{};
        const bool canWatch = i < watchable.size() && watchable[i] && s.matchesPlayed > 0;
        record->SetRaycastTarget(canWatch);
        if (engine::Button* watch = watches_[i].Get()) watch->SetInteractable(canWatch);
        if (s.matchesPlayed == 0) {
            record->SetText("Not played yet");
            record->SetColor(ui::colour::Faint);
        } else {
            record->SetText("Best " + engine::FormatN0(s.bestScore) + " · " +
                            std::to_string(s.matchesPlayed) +
                            (s.matchesPlayed == 1 ? " match" : " matches") +
                            (canWatch ? "  \u25b6 Watch" : ""));
            record->SetColor(ui::colour::Gold);
        }
    }
    if (root_) root_->SetActive(true);
}

void LobbyScreen::Hide() {
    if (root_) root_->SetActive(false);
}

bool LobbyScreen::IsShown() const { return root_ && root_->ActiveSelf(); }

}  // namespace platform
