#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "platform/tournaments_data.h"

namespace engine {
class Button;
class SceneObject;
class Text;
class Transform;
}  // namespace engine

namespace platform {

// The lobby: a card for each tournament (name, rules, entry, the player's
// record there) that starts a match when tapped, and a way out. Online, each
// card also says how many play and when it closes, and opens its leaderboard.
class LobbyScreen {
public:
    struct Actions {
        std::function<void(std::size_t)> choose;
        std::function<void()> exit;
        // A card's record line, when its best match can be watched, plays it.
        std::function<void(std::size_t)> watch;
        // Online: the card's "Top 10".
        std::function<void(std::size_t)> board;
    };
    // What a card shows besides its tournament's name and rules.
    struct Card {
        std::string entry;
        std::string record;
        // Gold for a record, faint when there is none yet.
        bool played = false;
        bool watchable = false;
        // Online: "12 playing · closes in 3 h".
        std::string detail;
    };

    // Cards are named "Tournament:<name>", their leaderboards "Board:<name>",
    // the way out "LobbyExit". `online`: the cards of a tournament service.
    LobbyScreen(engine::Transform& canvas, const TournamentsData* tournaments, bool online,
                const Actions& actions);
    ~LobbyScreen();
    LobbyScreen(const LobbyScreen&) = delete;
    LobbyScreen& operator=(const LobbyScreen&) = delete;

    // `cards` in the catalogue's order; `notice` in place of the subtitle
    // when there is one; `busy`: nothing can be tapped but the way out (a
    // deal or the list on its way), the card `dealing` saying so.
    void Show(const std::vector<Card>& cards, const std::string& notice, bool busy,
              std::optional<std::size_t> dealing = std::nullopt);
    void Hide();
    bool IsShown() const;

private:
    struct Parts {
        engine::Ref<engine::Button> card;
        engine::Ref<engine::Text> entry;
        engine::Ref<engine::Text> record;
        engine::Ref<engine::Button> watch;
        engine::Ref<engine::Text> detail;
        engine::Ref<engine::Button> board;
        engine::Ref<engine::Text> play;
    };
    bool online_ = false;
    engine::Ref<engine::SceneObject> root_;
    engine::Ref<engine::Text> subtitle_;
    std::string subtitleText_;
    std::vector<Parts> cards_;
};

}  // namespace platform
