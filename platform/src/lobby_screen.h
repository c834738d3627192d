#pragma once

#include <cstddef>
#include <functional>
#include <vector>

#include "engine/core/ref.h"
#include "platform/tournament_stats.h"
#include "platform/tournaments_data.h"

namespace engine {
class Button;
class SceneObject;
class Text;
class Transform;
}  // namespace engine

namespace platform {

// The lobby: a card for each tournament (name, rules, entry, the player's
// record there) that starts a match when tapped, and a way out.
class LobbyScreen {
public:
    // Cards are named "Tournament:<name>", the way out "LobbyExit".
    // A card's record line, when its best match can be watched, plays that
    // match's replay (`onWatch` with the card's index).
    LobbyScreen(engine::Transform& canvas, const TournamentsData* tournaments,
                const std::function<void(std::size_t)>& onChoose, std::function<void()> onExit,
                const std::function<void(std::size_t)>& onWatch);

    // `stats` and `watchable` in the catalogue's order.
    void Show(const std::vector<TournamentStats>& stats, const std::vector<bool>& watchable);
    void Hide();
    bool IsShown() const;

private:
    engine::Ref<engine::SceneObject> root_;
    std::vector<engine::Ref<engine::Text>> records_;
    std::vector<engine::Ref<engine::Button>> watches_;
};

}  // namespace platform
