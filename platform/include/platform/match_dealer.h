#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/rule_value.h"
#include "platform/tournament_data.h"

namespace platform {

// A match a tournament service dealt: its id, seed and rules, the deal the
// service signed (which the match's replay carries), and the time its
// replay must be in by, in milliseconds since 1970.
struct DealtMatch {
    std::string match;
    std::uint64_t seed = 0;
    MatchRules rules;
    std::string deal;
    std::int64_t deadline = 0;
};

// A tournament as the service lists it, with the player's standing there.
struct OnlineTournament {
    std::string id;
    // Its name, cash or not and rules (the platform adds the entry fees of
    // the game's own catalogue when it holds a tournament of that name).
    TournamentData tournament;
    // "Free", "100 points", "$2.50", as the service says it.
    std::string entry;
    // When it stops dealing, in milliseconds since 1970; none: never.
    std::optional<std::int64_t> closes;
    // Players dealt a match there, and those with a verified one.
    std::int64_t players = 0;
    std::int64_t ranked = 0;
    // The player's matches there, best verified score and its place.
    std::int64_t matches = 0;
    std::optional<std::int64_t> best;
    std::optional<std::int64_t> rank;
};

// A line of a leaderboard.
struct BoardEntry {
    std::int64_t rank = 0;
    std::string name;
    std::int64_t score = 0;
    std::string match;
    // The player's own.
    bool mine = false;
};

// Where a match handed in stands, as the results screen shows it.
struct MatchStanding {
    enum class Stage {
        // On its way to the service.
        Sending,
        // The service cannot be reached: kept on disk, handed in when it is back.
        Waiting,
        // In the service's hands, not judged yet.
        Verifying,
        Verified,
        Refused,
        // Settled as not played to its end.
        Abandoned,
        // It could not be handed in, with why.
        Lost,
    };
    Stage stage = Stage::Sending;
    std::optional<std::int64_t> score;
    // The service's reason, for a refusal or a loss.
    std::string why;
    // The player's standing in the tournament once it is judged.
    std::optional<std::int64_t> rank;
    std::optional<std::int64_t> best;
    std::int64_t ranked = 0;
    // The tournament's top ten, once judged.
    std::vector<BoardEntry> top;
};

// Where the local platform's matches come from when a tournament service
// deals them (`tessaro --server URL`, or the page the service serves), and
// where their replays go. Nothing waits on the network: each answer comes to
// its `done` from a later AfterFrame(), on the thread that calls it.
class MatchDealer {
public:
    virtual ~MatchDealer() = default;

    // The service's address, as the player may be shown it.
    virtual std::string Address() const = 0;
    // The tournaments the service deals, with the player's standing in each
    // (the player is registered first, once); nothing, with why, when the
    // service cannot be reached.
    using Listed =
        std::function<void(std::optional<std::vector<OnlineTournament>>, const std::string&)>;
    virtual void ListTournaments(Listed done) = 0;
    // A deal for the tournament; nothing, with the reason, when the service gives none.
    using Dealt = std::function<void(std::optional<DealtMatch>, const std::string&)>;
    virtual void Deal(const OnlineTournament& tournament, Dealt done) = 0;
    // The match plays, its journal growing at `journal`: handed in now and
    // then while it plays, so that a match never finished is settled from it.
    virtual void Playing(const DealtMatch& match, const std::filesystem::path& journal) = 0;
    // The match's replay, handed in once it is on disk (and again, from disk,
    // until the service has it or the deal's deadline passes); its verdict is awaited.
    virtual void HandIn(const DealtMatch& match, const std::filesystem::path& replay) = 0;
    // What is known of a match handed in; nothing for a match it never had.
    virtual std::optional<MatchStanding> StandingOf(const std::string& match) const = 0;
    // Grows whenever a standing changes.
    virtual std::uint64_t Revision() const = 0;
    // A tournament's top entries.
    using Board = std::function<void(std::optional<std::vector<BoardEntry>>, const std::string&)>;
    virtual void Leaderboard(const std::string& tournament, Board done) = 0;
    // A match's replay, downloaded into `file`; false, with why, when it cannot be.
    using Fetched = std::function<void(bool, const std::string&)>;
    virtual void FetchReplay(const std::string& match, const std::filesystem::path& file,
                             Fetched done) = 0;
    // What the player should be told once (a match waiting to be handed in);
    // empty when there is nothing new.
    virtual std::string TakeNotice() = 0;
    // After every frame: answers are handed over, hand-ins and verdicts move on.
    virtual void AfterFrame() = 0;
    // Waits up to `seconds` for every hand-in and verdict; how many are still unheard.
    virtual int AwaitVerdicts(double seconds) = 0;
};

}  // namespace platform
