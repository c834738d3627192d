#pragma once

#include <functional>
#include <optional>

#include "platform/tournament_platform.h"

namespace tessaro::app {

// The platform's side of a match played without one (a replay, a balance
// match): its rules, and a source of its shared draws. It keeps the final
// score instead of sending it.
class StandInTournament final : public platform::TournamentPlatform {
public:
    using Draw = std::function<std::optional<float>()>;

    StandInTournament(platform::MatchRules rules, Draw draw)
        : rules_(std::move(rules)), draw_(std::move(draw)) {}

    void Launch(std::shared_ptr<platform::MatchDelegate> /*matchDelegate*/) override {}
    platform::MatchRules GetMatchRules() const override { return rules_; }
    bool IsMatchInProgress() const override { return !finalScore_; }
    void UpdateCurrentScore(int /*score*/) override {}
    void ReportFinalScore(int score) override {
        if (!finalScore_) finalScore_ = score;
    }
    // A draw the recording does not hold answers 0, and the session reports it.
    float GetSharedRandomValue() override { return draw_().value_or(0.0f); }

    const std::optional<int>& FinalScore() const { return finalScore_; }

private:
    platform::MatchRules rules_;
    Draw draw_;
    std::optional<int> finalScore_;
};

}  // namespace tessaro::app
