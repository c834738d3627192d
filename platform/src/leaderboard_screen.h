#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "platform/match_dealer.h"

namespace engine {
class SceneObject;
class Text;
class Transform;
}  // namespace engine

namespace platform {

// A tournament's leaderboard, from its lobby card: its top ten, each line
// with "Watch" (that match's replay), and a way back to the lobby.
class LeaderboardScreen {
public:
    static constexpr int Rows = 10;

    // Lines are named "Entry<rank>", their Watch "Watch<rank>", the way back "BoardClose".
    LeaderboardScreen(engine::Transform& canvas, std::function<void()> onClose,
                      const std::function<void(const std::string& match)>& onWatch);

    // `message` where there are no lines to show (on its way, none yet, or why not).
    void Show(const std::string& tournament, const std::vector<BoardEntry>& entries,
              const std::string& message);
    void Hide();
    bool IsShown() const;

private:
    struct Row {
        engine::Ref<engine::SceneObject> line;
        engine::Ref<engine::Text> rank;
        engine::Ref<engine::Text> name;
        engine::Ref<engine::Text> score;
    };
    engine::Ref<engine::SceneObject> root_;
    engine::Ref<engine::Text> title_;
    engine::Ref<engine::Text> message_;
    std::vector<Row> rows_;
    // The match behind each row's Watch.
    std::vector<std::string> matches_;
};

}  // namespace platform
