/*
 * Keeps match records in one SQLite table and answers questions about them. The constructor
 * settles on a file, checking it before writing the schema into it, and a null db_ afterwards
 * means the history is off: the calls then return false or an empty answer at once. A match goes
 * in whole through Add, or in two steps through Begin and Settle, while Judge decides rows whose
 * status is 'claimed'. The readers turn rows back into records with ReadRecord. A failed statement
 * ends in Failed, which closes the database when the file turns out to be damaged.
 */
#include "platform/match_history.h"

#include <sqlite3.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "engine/core/log.h"
#include "engine/storage/saved_files.h"

namespace platform {
namespace {

constexpr const char* Module = "history";
constexpr int BusyTimeoutMs = 2000;
constexpr const char* VerdictKey = "verdict";

constexpr const char* Schema = R"(
CREATE TABLE IF NOT EXISTS matches (
    id         INTEGER PRIMARY KEY,
    tournament TEXT    NOT NULL,
    seed       INTEGER NOT NULL,  -- the 64-bit seed's bits; above 2^63 it reads negative
    score      INTEGER NOT NULL,
    breakdown  TEXT    NOT NULL,  -- JSON
    played_at  TEXT    NOT NULL,  -- ISO-8601, UTC
    status     TEXT    NOT NULL DEFAULT 'finished',  -- see MatchRecord::status
    replay     TEXT    NOT NULL DEFAULT ''           -- relative to the data folder
);
CREATE INDEX IF NOT EXISTS matches_by_tournament ON matches (tournament);
)";

// Marks the file as the game's history ("TSRO"), so that no other program's
// database is ever taken for it.
constexpr std::int64_t ApplicationId = 0x5453524F;
// The columns of the first histories, before the mark.
constexpr const char* FirstColumns[] = {"id",    "tournament", "seed",
                                        "score", "breakdown",  "played_at"};
// How far the history looks for a file of its own beside one that is not.
constexpr int MostFilesBeside = 9;

// Histories written before matches had replays lack the last two columns;
// every row they hold is a finished match.
constexpr const char* AddedColumns[][2] = {
    {"status", "ALTER TABLE matches ADD COLUMN status TEXT NOT NULL DEFAULT 'finished'"},
    {"replay", "ALTER TABLE matches ADD COLUMN replay TEXT NOT NULL DEFAULT ''"},
};

// A prepared statement, finalised when it goes.
class Statement {
public:
    // A failed prepare leaves statement_ null and its code in code_, so callers need no check
    // here: Step then returns false and Ok() tells the failure.
    Statement(sqlite3* db, std::string_view sql) {
        code_ =
            sqlite3_prepare_v2(db, sql.data(), static_cast<int>(sql.size()), &statement_, nullptr);
    }
    ~Statement() { sqlite3_finalize(statement_); }
    // A copy would finalise the same statement a second time.
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    // The last failure, SQLITE_OK while there is none.
    int Code() const { return code_; }
    bool Ok() const { return code_ == SQLITE_OK; }

    void Bind(int index, std::string_view text) {
        // SQLITE_TRANSIENT makes SQLite take its own copy of the text, so a temporary such as the
        // string from Stored() may die as soon as Bind returns.
        Track(sqlite3_bind_text(statement_, index, text.data(), static_cast<int>(text.size()),
                                SQLITE_TRANSIENT));
    }
    void Bind(int index, std::int64_t value) {
        Track(sqlite3_bind_int64(statement_, index, value));
    }

    // True while there is a row to read; false at the end or on a failure (see Code()).
    bool Step() {
        // After a failed prepare or bind the statement is never run, so a row with a missing value
        // cannot be written.
        if (!Ok()) return false;
        const int rc = sqlite3_step(statement_);
        if (rc == SQLITE_ROW) return true;
        if (rc != SQLITE_DONE) code_ = rc;
        return false;
    }

    std::int64_t Int(int column) const { return sqlite3_column_int64(statement_, column); }
    std::string Text(int column) const {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement_, column));
        // A NULL column gives a null pointer and reads as an empty string. The length comes from
        // SQLite, after the conversion to text, so text with a zero byte inside is not cut short.
        return text ? std::string(
                          text, static_cast<std::size_t>(sqlite3_column_bytes(statement_, column)))
                    : std::string();
    }

private:
    void Track(int rc) {
        // The first failure stays. When the prepare fails, the binds on the null statement fail as
        // well, and their codes would hide the real cause.
        if (Ok() && rc != SQLITE_OK) code_ = rc;
    }

    sqlite3_stmt* statement_ = nullptr;
    int code_ = SQLITE_OK;
};

