#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "service/database.h"

namespace tessaro::service {

// A tournament as the service offers it: the game's catalogue's, with the
// times it opens and closes (none: always open), in milliseconds since 1970.
struct ServiceTournament {
    std::string id;
    std::string name;
    bool isCash = false;
    // The match rules, as a JSON object's text.
    std::string rules;
    std::string entry;
    std::optional<std::int64_t> opens;
    std::optional<std::int64_t> closes;
    std::int64_t players = 0;
    std::int64_t matches = 0;
    // Players with at least one verified match there: those on the leaderboard.
    std::int64_t ranked = 0;
};

struct ServicePlayer {
    std::string id;
    std::string name;
};

// A match from its deal to its verdict.
struct ServiceMatch {
    std::string id;
    std::string player;
    std::string tournament;
    std::int64_t seed = 0;
    std::string rules;
    std::string deal;
    std::int64_t issuedAt = 0;
    std::int64_t deadline = 0;
    // "dealt", "queued", "verified", "refused", "abandoned".
    std::string status;
    std::optional<std::int64_t> score;
    std::string why;
    std::optional<std::int64_t> handedInAt;
};

// A replay to verify, taken by one worker until its lease runs out.
struct VerifyJob {
    ServiceMatch match;
    bool isCash = false;
    std::string tournamentName;
    std::string replay;
    // The journal handed in while it played: the match never ended, and is
    // settled as abandoned with what the journal verifies to.
    bool fromJournal = false;
};

// Where a player stands in a tournament.
struct PlayerStanding {
    std::string tournament;
    // The matches dealt to the player there, whatever became of them.
    std::int64_t matches = 0;
    // The player's best verified score and its place on the leaderboard;
    // none before a verified match.
    std::optional<std::int64_t> best;
    std::optional<std::int64_t> rank;
};

struct LeaderboardEntry {
    std::int64_t rank = 0;
    std::string player;
    std::string name;
    std::int64_t score = 0;
    std::string match;
};

// Everything the service keeps, in one schema for SQLite and PostgreSQL,
// each change one transaction.
class TournamentStore {
public:
    static constexpr int SchemaVersion = 1;

    explicit TournamentStore(std::unique_ptr<Database> db) : db_(std::move(db)) {}

    // Brings the schema to this build's version; false, with Error(), when it cannot.
    bool Migrate();
    // The catalogue's tournaments, added or brought up to date.
    bool PutTournaments(const std::vector<ServiceTournament>& tournaments);
    std::vector<ServiceTournament> Tournaments();
    std::optional<ServiceTournament> Tournament(const std::string& id);

    bool AddPlayer(const ServicePlayer& player, const std::string& tokenHash,
                   std::int64_t createdAt);
    std::optional<ServicePlayer> PlayerByToken(const std::string& tokenHash);

    bool AddMatch(const ServiceMatch& match);
    std::optional<ServiceMatch> Match(const std::string& id);

    enum class HandIn { Queued, AlreadyQueued, OtherBytes, NotYours, NoSuchMatch, Failed };
    // The replay's bytes kept (and synced) with the match, which joins the queue.
    HandIn HandInReplay(const std::string& match, const std::string& player,
                        const std::string& bytes, const std::string& digest, std::int64_t now);
    // The journal of a match still playing, kept in place of the last one;
    // refused (OtherBytes) once its replay is in or its deadline passed.
    HandIn HandInJournal(const std::string& match, const std::string& player,
                         const std::string& bytes, std::int64_t now);
    // The match's replay, once handed in.
    std::optional<std::string> Replay(const std::string& match);

    // A worker's verdict on a job it took.
    struct JobVerdict {
        std::string match;
        std::string status;
        std::optional<std::int64_t> score;
        std::string why;
    };
    // The oldest queued replay no live lease holds, leased to `worker` until `leaseUntil`.
    std::optional<VerifyJob> TakeJob(const std::string& worker, std::int64_t now,
                                     std::int64_t leaseUntil);
    // The same for up to `most` at once, and the worker's verdicts on the
    // jobs it took last concluded in the same transaction (one commit for
    // them all); `written` says which were.
    std::vector<VerifyJob> TakeJobs(const std::string& worker, std::int64_t now,
                                    std::int64_t leaseUntil, std::int64_t most,
                                    const std::vector<JobVerdict>& done,
                                    std::vector<bool>& written);
    // The verdict, written only while `worker` still holds the job: a job
    // another worker took over is concluded once, by one of them.
    bool Conclude(const std::string& match, const std::string& worker, const std::string& status,
                  std::optional<std::int64_t> score, const std::string& why, std::int64_t now);
    // A job taken and not judged, given back for another worker at once.
    bool Release(const std::string& match, const std::string& worker);
    // Deals past their deadline with no replay: queued with their journal
    // when one was handed in, else abandoned with 0. Rows changed, or -1.
    std::int64_t AbandonExpired(std::int64_t now);

    // Verified scores only, a player's best once; ties: the earlier hand-in first.
    std::vector<LeaderboardEntry> Leaderboard(const std::string& tournament, std::int64_t limit);
    // The player's standing in every tournament, in the catalogue's order;
    // nothing when the store fails.
    std::optional<std::vector<PlayerStanding>> Standings(const std::string& player);
    // The same in one tournament; nothing when there is none such or the store fails.
    std::optional<PlayerStanding> Standing(const std::string& tournament,
                                           const std::string& player);

    const std::string& Error() const { return db_->Error(); }
    Database& Db() { return *db_; }

private:
    std::unique_ptr<Database> db_;
};

}  // namespace tessaro::service
