#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include <vector>

#include "engine/core/ref.h"
#include "platform/match_dealer.h"
#include "platform/tournament_stats.h"

namespace engine {
class SceneObject;
class Text;
class Transform;
}  // namespace engine

namespace platform {

// After a final score: the tournament, the score, the best there, the seed,
// and the buttons "Watch" (its replay), "PlayAgain" and "Exit".
class ResultsScreen {
public:
    struct Results {
        std::string tournament;
        std::string terms;  // its entry and rules, in one line
        int score = 0;
        // Counting this match.
        TournamentStats stats;
        bool newBest = false;
        std::uint64_t seed = 0;
        // "Watch" is offered when the match's replay can be watched.
        bool watchable = false;
        // Dealt by a tournament service: its verdict and leaderboard show in
        // place of the device's own records.
        bool online = false;
    };

    ResultsScreen(engine::Transform& canvas, std::function<void()> onPlayAgain,
                  std::function<void()> onExit, std::function<void()> onWatch);

    void Show(const Results& results);
    // Online: the verdict in a line (gold once verified) and the top ten,
    // the player's own lines in gold.
    void ShowVerdict(const std::string& line, bool verified, const std::vector<BoardEntry>& top);
    // A deal on its way for Play again: nothing can be tapped meanwhile.
    void SetBusy(bool busy);
    void Hide();
    bool IsShown() const;

private:
    engine::Ref<engine::SceneObject> root_;
    engine::Ref<engine::Text> tournament_;
    engine::Ref<engine::Text> terms_;
    engine::Ref<engine::Text> score_;
    engine::Ref<engine::SceneObject> newBest_;
    engine::Ref<engine::Text> best_;
    engine::Ref<engine::Text> seed_;
    engine::Ref<engine::SceneObject> watch_;
    engine::Ref<engine::SceneObject> online_;
    engine::Ref<engine::Text> verdict_;
    std::vector<engine::Ref<engine::Text>> top_;
    engine::Ref<engine::Text> playAgain_;
    std::vector<engine::Ref<engine::SceneObject>> buttons_;
};

}  // namespace platform