// The columns tournament ... replay, from `first` on. A judged claim's
// verdict rides in its breakdown, so that the table stays as every build
// of the game reads it.
MatchRecord ReadRecord(const Statement& query, int first) {
    MatchRecord record;
    record.tournament = query.Text(first);
    // The cast undoes the one in Insert, bit for bit: a seed of 2^64 - 1 is stored as -1 and comes
    // back as 2^64 - 1.
    record.seed = static_cast<std::uint64_t>(query.Int(first + 1));
    record.score = static_cast<std::int32_t>(query.Int(first + 2));
    // With exceptions off, text that is not JSON gives a discarded value instead of a throw. It is
    // not an object, so the search for a verdict below is skipped and the rest of the record is
    // still read.
    record.breakdown = nlohmann::json::parse(query.Text(first + 3), nullptr, false);
    record.playedAt = query.Text(first + 4);
    record.status = query.Text(first + 5);
    record.replay = query.Text(first + 6);
    if (record.breakdown.is_object()) {
        if (const auto verdict = record.breakdown.find(VerdictKey);
            verdict != record.breakdown.end() && verdict->is_string()) {
            record.verdict = verdict->get<std::string>();
            // The verdict lives in its own field once read. Left in the breakdown too, it would
            // appear there as if it were part of the score.
            record.breakdown.erase(verdict);
        }
    }
    return record;
}

// The breakdown as stored: with the verdict, when there is one.
std::string Stored(const MatchRecord& record) {
    // Only an object can take the extra key; with any other breakdown the verdict is not stored.
    if (record.verdict.empty() || !record.breakdown.is_object()) return record.breakdown.dump();
    nlohmann::json breakdown = record.breakdown;
    breakdown[VerdictKey] = record.verdict;
    return breakdown.dump();
}

// Extended result codes carry the primary code in their low byte, so the rest is masked off:
// SQLITE_CORRUPT_VTAB is 267, and 267 & 0xff is 11, SQLITE_CORRUPT.
bool IsDamage(int code) {
    const int primary = code & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

}  // namespace

// Closed once its last statement is: a damaged file found mid-query closes
// the history while that query still stands.
void MatchHistory::Closer::operator()(sqlite3* db) const { sqlite3_close_v2(db); }

MatchHistory::MatchHistory(std::filesystem::path file, Opening opening)
    : file_(std::move(file)), quietOpening_(opening == Opening::Quiet) {
    // A file that is not the game's history (another program's database, a
    // damaged one, something else) is left as it is, and the history goes
    // to a file of its own beside it.
    const std::filesystem::path first = file_;
    // Only NotOurs moves on to the next name. Opened::No ends the search with the history off,
    // since the file may well be the game's own and merely locked or unreadable, and a second file
    // would split the history.
    for (int n = 2; n <= MostFilesBeside; ++n) {
        std::string why;
        const Opened opened = Open(why);
        if (opened == Opened::Yes) return;
        // Closes the connection before another file is tried, and leaves db_ null for the other
        // methods when the search ends here.
        db_.reset();
        if (opened == Opened::No) return;
        // Built from the first name, not from the last one tried, so the numbers do not pile up:
        // after "matches.db" come "matches-2.db" and "matches-3.db".
        const std::filesystem::path beside =
            first.parent_path() /
            (first.stem().string() + "-" + std::to_string(n) + first.extension().string());
        OpeningFailed(why + "; it is left as it is, and the history goes to " + beside.string());
        file_ = beside;
    }
    if (!quietOpening_) {
        engine::Log::Error(
            Module, "no file for the history beside " + first.string() + "; the history is off");
    }
}

MatchHistory::~MatchHistory() = default;

