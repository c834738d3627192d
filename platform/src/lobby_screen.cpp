/*
 * Lays out the lobby once per list of tournaments and then updates it in place. The constructor
 * builds what stays fixed for a tournament and keeps references, in cards_, to the parts that
 * change; Show fills those from plain data matched by index and makes the lobby visible. The card
 * handlers hand back only that index, so whoever owns the lobby must build a new one when the list
 * changes its order or length. The root is destroyed with the object.
 */
#include "lobby_screen.h"

#include <string>

#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "platform_ui.h"

namespace platform {
namespace {

using engine::TextAnchor;
using engine::Vector2;

// A card of the device's own lobby, and one of a service's, which says more.
struct CardLayout {
    float height;
    float firstY;  // the first card's centre, from the top
    float step;
};
// Cards 300 high with a step of 336 leave 36 between them; 356 with 372 leave 16. The third local
// card is centred at -500 - 336 * 2 = -1172.
constexpr CardLayout LocalCards{300.0f, -500.0f, 336.0f};
constexpr CardLayout OnlineCards{356.0f, -480.0f, 372.0f};
constexpr float CardWidth = 960.0f;
constexpr Vector2 PillSize{280.0f, 80.0f};
// The card and its pills show their pictures' corners at half size.
constexpr float FrameScale = 0.5f;

struct EntryLook {
    engine::Color fill;
    engine::Color text;
};

// Cash decides first, so a cash tournament that also has a points fee gets the cash look. An
// absent points fee and one of 0 both end in the last colours.
EntryLook LookOf(const TournamentData& tournament) {
    if (tournament.isCash) return {{1.0f, 0.78f, 0.25f, 1.0f}, ui::Palette::Ink};
    if (tournament.pointsEntryFee && *tournament.pointsEntryFee > 0) {
        return {{0.36f, 0.62f, 1.0f, 1.0f}, ui::Palette::Text};
    }
    return {{0.30f, 0.78f, 0.48f, 1.0f}, ui::Palette::Text};
}

// A line of words on the card's left, `top` below its top edge; online the
// lines stop short of the pills on the right.
ui::Place Line(bool online, float top, float height) {
    // The constructor passes `tall` here, so a local card with prizes gets the narrow lines too.
    // They end 60 + 540 = 600 from the card's left edge.
    return ui::Place::At(ui::Anchor::TopLeft, {60.0f, top}, {online ? 540.0f : 600.0f, height});
}

}  // namespace

LobbyScreen::LobbyScreen(engine::Transform& canvas, const TournamentsData* tournaments, bool online,
                         const Actions& actions)
    : online_(online) {
    engine::SceneObject& root = ui::CreateWidget("Lobby", &canvas, ui::Place::Stretch());
    root_ = &root;
    engine::Transform& r = root.transform();
    ui::Kit().AddText(
        ui::CreateWidget("Title", &r, ui::Place::From(ui::Anchor::Top, {0, -150}, {900, 130})),
        "Tournaments", 96, TextAnchor::MiddleCenter, ui::Palette::Gold);
    subtitleText_ = "Pick a tournament to play a match";
    subtitle_ = &ui::Kit().AddText(
        ui::CreateWidget("Subtitle", &r, ui::Place::From(ui::Anchor::Top, {0, -252}, {1000, 90})),
        subtitleText_, 44, TextAnchor::MiddleCenter, ui::Palette::Soft, false);
    ui::Kit().AddButton(
        ui::CreateWidget("LobbyExit", &r,
                         ui::Place::From(ui::Anchor::TopRight, {-95, -95}, {110, 110})),
        "ui_close", "", 0, actions.exit);

    const std::size_t count = tournaments ? tournaments->data.size() : 0;
    // A fourth line on every card when one says more: online how many play,
    // else what it pays.
    bool tall = online;
    // One tournament with prizes makes all cards tall, as a single step places them: of three
    // local ones with prizes on the second, each is 356 high.
    for (std::size_t index = 0; index < count; ++index)
        tall = tall || tournaments->data[index].prizes.has_value();
    const CardLayout layout = tall ? OnlineCards : LocalCards;
    for (std::size_t index = 0; index < count; ++index) {
        const TournamentData& tournament = tournaments->data[index];
        Parts parts;
        const float y = layout.firstY - layout.step * static_cast<float>(index);
        engine::SceneObject& card = ui::CreateWidget(
            "Tournament:" + tournament.name, &r,
            ui::Place::From(ui::Anchor::Top, {0.0f, y}, {CardWidth, layout.height}));
        ui::Kit().AddFrame(card, "ui_panel", FrameScale);
        auto& button = card.AddComponent<engine::Button>();
        // Copies the callback and the index, since `actions` may be gone once the constructor has
        // returned.
        button.AddClickAction([choose = actions.choose, index] { choose(index); });
        parts.card = &button;
        engine::Transform& c = card.transform();

        // A tall card's lines sit closer, to make room for the fourth.
        const float nameTop = tall ? -24.0f : -38.0f;
        const float rulesTop = tall ? -106.0f : -124.0f;
        const float recordTop = tall ? -164.0f : -200.0f;
        ui::Kit().AddText(ui::CreateWidget("Name", &c, Line(tall, nameTop, 80.0f)), tournament.name,
                          58, TextAnchor::MiddleLeft);
        ui::Kit().AddText(ui::CreateWidget("Rules", &c, Line(tall, rulesTop, 52.0f)),
                          tournament.RulesSummary(), 40, TextAnchor::MiddleLeft, ui::Palette::Soft,
                          false);
        engine::SceneObject& recordLine =
            ui::CreateWidget("Record", &c, Line(tall, recordTop, 54.0f));
        engine::Text& record =
            ui::Kit().AddText(recordLine, "", 38, TextAnchor::MiddleLeft, ui::Palette::Gold);
        parts.record = &record;
        // The record line watches the best match there, when it can.
        auto& watch = recordLine.AddComponent<engine::Button>();
        // The button sits on its own child of the card, so that it can be switched off while the
        // card still starts a match.
        watch.SetTargetGraphic(&record);
        watch.AddClickAction([onWatch = actions.watch, index] { onWatch(index); });
        parts.watch = &watch;

        const EntryLook look = LookOf(tournament);
        engine::SceneObject& entry = ui::CreateWidget(
            "Entry", &c,
            ui::Place::At(ui::Anchor::TopRight, {-56.0f, tall ? -30.0f : -44.0f}, PillSize));
        ui::Kit().AddFrame(entry, "ui_slot", FrameScale, look.fill);
        parts.entry = &ui::Kit().AddText(
            ui::CreateWidget("Caption", &entry.transform(), ui::Place::Stretch()),
            tournament.EntryText(), 40, TextAnchor::MiddleCenter, look.text);

        if (tall) {
            // Empty online until the first Show brings the player count; a local card has its
            // prizes at once. On a low card `detail` stays unset, which Show allows for.
            parts.detail =
                &ui::Kit().AddText(ui::CreateWidget("Detail", &c, Line(tall, -222.0f, 48.0f)),
                                   online ? "" : tournament.PrizesText(), 34,
                                   TextAnchor::MiddleLeft, ui::Palette::Faint, false);
        }
        if (online) {
            engine::SceneObject& board = ui::CreateWidget(
                "Board:" + tournament.name, &c,
                ui::Place::At(ui::Anchor::TopRight, {-56.0f, -124.0f}, {280.0f, 72.0f}));
            parts.board =
                &ui::Kit().AddPillButton(board, "ui_button_secondary", "Top 10", 38,
                                         [onBoard = actions.board, index] { onBoard(index); });
        }

        engine::SceneObject& play = ui::CreateWidget(
            "Play", &c,
            ui::Place::At(ui::Anchor::BottomRight, {-56.0f, tall ? 36.0f : 54.0f}, PillSize));
        // Pressing anywhere on the card darkens its Play pill.
        button.SetTargetGraphic(&ui::Kit().AddFrame(play, "ui_button", FrameScale));
        parts.play = &ui::Kit().AddText(
            ui::CreateWidget("Caption", &play.transform(), ui::Place::Stretch()), "Play", 44);
        // Pushed in the catalogue's order, so cards_[i] belongs to tournament i, as Show and the
        // handlers' indexes assume.
        cards_.push_back(std::move(parts));
    }
    if (count == 0) {
        ui::Kit().AddText(ui::CreateWidget("Unavailable", &r,
                                           ui::Place::From(ui::Anchor::Middle, {0, 0}, {900, 80})),
                          "No tournaments are open right now", 46, TextAnchor::MiddleCenter,
                          ui::Palette::Soft, false);
    }
    ui::Kit().AddText(
        ui::CreateWidget("Footer", &r, ui::Place::From(ui::Anchor::Bottom, {0, 90}, {960, 50})),
        online ? "Every score is verified by the tournament service"
               : "Your results are kept on this device",
        34, TextAnchor::MiddleCenter, ui::Palette::Faint, false);
}

LobbyScreen::~LobbyScreen() {
    // At shutdown the engine can be gone before this object, and then there is nothing left to
    // destroy. The root may also have gone earlier with its canvas, so it is tested too.
    if (!engine::Runtime::Exists()) return;
    if (engine::SceneObject* root = root_.Get()) engine::Destroy(*root);
}

void LobbyScreen::Show(const std::vector<Card>& cards, const std::string& notice, bool busy,
                       std::optional<std::size_t> dealing) {
    // The subtitle's own words are kept in subtitleText_ so that they come back, with their size
    // and colour, once a Show has no notice.
    if (engine::Text* subtitle = subtitle_.Get()) {
        subtitle->SetText(notice.empty() ? subtitleText_ : notice);
        subtitle->SetFontSize(notice.empty() ? 44 : 34);
        subtitle->SetColor(notice.empty() ? ui::Palette::Soft : ui::Palette::Gold);
    }
    for (std::size_t i = 0; i < cards_.size(); ++i) {
        Parts& parts = cards_[i];
        // Fewer cards than tournaments is allowed: the rest get an empty Card, with no record and
        // nothing to watch.
        const Card card = i < cards.size() ? cards[i] : Card{};
        if (engine::Button* button = parts.card.Get()) button->SetInteractable(!busy);
        // An empty entry keeps the caption set by the constructor, while an empty `detail` clears
        // its line.
        if (engine::Text* entry = parts.entry.Get(); entry && !card.entry.empty())
            entry->SetText(card.entry);
        // An empty `dealing` equals no index, so the captions go back to "Play"; with 2, only the
        // third card says it is dealing.
        if (engine::Text* play = parts.play.Get())
            play->SetText(dealing == i ? "Dealing\u2026" : "Play");
        const bool canWatch = card.watchable && !busy;
        if (engine::Text* record = parts.record.Get()) {
            // The line takes taps only when it has a match to show; otherwise they are left to the
            // card behind it.
            record->SetRaycastTarget(canWatch);
            record->SetText(card.record + (canWatch ? "  \u25b6 Watch" : ""));
            record->SetColor(card.played ? ui::Palette::Gold : ui::Palette::Faint);
        }
        if (engine::Button* watch = parts.watch.Get()) watch->SetInteractable(canWatch);
        if (engine::Text* detail = parts.detail.Get()) detail->SetText(card.detail);
        if (engine::Button* board = parts.board.Get()) board->SetInteractable(!busy);
    }
    // Filling also reveals, so a caller that wants a hidden lobby to stay hidden must not call
    // this.
    if (engine::SceneObject* root = root_.Get()) root->SetActive(true);
}

void LobbyScreen::Hide() {
    if (engine::SceneObject* root = root_.Get()) root->SetActive(false);
}

bool LobbyScreen::IsShown() const {
    const engine::SceneObject* root = root_.Get();
    return root && root->ActiveSelf();
}

}  // namespace platform
