#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/match_result.h"
#include "platform/rule_value.h"

namespace platform {

// What the platform tells the game about the match about to begin.
struct MatchDescription {
    std::string name;
    std::optional<bool> isCash;
    std::optional<float> cashEntryFee;
    std::optional<int> pointsEntryFee;
};

// The game's receiver of the platform's callbacks. Both arrive on the
// engine's main thread, between frames or from a behaviour call.
class MatchDelegate {
public:
    virtual ~MatchDelegate() = default;
    virtual void OnMatchWillBegin(const MatchDescription& match) = 0;
    virtual void OnPlatformWillExit() = 0;
};

// The tournament platform: it takes the screen on launch, runs matches and
// receives their scores.
class TournamentPlatform {
public:
    virtual ~TournamentPlatform() = default;

    // Takes over the screen and keeps the delegate for its callbacks.
    virtual void Launch(std::shared_ptr<MatchDelegate> matchDelegate) = 0;
    // The rules of the match about to begin or being played.
    virtual MatchRules GetMatchRules() const = 0;
    virtual bool IsMatchInProgress() const = 0;
    virtual void UpdateCurrentScore(int score) = 0;
    // Ends the match; the platform shows its results.
    virtual void ReportFinalScore(int score) = 0;
    // The same with all the game knows of how it ended: the one call the
    // game makes. A platform that wants only the score has it so.
    virtual void ReportFinalResult(const MatchResult& result) { ReportFinalScore(result.score); }
    // The next value of the match's shared generator, in [0, 1).
    virtual float GetSharedRandomValue() = 0;
};

// The platform the game talks to. Until one is installed, a platform that
// never has a match in progress and ignores launches answers.
TournamentPlatform& Tournament();
// Installs a platform (nullptr puts the idle one back); returns the previous one.
std::shared_ptr<TournamentPlatform> SetTournament(std::shared_ptr<TournamentPlatform> tournament);

}  // namespace platform
