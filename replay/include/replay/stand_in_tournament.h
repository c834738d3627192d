#pragma once

#include <functional>
#include <optional>

#include "platform/tournament_platform.h"

namespace tessaro::replay {

// The platform's side of a match played without one (a replay, a balance
// match): its rules, and a source of its shared draws. It keeps the match's
// result instead of sending it.
class StandInTournament final : public platform::TournamentPlatform {
public:
    using Draw = std::function<std::optional<float>()>;

    StandInTournament(platform::MatchRules rules, Draw draw)
        : rules_(std::move(rules)), draw_(std::move(draw)) {}

    void Launch(std::shared_ptr<platform::MatchDelegate> /*matchDelegate*/) override {}
    platform::MatchRules GetMatchRules() const override { return rules_; }
    bool IsMatchInProgress() const override { return !result_; }
    void UpdateCurrentScore(int /*score*/) override {}
    void ReportFinalScore(int score) override {
        platform::MatchResult result;
        result.score = score;
        ReportFinalResult(result);
    }
    void ReportFinalResult(const platform::MatchResult& result) override {
        if (!result_) result_ = result;
    }
    // A draw the recording does not hold answers 0, and the session reports it.
    float GetSharedRandomValue() override { return draw_().value_or(0.0f); }

    // The result reported, once it is.
    const std::optional<platform::MatchResult>& Result() const { return result_; }

private:
    platform::MatchRules rules_;
    Draw draw_;
    std::optional<platform::MatchResult> result_;
};

}  // namespace tessaro::replay
