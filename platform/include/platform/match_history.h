#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/match_record.h"
#include "platform/tournament_stats.h"

struct sqlite3;

namespace platform {

// The matches played on this device, in an SQLite file. A file that cannot
// be opened or created, or that is not a sound database, is logged once and
// then left alone: the history is simply unavailable, and nothing in the
// file is changed.
class MatchHistory {
public:
    static constexpr const char* FileName = "history.sqlite3";

    explicit MatchHistory(std::filesystem::path file);
    ~MatchHistory();
    MatchHistory(const MatchHistory&) = delete;
    MatchHistory& operator=(const MatchHistory&) = delete;

    bool IsAvailable() const { return db_ != nullptr; }
    const std::filesystem::path& File() const { return file_; }

    // False, with the reason logged, when the row could not be stored.
    bool Add(const MatchRecord& record);
    TournamentStats StatsFor(const std::string& tournament) const;
    // Every match, oldest first.
    std::vector<MatchRecord> All() const;

private:
    struct Closer {
        void operator()(sqlite3* db) const;
    };

    bool Open();
    // Logs the failure; a damaged file also closes the history for the run.
    void Failed(const char* what, int code) const;

    std::filesystem::path file_;
    mutable std::unique_ptr<sqlite3, Closer> db_;
};

}  // namespace platform
