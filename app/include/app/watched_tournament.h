#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/tournament_platform.h"

namespace tessaro::app {

// Stands between the game and the tournament platform and tells the program
// what passes: each match that begins and each final score reported.
class WatchedTournament final : public platform::TournamentPlatform {
public:
    struct Watcher {
        std::function<void(const platform::MatchDescription&, const platform::MatchRules&)>
            matchBegins;
        std::function<void(int score)> finalScore;
        std::function<void(float value)> sharedValue;
    };

    WatchedTournament(std::shared_ptr<platform::TournamentPlatform> inner, Watcher watcher);

    void Launch(std::shared_ptr<platform::MatchDelegate> matchDelegate) override;
    platform::MatchRules GetMatchRules() const override { return inner_->GetMatchRules(); }
    bool IsMatchInProgress() const override { return inner_->IsMatchInProgress(); }
    void UpdateCurrentScore(int score) override { inner_->UpdateCurrentScore(score); }
    void ReportFinalScore(int score) override;
    float GetSharedRandomValue() override;

private:
    class WatchedDelegate;

    std::shared_ptr<platform::TournamentPlatform> inner_;
    Watcher watcher_;
};

}  // namespace tessaro::app
