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
    if (tournament.isCash) return {{1.0f, 0.78f, 0.25f, 1.0f}, ui::Palette::Ink};
    if (tournament.pointsEntryFee && *tournament.pointsEntryFee > 0) {
        return {{0.36f, 0.62f, 1.0f, 1.0f}, ui::Palette::Text};
    }
    return {{0.30f, 0.78f, 0.48f, 1.0f}, ui::Palette::Text};
}

struct CardParts {
    engine::Text* record;
    engine::Button* watch;
};

CardParts Card(engine::Transform& parent, std::size_t index, const TournamentData& tournament,
               const std::function<void(std::size_t)>& onChoose,
               const std::function<void(std::size_t)>& onWatch) {
    const float y = FirstCardY - CardStep * static_cast<float>(index);
    engine::SceneObject& card =
        ui::CreateWidget("Tournament:" + tournament.name, &parent,
                         ui::Place::From(ui::Anchor::Top, {0.0f, y}, CardSize));
    ui::Kit().AddFrame(card, "ui_panel", FrameScale);
    auto& button = card.AddComponent<engine::Button>();
    button.AddClickAction([onChoose, index] { onChoose(index); });
    engine::Transform& c = card.transform();

    const auto line = [](float top, float height) {
        return ui::Place::At(ui::Anchor::TopLeft, {60.0f, top}, {600.0f, height});
    };
    ui::Kit().AddText(ui::CreateWidget("Name", &c, line(-38.0f, 80.0f)), tournament.name, 58,
                      TextAnchor::MiddleLeft);
    ui::Kit().AddText(ui::CreateWidget("Rules", &c, line(-124.0f, 56.0f)),
                      tournament.RulesSummary(), 40, TextAnchor::MiddleLeft, ui::Palette::Soft,
                      false);
    engine::SceneObject& recordLine = ui::CreateWidget("Record", &c, line(-200.0f, 56.0f));
    engine::Text& record =
        ui::Kit().AddText(recordLine, "", 38, TextAnchor::MiddleLeft, ui::Palette::Gold);
    // The record line watches the best match there, when it can.
    auto& watch = recordLine.AddComponent<engine::Button>();
    watch.SetTargetGraphic(&record);
    watch.AddClickAction([onWatch, index] { onWatch(index); });

    const EntryLook look = LookOf(tournament);
    engine::SceneObject& entry = ui::CreateWidget(
        "Entry", &c, ui::Place::At(ui::Anchor::TopRight, {-56.0f, -44.0f}, PillSize));
    ui::Kit().AddFrame(entry, "ui_slot", FrameScale, look.fill);
    ui::Kit().AddText(ui::CreateWidget("Caption", &entry.transform(), ui::Place::Stretch()),
                      tournament.EntryText(), 40, TextAnchor::MiddleCenter, look.text);

    engine::SceneObject& play = ui::CreateWidget(
        "Play", &c, ui::Place::At(ui::Anchor::BottomRight, {-56.0f, 54.0f}, PillSize));
    // Pressing anywhere on the card darkens its Play pill.
    button.SetTargetGraphic(&ui::Kit().AddFrame(play, "ui_button", FrameScale));
    ui::Kit().AddText(ui::CreateWidget("Caption", &play.transform(), ui::Place::Stretch()), "Play",
                      44);
    return {&record, &watch};
}

}  // namespace

LobbyScreen::LobbyScreen(engine::Transform& canvas, const TournamentsData* tournaments,
                         const std::function<void(std::size_t)>& onChoose,
                         std::function<void()> onExit,
                         const std::function<void(std::size_t)>& onWatch) {
    engine::SceneObject& root = ui::CreateWidget("Lobby", &canvas, ui::Place::Stretch());
    root_ = &root;
    engine::Transform& r = root.transform();
    ui::Kit().AddText(
        ui::CreateWidget("Title", &r, ui::Place::From(ui::Anchor::Top, {0, -150}, {900, 130})),
        "Tournaments", 96, TextAnchor::MiddleCenter, ui::Palette::Gold);
    ui::Kit().AddText(
        ui::CreateWidget("Subtitle", &r, ui::Place::From(ui::Anchor::Top, {0, -250}, {900, 60})),
        "Pick a tournament to play a match", 44, TextAnchor::MiddleCenter, ui::Palette::Soft,
        false);
    ui::Kit().AddButton(
        ui::CreateWidget("LobbyExit", &r,
                         ui::Place::From(ui::Anchor::TopRight, {-95, -95}, {110, 110})),
        "ui_close", "", 0, std::move(onExit));

    if (tournaments) {
        for (std::size_t i = 0; i < tournaments->data.size(); ++i) {
            const CardParts parts = Card(r, i, tournaments->data[i], onChoose, onWatch);
            records_.emplace_back(parts.record);
            watches_.emplace_back(parts.watch);
        }
    } else {
        ui::Kit().AddText(ui::CreateWidget("Unavailable", &r,
                                           ui::Place::From(ui::Anchor::Middle, {0, 0}, {900, 80})),
                          "No tournaments are open right now", 46, TextAnchor::MiddleCenter,
                          ui::Palette::Soft, false);
    }
    ui::Kit().AddText(
        ui::CreateWidget("Footer", &r, ui::Place::From(ui::Anchor::Bottom, {0, 90}, {900, 50})),
        "Your results are kept on this device", 34, TextAnchor::MiddleCenter, ui::Palette::Faint,
        false);
}

void LobbyScreen::Show(const std::vector<TournamentStats>& stats,
                       const std::vector<bool>& watchable) {
    for (std::size_t i = 0; i < records_.size(); ++i) {
        engine::Text* record = records_[i].Get();
        if (!record) continue;
        const TournamentStats s = i < stats.size() ? stats[i] : TournamentStats{};
        const bool canWatch = i < watchable.size() && watchable[i] && s.matchesPlayed > 0;
        record->SetRaycastTarget(canWatch);
        if (engine::Button* watch = watches_[i].Get()) watch->SetInteractable(canWatch);
        if (s.matchesPlayed == 0) {
            record->SetText("Not played yet");
            record->SetColor(ui::Palette::Faint);
        } else {
            record->SetText("Best " + engine::FormatN0(s.bestScore) + " · " +
                            std::to_string(s.matchesPlayed) +
                            (s.matchesPlayed == 1 ? " match" : " matches") +
                            (canWatch ? "  \u25b6 Watch" : ""));
            record->SetColor(ui::Palette::Gold);
        }
    }
    if (root_) root_->SetActive(true);
}

void LobbyScreen::Hide() {
    if (root_) root_->SetActive(false);
}

bool LobbyScreen::IsShown() const { return root_ && root_->ActiveSelf(); }

}  // namespace platform
