#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/tournament_platform.h"

namespace tessaro::app {

// Stands between the game and the tournament platform and tells the program
// what passes: each match that begins and each shared draw. (The result is
// heard as the match's own event.)
class WatchedTournament final : public platform::TournamentPlatform {
public:
    struct Watcher {
        std::function<void(const platform::MatchDescription&, const platform::MatchRules&)>
            matchBegins;
        std::function<void(float value)> sharedValue;
    };

    WatchedTournament(std::shared_ptr<platform::TournamentPlatform> inner, Watcher watcher);

    void Launch(std::shared_ptr<platform::MatchDelegate> matchDelegate) override;
    platform::MatchRules GetMatchRules() const override { return inner_->GetMatchRules(); }
    bool IsMatchInProgress() const override { return inner_->IsMatchInProgress(); }
    void UpdateCurrentScore(int score) override { inner_->UpdateCurrentScore(score); }
    void ReportFinalScore(int score) override { inner_->ReportFinalScore(score); }
    void ReportFinalResult(const platform::MatchResult& result) override {
        inner_->ReportFinalResult(result);
    }
    float GetSharedRandomValue() override;

private:
    class WatchedDelegate;

    std::shared_ptr<platform::TournamentPlatform> inner_;
    Watcher watcher_;
};

}  // namespace tessaro::app
