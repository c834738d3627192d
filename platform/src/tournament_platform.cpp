/*
 * Gives access to the installed tournament platform through one shared holder, and defines the
 * idle platform that goes with it. Tournament fetches the current one and SetTournament passes a
 * new one to the holder.
 */
#include "platform/tournament_platform.h"

#include <utility>

#include "installed_service.h"

namespace platform {
namespace {

// Answers while no real platform is installed: no match ever runs.
class IdlePlatform final : public TournamentPlatform {
public:
    // The delegate is neither kept nor called, so a launch here has no effect.
    void Launch(std::shared_ptr<MatchDelegate>) override {}
    MatchRules GetMatchRules() const override { return {}; }
    bool IsMatchInProgress() const override { return false; }
    void UpdateCurrentScore(int) override {}
    void ReportFinalScore(int) override {}
    // A constant, not a random draw: code that loops until the value changes would not end.
    float GetSharedRandomValue() override { return 0.0f; }
};

using Installed = InstalledService<TournamentPlatform, IdlePlatform>;

}  // namespace

TournamentPlatform& Tournament() { return Installed::Get(); }

std::shared_ptr<TournamentPlatform> SetTournament(std::shared_ptr<TournamentPlatform> tournament) {
    return Installed::Set(std::move(tournament));
}

}  // namespace platform
