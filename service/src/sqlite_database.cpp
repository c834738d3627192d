/*
 * Runs the service's SQL on a SQLite file. Open sets up the connection, and Query prepares, binds
 * and steps one statement to its end; Execute and Begin are built on Query. Errors are kept in
 * error_. The connection is opened without SQLite's own mutex, so just one thread may use it at a
 * time.
 */
#include "sqlite_database.h"

#include <sqlite3.h>

namespace tessaro::service {
namespace {

// Several worker processes share the file: a writer waits for another.
constexpr int BusyTimeoutMs = 10000;

}  // namespace

std::unique_ptr<Database> SqliteDatabase::Open(const std::string& path, std::string& error) {
    std::unique_ptr<SqliteDatabase> db(new SqliteDatabase());
    sqlite3* handle = nullptr;
    const int opened =
        sqlite3_open_v2(path.c_str(), &handle,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    // SQLite usually gives a handle even when opening fails, and it must be closed, so it is owned
    // before the result is looked at.
    db->db_.reset(handle);
    if (opened != SQLITE_OK) {
        error = "cannot open " + path + ": " +
                (handle ? sqlite3_errmsg(handle) : sqlite3_errstr(opened));
        return nullptr;
    }
    sqlite3_busy_timeout(handle, BusyTimeoutMs);
    // Readers and one writer at once; every commit on disk before it returns.
    if (db->Execute("PRAGMA journal_mode=WAL", {}) < 0 ||
        db->Execute("PRAGMA synchronous=FULL", {}) < 0 ||
        db->Execute("PRAGMA foreign_keys=ON", {}) < 0) {
        error = "cannot set up " + path + ": " + db->Error();
        return nullptr;
    }
    return db;
}

// sqlite3_close refuses while statements are open; Query finalizes its own before it returns.
void SqliteDatabase::Closer::operator()(sqlite3* db) const { sqlite3_close(db); }

std::optional<std::vector<Database::Row>> SqliteDatabase::Query(const std::string& sql,
                                                                const std::vector<Value>& values) {
    sqlite3_stmt* raw = nullptr;
    // Just the first statement in the text is compiled, so each call must carry a single one.
    if (sqlite3_prepare_v2(db_.get(), sql.c_str(), static_cast<int>(sql.size()), &raw, nullptr) !=
        SQLITE_OK) {
        error_ = sqlite3_errmsg(db_.get());
        return std::nullopt;
    }
    const std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> statement(raw, sqlite3_finalize);
    for (std::size_t i = 0; i < values.size(); ++i) {
        // SQLite counts its parameters from 1, the vector from 0.
        const int at = static_cast<int>(i) + 1;
        const Value& v = values[i];
        int bound = SQLITE_OK;
        if (const auto* n = std::get_if<std::int64_t>(&v)) {
            bound = sqlite3_bind_int64(raw, at, *n);
        } else if (const auto* s = std::get_if<std::string>(&v)) {
            // SQLITE_TRANSIENT makes SQLite take its own copy of the text.
            bound =
                sqlite3_bind_text64(raw, at, s->data(), s->size(), SQLITE_TRANSIENT, SQLITE_UTF8);
        } else if (const auto* b = std::get_if<Blob>(&v)) {
            bound =
                sqlite3_bind_blob64(raw, at, b->bytes.data(), b->bytes.size(), SQLITE_TRANSIENT);
        } else {
            bound = sqlite3_bind_null(raw, at);
        }
        if (bound != SQLITE_OK) {
            error_ = sqlite3_errmsg(db_.get());
            return std::nullopt;
        }
    }
    std::vector<Row> rows;
    for (;;) {
        const int step = sqlite3_step(raw);
        if (step == SQLITE_DONE) break;
        if (step != SQLITE_ROW) {
            error_ = sqlite3_errmsg(db_.get());
            return std::nullopt;
        }
        Row row;
        const int columns = sqlite3_column_count(raw);
        for (int c = 0; c < columns; ++c) {
            // The type is asked before the value is read, since reading may convert the value and
            // make the type meaningless.
            if (sqlite3_column_type(raw, c) == SQLITE_NULL) {
                row.emplace_back();
                continue;
            }
            // An integer read this way comes as its text, so 42 gives "42". An empty blob gives a
            // null pointer and becomes an empty string, unlike NULL, which becomes an empty cell.
            const void* bytes = sqlite3_column_blob(raw, c);
            const int size = sqlite3_column_bytes(raw, c);
            row.emplace_back(
                bytes ? std::string(static_cast<const char*>(bytes), static_cast<std::size_t>(size))
                      : std::string());
        }
        rows.push_back(std::move(row));
    }
    // Statements other than INSERT, UPDATE and DELETE leave SQLite's count as it was, so after
    // them this is an older number.
    changes_ = sqlite3_changes64(db_.get());
    return rows;
}

std::int64_t SqliteDatabase::Execute(const std::string& sql, const std::vector<Value>& values) {
    if (!Query(sql, values)) return -1;
    return changes_;
}

// IMMEDIATE takes the write lock at the start, where the busy timeout applies. A plain BEGIN would
// take it at the first write, which can fail at once if another process wrote in between.
bool SqliteDatabase::Begin() { return Execute("BEGIN IMMEDIATE", {}) >= 0; }

}  // namespace tessaro::service
