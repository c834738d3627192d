#pragma once

#include <deque>
#include <memory>
#include <vector>

#include "platform/tournament_platform.h"

namespace platform {

// A platform for tests: its answers are set by hand and everything the game
// sends it is recorded.
class FakeTournamentPlatform final : public TournamentPlatform {
public:
    // Set by tests.
    bool matchInProgress = false;
    MatchRules rules;
    // Handed out in order; once empty, `fallbackValue` repeats.
    std::deque<float> sharedValues;
    float fallbackValue = 0.5f;

    // Recorded.
    int launches = 0;
    std::shared_ptr<MatchDelegate> lastDelegate;
    std::vector<int> currentScores;
    std::vector<int> finalScores;
    int sharedDraws = 0;

    void Launch(std::shared_ptr<MatchDelegate> matchDelegate) override {
        ++launches;
        lastDelegate = std::move(matchDelegate);
    }
    MatchRules GetMatchRules() const override { return rules; }
    bool IsMatchInProgress() const override { return matchInProgress; }
    void UpdateCurrentScore(int score) override { currentScores.push_back(score); }
    void ReportFinalScore(int score) override {
        finalScores.push_back(score);
        matchInProgress = false;
    }
    float GetSharedRandomValue() override {
        ++sharedDraws;
        if (sharedValues.empty()) return fallbackValue;
        const float value = sharedValues.front();
        sharedValues.pop_front();
        return value;
    }
};

}  // namespace platform
