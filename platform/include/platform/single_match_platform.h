#pragma once

#include <memory>
#include <vector>

#include "platform/shared_random.h"
#include "platform/tournament_platform.h"

namespace platform {

// A platform that has one match in progress from the start, with the given
// rules and shared seed, and no screens: for playing a match as inside the
// platform from the command line. Reporting the final score ends the match.
class SingleMatchPlatform final : public TournamentPlatform {
public:
    SingleMatchPlatform(MatchRules rules, std::uint64_t sharedSeed)
        : rules_(std::move(rules)), random_(sharedSeed) {}

    void Launch(std::shared_ptr<MatchDelegate> matchDelegate) override {
        delegate_ = std::move(matchDelegate);
    }
    MatchRules GetMatchRules() const override { return rules_; }
    bool IsMatchInProgress() const override { return inProgress_; }
    void UpdateCurrentScore(int score) override { currentScore_ = score; }
    void ReportFinalScore(int score) override {
        finalScore_ = score;
        inProgress_ = false;
    }
    float GetSharedRandomValue() override {
        ++draws_;
        return random_.NextFloat();
    }

    int CurrentScore() const { return currentScore_; }
    int FinalScore() const { return finalScore_; }
    long Draws() const { return draws_; }

private:
    MatchRules rules_;
    SharedRandom random_;
    std::shared_ptr<MatchDelegate> delegate_;
    bool inProgress_ = true;
    int currentScore_ = 0;
    int finalScore_ = 0;
    long draws_ = 0;
};

}  // namespace platform
