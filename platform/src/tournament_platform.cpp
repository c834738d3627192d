#include "platform/tournament_platform.h"

#include <utility>

namespace platform {
namespace {

// Answers while no real platform is installed: no match ever runs.
class IdlePlatform final : public TournamentPlatform {
public:
    void Launch(std::shared_ptr<MatchDelegate>) override {}
    MatchRules GetMatchRules() const override { return {}; }
    bool IsMatchInProgress() const override { return false; }
    void UpdateCurrentScore(int) override {}
    void ReportFinalScore(int) override {}
    float GetSharedRandomValue() override { return 0.0f; }
};

std::shared_ptr<TournamentPlatform>& Installed() {
    static std::shared_ptr<TournamentPlatform> installed = std::make_shared<IdlePlatform>();
    return installed;
}

}  // namespace

TournamentPlatform& Tournament() { return *Installed(); }

std::shared_ptr<TournamentPlatform> SetTournament(std::shared_ptr<TournamentPlatform> tournament) {
    if (!tournament) tournament = std::make_shared<IdlePlatform>();
    return std::exchange(Installed(), std::move(tournament));
}

}  // namespace platform