// Sets up the connection for file_ and decides whose file it is. It writes to notOurs only when it
// returns NotOurs; for No it has logged the reason itself, unless the opening is quiet. The order
// matters: soundness, then ownership, then the schema, the added columns and the mark.
MatchHistory::Opened MatchHistory::Open(std::string& notOurs) {
    std::error_code ec;
    // The error is not looked at, because without the folder the open below fails and reports it.
    if (file_.has_parent_path()) std::filesystem::create_directories(file_.parent_path(), ec);

    sqlite3* raw = nullptr;
    const int rc =
        sqlite3_open_v2(file_.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    // SQLite usually hands out a connection even when opening fails. Taking it before the check
    // gets it closed and lets OpeningFailed read its message.
    db_.reset(raw);
    if (rc != SQLITE_OK) {
        OpeningFailed("cannot be opened", rc);
        return Opened::No;
    }
    sqlite3_extended_result_codes(db_.get(), 1);
    // A lock held by another connection is waited for up to this long before a statement fails
    // with SQLITE_BUSY.
    sqlite3_busy_timeout(db_.get(), BusyTimeoutMs);

    // A file that is not a database, or a damaged one, is found here, before
    // anything is written into it.
    Statement check(db_.get(), "PRAGMA quick_check");
    std::string verdict;
    // A sound database answers with the single row "ok"; otherwise the rows describe problems, and
    // the first one is enough for the log.
    if (check.Step()) verdict = check.Text(0);
    if (!check.Ok()) {
        // Damage can surface as an error of the check itself rather than as a row. Other errors,
        // such as a lock, say nothing about whose file it is, so they do not send the history
        // elsewhere.
        if (IsDamage(check.Code())) {
            notOurs = std::string("is not a sound database (") + sqlite3_errmsg(db_.get()) + ")";
            return Opened::NotOurs;
        }
        OpeningFailed("cannot be read", check.Code());
        return Opened::No;
    }
    if (verdict != "ok") {
        notOurs = "is damaged (" + verdict + ")";
        return Opened::NotOurs;
    }
    // Ours: marked as the game's, or from before the mark, or new and empty.
    Statement mark(db_.get(), "PRAGMA application_id");
    // SQLite reports 0 for a database that was never marked.
    const std::int64_t id = mark.Step() ? mark.Int(0) : 0;
    std::vector<std::string> tables;
    Statement list(
        db_.get(),
        "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%'");
    while (list.Step()) tables.push_back(list.Text(0));
    std::vector<std::string> columns;
    // Column 1 of table_info is the name. Without a matches table there are no rows, so columns
    // stays empty, which the loop over AddedColumns relies on.
    Statement info(db_.get(), "PRAGMA table_info(matches)");
    while (info.Step()) columns.push_back(info.Text(1));
    if (id != ApplicationId) {
        if (id != 0) {
            notOurs = "is another program's database (application id " + std::to_string(id) + ")";
            return Opened::NotOurs;
        }
        const bool empty = tables.empty();
        // The file must hold the matches table and no other, with the first six columns among its
        // own. Further columns do no harm, so a history that got status but failed before the mark
        // is still recognised.
        const bool earlier =
            tables == std::vector<std::string>{"matches"} &&
            std::all_of(std::begin(FirstColumns), std::end(FirstColumns), [&](const char* column) {
                return std::find(columns.begin(), columns.end(), column) != columns.end();
            });
        if (!empty && !earlier) {
            notOurs = "is a database of other tables than the game's history";
            return Opened::NotOurs;
        }
    }
    char* message = nullptr;
    // On an older history this leaves the table as it stands: IF NOT EXISTS does not compare
    // columns, hence the loop below.
    const int created = sqlite3_exec(db_.get(), Schema, nullptr, nullptr, &message);
    sqlite3_free(message);
    if (created != SQLITE_OK) {
        OpeningFailed("cannot hold the history", created);
        return Opened::No;
    }
    for (const auto& [column, alter] : AddedColumns) {
        // columns was read before the schema ran. Empty means the table was created just now with
        // its full set, and adding a column that exists would be an error.
        if (columns.empty() || std::find(columns.begin(), columns.end(), column) != columns.end())
            continue;
        const int added = sqlite3_exec(db_.get(), alter, nullptr, nullptr, nullptr);
        if (added != SQLITE_OK) {
            OpeningFailed("cannot be brought up to date", added);
            return Opened::No;
        }
    }
    // The mark comes last, so a file whose upgrade failed halfway stays unmarked and passes
    // through the same checks at the next opening.
    if (id != ApplicationId) {
        const std::string stamp = "PRAGMA application_id = " + std::to_string(ApplicationId);
        const int marked = sqlite3_exec(db_.get(), stamp.c_str(), nullptr, nullptr, nullptr);
        if (marked != SQLITE_OK) {
            OpeningFailed("cannot be marked as the game's", marked);
            return Opened::No;
        }
    }
    return Opened::Yes;
}

void MatchHistory::OpeningFailed(const std::string& what) const {
    if (!quietOpening_) engine::Log::Error(Module, file_.string() + ": " + what);
}

void MatchHistory::OpeningFailed(const char* what, int code) const {
    // The connection's message is the more exact one; without a connection only the general text
    // for the code is left.
    const char* detail = db_ ? sqlite3_errmsg(db_.get()) : sqlite3_errstr(code);
    OpeningFailed(std::string(what) + " (" + detail + ")");
}

// Reports a failed statement and, on damage, switches the history off for the rest of this
// object's life. The message belongs to the connection, so it must be logged before db_ is reset.
// Callers must not use db_ after this returns without checking it.
void MatchHistory::Failed(const char* what, int code) const {
    const char* detail = db_ ? sqlite3_errmsg(db_.get()) : sqlite3_errstr(code);
    engine::Log::Error(Module, file_.string() + ": " + what + " (" + detail + ")");
    if (IsDamage(code) && db_) {
        engine::Log::Error(Module,
                           file_.string() + ": the history is off; the file is left as it is");
        db_.reset();
    }
}

bool MatchHistory::Add(const MatchRecord& record) { return Insert(record).has_value(); }

// Stores the match as 'begun' whatever status the caller's record has. The returned id is the one
// to pass to Settle; until then the row shows up in Unsettled and is left out of the stats and
// All.
std::optional<std::int64_t> MatchHistory::Begin(const MatchRecord& record) {
    MatchRecord begun = record;
    begun.status = MatchRecord::Begun;
    return Insert(begun);
}

std::optional<std::int64_t> MatchHistory::Insert(const MatchRecord& record) {
    if (!db_) return std::nullopt;
    // The id is not given, so SQLite picks it, and it is read back at the end with
    // sqlite3_last_insert_rowid.
    Statement insert(
        db_.get(),
        "INSERT INTO matches (tournament, seed, score, breakdown, played_at, status, replay) "
        "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7)");
    insert.Bind(1, record.tournament);
    insert.Bind(2, static_cast<std::int64_t>(record.seed));
    insert.Bind(3, static_cast<std::int64_t>(record.score));
    insert.Bind(4, Stored(record));
    insert.Bind(5, record.playedAt);
    insert.Bind(6, record.status);
    insert.Bind(7, record.replay);
    insert.Step();
    if (!insert.Ok()) {
        Failed("cannot store the match", insert.Code());
        return std::nullopt;
    }
    engine::SavedFiles::Written();
    return sqlite3_last_insert_rowid(db_.get());
}

// Puts the result into a row that is still 'begun'; tournament and seed stay as Begin stored them.
// An empty replay keeps the path already in the row. A row settled earlier is not touched, yet the
// answer is true, so a caller that retries on false does not retry it forever.
bool MatchHistory::Settle(std::int64_t id, const MatchRecord& result) {
    if (!db_) return false;
    Statement update(db_.get(),
                     "UPDATE matches SET score = ?2, breakdown = ?3, played_at = ?4, status = ?5, "
                     "replay = CASE WHEN ?6 = '' THEN replay ELSE ?6 END "
                     "WHERE id = ?1 AND status = 'begun'");
    update.Bind(1, id);
    update.Bind(2, static_cast<std::int64_t>(result.score));
    update.Bind(3, Stored(result));
    update.Bind(4, result.playedAt);
    update.Bind(5, result.status);
    update.Bind(6, result.replay);
    update.Step();
    if (!update.Ok()) {
        Failed("cannot settle the match", update.Code());
        return false;
    }
    // No row changed means the id is unknown or its status is no longer 'begun'; SQLite does not
    // count that as an error.
    if (sqlite3_changes(db_.get()) == 0) {
        engine::Log::Warning(
            Module, "match " + std::to_string(id) + " was settled already; kept as it was");
    }
    engine::SavedFiles::Written();
    return true;
}

// Replaces score and status of a 'claimed' row and adds the verdict to its breakdown, leaving the
// replay and the time alone. Both statements ask for 'claimed', so once a judgement has moved the
// row to another status, a later one changes nothing and still returns true.
bool MatchHistory::Judge(std::int64_t id, std::int32_t score, const std::string& status,
                         const std::string& verdict) {
    if (!db_) return false;
    // The verdict joins the breakdown here, not in SQL: the page's SQLite has no JSON functions.
    Statement read(db_.get(), "SELECT breakdown FROM matches WHERE id = ?1 AND status = 'claimed'");
    read.Bind(1, id);
    nlohmann::json breakdown = nlohmann::json::object();
    if (read.Step()) {
        breakdown = nlohmann::json::parse(read.Text(0), nullptr, false);
        // A stored breakdown that is not a JSON object could not take the key below, so it gives
        // way to an empty one.
        if (!breakdown.is_object()) breakdown = nlohmann::json::object();
    }
    breakdown[VerdictKey] = verdict;
    Statement update(db_.get(),
                     "UPDATE matches SET score = ?2, status = ?3, breakdown = ?4 "
                     "WHERE id = ?1 AND status = 'claimed'");
    update.Bind(1, id);
    update.Bind(2, static_cast<std::int64_t>(score));
    update.Bind(3, status);
    update.Bind(4, breakdown.dump());
    update.Step();
    if (!update.Ok()) {
        Failed("cannot keep the verdict on the match", update.Code());
        return false;
    }
    if (sqlite3_changes(db_.get()) == 0) {
        engine::Log::Warning(Module,
                             "match " + std::to_string(id) + " was judged already; kept as it was");
    }
    engine::SavedFiles::Written();
    return true;
}

std::vector<std::pair<std::int64_t, MatchRecord>> MatchHistory::Claimed() const {
    std::vector<std::pair<std::int64_t, MatchRecord>> claimed;
    if (!db_) return claimed;
    Statement query(db_.get(),
                    "SELECT id, tournament, seed, score, breakdown, played_at, status, replay "
                    "FROM matches WHERE status = 'claimed' ORDER BY id");
    while (query.Step()) claimed.emplace_back(query.Int(0), ReadRecord(query, 1));
    // Rows read before the failure are still returned, so a short list can also mean a failed
    // read.
    if (!query.Ok()) Failed("cannot be read", query.Code());
    return claimed;
}

std::vector<std::pair<std::int64_t, MatchRecord>> MatchHistory::Unsettled() const {
    std::vector<std::pair<std::int64_t, MatchRecord>> begun;
    if (!db_) return begun;
    Statement query(db_.get(),
                    "SELECT id, tournament, seed, score, breakdown, played_at, status, replay "
                    "FROM matches WHERE status = 'begun' ORDER BY id");
    while (query.Step()) begun.emplace_back(query.Int(0), ReadRecord(query, 1));
    if (!query.Ok()) Failed("cannot be read", query.Code());
    return begun;
}

// Matches only begun or refused do not count, but claimed ones do, even before they are judged.
// With 500 finished, 700 claimed and 900 refused, the best score is 700 and the matches played are
// 2. MAX over no rows is NULL, which COALESCE turns into 0.
TournamentStats MatchHistory::StatsFor(const std::string& tournament) const {
    TournamentStats stats;
    if (!db_) return stats;
    Statement query(db_.get(),
                    "SELECT COALESCE(MAX(score), 0), COUNT(*) FROM matches "
                    "WHERE tournament = ?1 AND status NOT IN ('begun', 'refused')");
    query.Bind(1, tournament);
    if (query.Step()) {
        stats.bestScore = static_cast<std::int32_t>(query.Int(0));
        stats.matchesPlayed = static_cast<std::int32_t>(query.Int(1));
    }
    if (!query.Ok()) Failed("cannot be read", query.Code());
    return stats;
}

// Uses the same statuses as StatsFor but needs a replay, so its score can be lower than bestScore.
// Between equal scores the lower id wins.
std::optional<MatchRecord> MatchHistory::BestWithReplay(const std::string& tournament) const {
    if (!db_) return std::nullopt;
    Statement query(db_.get(),
                    "SELECT tournament, seed, score, breakdown, played_at, status, replay "
                    "FROM matches "
                    "WHERE tournament = ?1 AND status NOT IN ('begun', 'refused') AND replay != '' "
                    "ORDER BY score DESC, id ASC LIMIT 1");
    query.Bind(1, tournament);
    if (query.Step()) return ReadRecord(query, 0);
    if (!query.Ok()) Failed("cannot be read", query.Code());
    return std::nullopt;
}

// Leaves out only the matches still 'begun'; claimed and refused ones are in the list with their
// status.
std::vector<MatchRecord> MatchHistory::All() const {
    std::vector<MatchRecord> records;
    if (!db_) return records;
    Statement query(db_.get(),
                    "SELECT tournament, seed, score, breakdown, played_at, status, replay "
                    "FROM matches WHERE status != 'begun' ORDER BY id");
    while (query.Step()) records.push_back(ReadRecord(query, 0));
    if (!query.Ok()) Failed("cannot be read", query.Code());
    return records;
}

}  // namespace platform
