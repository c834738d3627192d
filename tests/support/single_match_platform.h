#pragma once

#include <memory>
#include <vector>

#include "platform/shared_random.h"
#include "platform/tournament_platform.h"

namespace platform {

// A platform for tests that has one match in progress from the start, with
// the given rules and shared seed, and no screens. Reporting the final score
// ends the match.
class SingleMatchPlatform final : public TournamentPlatform {
public:
    SingleMatchPlatform(MatchRules rules, std::uint64_t sharedSeed)
        : rules_(std::move(rules)), random_(sharedSeed) {}

    void Launch(std::shared_ptr<MatchDelegate> matchDelegate) override {
        delegate_ = std::move(matchDelegate);
    }
    MatchRules GetMatchRules() const override { return rules_; }
    bool IsMatchInProgress() const override { return inProgress_; }
    void UpdateCurrentScore(int) override {}
    void ReportFinalScore(int) override { inProgress_ = false; }
    float GetSharedRandomValue() override { return random_.NextFloat(); }

private:
    MatchRules rules_;
    SharedRandom random_;
    std::shared_ptr<MatchDelegate> delegate_;
    bool inProgress_ = true;
};

}  // namespace platform
