#include "platform/match_history.h"

#include <sqlite3.h>

#include <string_view>
#include <system_error>

#include "engine/core/log.h"
#include "engine/storage/saved_files.h"

namespace platform {
namespace {

constexpr const char* Module = "history";
constexpr int BusyTimeoutMs = 2000;

constexpr const char* Schema = R"(
CREATE TABLE IF NOT EXISTS matches (
    id         INTEGER PRIMARY KEY,
    tournament TEXT    NOT NULL,
    seed       INTEGER NOT NULL,  -- the 64-bit seed's bits; above 2^63 it reads negative
    score      INTEGER NOT NULL,
    breakdown  TEXT    NOT NULL,  -- JSON
    played_at  TEXT    NOT NULL   -- ISO-8601, UTC
);
CREATE INDEX IF NOT EXISTS matches_by_tournament ON matches (tournament);
)";

// A prepared statement, finalised when it goes.
class Statement {
public:
    Statement(sqlite3* db, std::string_view sql) {
        code_ =
            sqlite3_prepare_v2(db, sql.data(), static_cast<int>(sql.size()), &statement_, nullptr);
    }
    ~Statement() { sqlite3_finalize(statement_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    // The last failure, SQLITE_OK while there is none.
    int Code() const { return code_; }
    bool Ok() const { return code_ == SQLITE_OK; }

    void Bind(int index, std::string_view text) {
        Track(sqlite3_bind_text(statement_, index, text.data(), static_cast<int>(text.size()),
                                SQLITE_TRANSIENT));
    }
    void Bind(int index, std::int64_t value) {
        Track(sqlite3_bind_int64(statement_, index, value));
    }

    // True while there is a row to read; false at the end or on a failure (see Code()).
    bool Step() {
        if (!Ok()) return false;
        const int rc = sqlite3_step(statement_);
        if (rc == SQLITE_ROW) return true;
        if (rc != SQLITE_DONE) code_ = rc;
        return false;
    }

    std::int64_t Int(int column) const { return sqlite3_column_int64(statement_, column); }
    std::string Text(int column) const {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement_, column));
        return text ? std::string(
                          text, static_cast<std::size_t>(sqlite3_column_bytes(statement_, column)))
                    : std::string();
    }

private:
    void Track(int rc) {
        if (Ok() && rc != SQLITE_OK) code_ = rc;
    }

    sqlite3_stmt* statement_ = nullptr;
    int code_ = SQLITE_OK;
};

bool IsDamage(int code) {
    const int primary = code & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

}  // namespace

void MatchHistory::Closer::operator()(sqlite3* db) const { sqlite3_close(db); }

MatchHistory::MatchHistory(std::filesystem::path file) : file_(std::move(file)) {
    if (!Open()) db_.reset();
}

MatchHistory::~MatchHistory() = default;

bool MatchHistory::Open() {
    std::error_code ec;
    if (file_.has_parent_path()) std::filesystem::create_directories(file_.parent_path(), ec);

    sqlite3* raw = nullptr;
    const int rc =
        sqlite3_open_v2(file_.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    db_.reset(raw);
    if (rc != SQLITE_OK) {
        Failed("cannot be opened", rc);
        return false;
    }
    sqlite3_extended_result_codes(db_.get(), 1);
    sqlite3_busy_timeout(db_.get(), BusyTimeoutMs);

    // A file that is not a database, or a damaged one, is found here, before
    // anything is written into it.
    Statement check(db_.get(), "PRAGMA quick_check");
    std::string verdict;
    if (check.Step()) verdict = check.Text(0);
    if (!check.Ok()) {
        Failed("cannot be read", check.Code());
        return false;
    }
    if (verdict != "ok") {
        engine::Log::Error(Module, file_.string() + ": is damaged (" + verdict +
                                       "); the history is off and the file is left as it is");
        return false;
    }
    char* message = nullptr;
    const int created = sqlite3_exec(db_.get(), Schema, nullptr, nullptr, &message);
    sqlite3_free(message);
    if (created != SQLITE_OK) {
        Failed("cannot hold the history", created);
        return false;
    }
    return true;
}

void MatchHistory::Failed(const char* what, int code) const {
    const char* detail = db_ ? sqlite3_errmsg(db_.get()) : sqlite3_errstr(code);
    engine::Log::Error(Module, file_.string() + ": " + what + " (" + detail + ")");
    if (IsDamage(code) && db_) {
        engine::Log::Error(Module,
                           file_.string() + ": the history is off; the file is left as it is");
        db_.reset();
    }
}

bool MatchHistory::Add(const MatchRecord& record) {
    if (!db_) return false;
    Statement insert(db_.get(),
                     "INSERT INTO matches (tournament, seed, score, breakdown, played_at) "
                     "VALUES (?1, ?2, ?3, ?4, ?5)");
    insert.Bind(1, record.tournament);
    insert.Bind(2, static_cast<std::int64_t>(record.seed));
    insert.Bind(3, static_cast<std::int64_t>(record.score));
    insert.Bind(4, record.breakdown.dump());
    insert.Bind(5, record.playedAt);
    insert.Step();
    if (!insert.Ok()) {
        Failed("cannot store the match", insert.Code());
        return false;
    }
    engine::SavedFiles::Written();
    return true;
}

TournamentStats MatchHistory::StatsFor(const std::string& tournament) const {
    TournamentStats stats;
    if (!db_) return stats;
    Statement query(db_.get(),
                    "SELECT COALESCE(MAX(score), 0), COUNT(*) FROM matches WHERE tournament = ?1");
    query.Bind(1, tournament);
    if (query.Step()) {
        stats.bestScore = static_cast<std::int32_t>(query.Int(0));
        stats.matchesPlayed = static_cast<std::int32_t>(query.Int(1));
    }
    if (!query.Ok()) Failed("cannot be read", query.Code());
    return stats;
}

std::vector<MatchRecord> MatchHistory::All() const {
    std::vector<MatchRecord> records;
    if (!db_) return records;
    Statement query(
        db_.get(), "SELECT tournament, seed, score, breakdown, played_at FROM matches ORDER BY id");
    while (query.Step()) {
        MatchRecord record;
        record.tournament = query.Text(0);
        record.seed = static_cast<std::uint64_t>(query.Int(1));
        record.score = static_cast<std::int32_t>(query.Int(2));
        record.breakdown = nlohmann::json::parse(query.Text(3), nullptr, false);
        record.playedAt = query.Text(4);
        records.push_back(std::move(record));
    }
    if (!query.Ok()) Failed("cannot be read", query.Code());
    return records;
}

}  // namespace platform
