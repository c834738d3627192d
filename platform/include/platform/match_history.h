#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/match_record.h"
#include "platform/tournament_stats.h"

struct sqlite3;

namespace platform {

// The matches played on this device, in an SQLite file marked as the game's
// (its application id). A file that is not the game's history (not a sound
// database, damaged, another program's, or of other tables) is logged and
// left exactly as it is, and the history goes to "history-2.sqlite3" beside
// it (or -3, ...). One that cannot be opened or created at all is logged
// once: the history is then unavailable.
class MatchHistory {
public:
    static constexpr const char* FileName = "history.sqlite3";

    // Quiet: what is wrong with the file is not logged, for an open that
    // comes before the one that tells the player (settling what a kill left).
    enum class Opening { Tell, Quiet };

    explicit MatchHistory(std::filesystem::path file, Opening opening = Opening::Tell);
    ~MatchHistory();
    MatchHistory(const MatchHistory&) = delete;
    MatchHistory& operator=(const MatchHistory&) = delete;

    bool IsAvailable() const { return db_ != nullptr; }
    const std::filesystem::path& File() const { return file_; }

    // False, with the reason logged, when the row could not be stored.
    bool Add(const MatchRecord& record);
    // The same, giving the new row's id.
    std::optional<std::int64_t> Insert(const MatchRecord& record);
    // A match as it begins (status "begun"); its row id, or nothing when it
    // could not be stored.
    std::optional<std::int64_t> Begin(const MatchRecord& record);
    // The begun match's result in its row. True when stored, or when the row
    // was settled already: a match is never settled twice.
    bool Settle(std::int64_t id, const MatchRecord& result);
    // The claimed match's verdict: its status ("finished" or "refused"), the
    // score its replay reached and the verifier's line. True when stored, or
    // when the row was judged already: a claim is judged once.
    bool Judge(std::int64_t id, std::int32_t score, const std::string& status,
               const std::string& verdict);
    // Matches begun and never settled, oldest first.
    std::vector<std::pair<std::int64_t, MatchRecord>> Unsettled() const;
    // Matches claimed and not yet judged from their replays, oldest first.
    std::vector<std::pair<std::int64_t, MatchRecord>> Claimed() const;
    // Over the matches that count: settled, or claimed and not refused.
    TournamentStats StatsFor(const std::string& tournament) const;
    // The match that counts with the best score there that kept its replay
    // (the earliest of equals); nothing when there is none.
    std::optional<MatchRecord> BestWithReplay(const std::string& tournament) const;
    // Every settled match, oldest first.
    std::vector<MatchRecord> All() const;

private:
    struct Closer {
        void operator()(sqlite3* db) const;
    };

    enum class Opened { Yes, No, NotOurs };
    // NotOurs, with the reason in `notOurs`, for a file to leave alone.
    Opened Open(std::string& notOurs);
    // Logs the failure; a damaged file also closes the history for the run.
    void Failed(const char* what, int code) const;
    // Logged unless the history is opened quietly.
    void OpeningFailed(const std::string& what) const;
    void OpeningFailed(const char* what, int code) const;

    std::filesystem::path file_;  // the file in use
    bool quietOpening_ = false;
    mutable std::unique_ptr<sqlite3, Closer> db_;
};

}  // namespace platform
