/*
 * Runs the service's SQL on PostgreSQL through libpq. Query and Execute both go through Run, which
 * numbers the placeholders, sends the values beside the SQL and turns each result cell into text
 * or NULL. A failure leaves its message in error_ and comes back as nullopt from Run and Query, -1
 * from Execute and false from Begin.
 */
#include "postgres_database.h"

#include <libpq-fe.h>

#include <cstdlib>

namespace tessaro::service {
namespace {

// The type number PostgreSQL gives for bytea columns, whose text form Run must decode.
constexpr unsigned ByteaType = 17;

// `?` to `$1`, `$2`, ...: the statements hold no `?` of their own in quotes.
std::string Numbered(const std::string& sql) {
    // "a = ? AND b = ?" becomes "a = $1 AND b = $2", so the n-th question mark takes the n-th
    // value.
    std::string out;
    out.reserve(sql.size() + 16);
    int n = 0;
    for (const char c : sql) {
        if (c == '?') {
            out += "$" + std::to_string(++n);
        } else {
            out.push_back(c);
        }
    }
    return out;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// bytea's text form, "\x" and two hex digits a byte.
std::string Unhex(const char* text, int length) {
    std::string out;
    // Text without the "\x" prefix is passed on as it is. With it, "\x4869" gives the two bytes
    // 0x48 and 0x69, "Hi".
    if (length < 2 || text[0] != '\\' || text[1] != 'x') return std::string(text, length);
    out.reserve(static_cast<std::size_t>(length - 2) / 2);
    for (int i = 2; i + 1 < length; i += 2)
        out.push_back(static_cast<char>(HexDigit(text[i]) * 16 + HexDigit(text[i + 1])));
    return out;
}

}  // namespace

void PostgresDatabase::Closer::operator()(pg_conn* connection) const { PQfinish(connection); }

std::unique_ptr<Database> PostgresDatabase::Open(const std::string& url, std::string& error) {
    // The constructor is private, out of make_unique's reach, hence the plain new.
    std::unique_ptr<PostgresDatabase> db(new PostgresDatabase());
    // libpq hands back a connection object even when connecting fails, and it must still be
    // finished. Owning it at once does that on the early return too.
    db->connection_.reset(PQconnectdb(url.c_str()));
    if (!db->connection_ || PQstatus(db->connection_.get()) != CONNECTION_OK) {
        // The message names the host and the reason; the URL (which may hold a password) is not
        // repeated.
        error = std::string("cannot connect to PostgreSQL: ") +
                (db->connection_ ? PQerrorMessage(db->connection_.get()) : "out of memory");
        while (!error.empty() && (error.back() == '\n' || error.back() == ' ')) error.pop_back();
        return nullptr;
    }
    // Its notices (a table already there) are not the service's log.
    PQsetNoticeProcessor(
        db->connection_.get(), [](void*, const char*) {}, nullptr);
    return db;
}

std::optional<std::vector<Database::Row>> PostgresDatabase::Run(const std::string& sql,
                                                                const std::vector<Value>& values,
                                                                std::int64_t* changed) {
    // The pointers given to libpq lead into these strings, so the vector has its full size from
    // the start and must outlive the call.
    std::vector<std::string> texts(values.size());
    std::vector<const char*> pointers(values.size(), nullptr);
    std::vector<int> lengths(values.size(), 0);
    std::vector<int> formats(values.size(), 0);
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (const auto* n = std::get_if<std::int64_t>(&values[i])) {
            texts[i] = std::to_string(*n);
        } else if (const auto* s = std::get_if<std::string>(&values[i])) {
            texts[i] = *s;
        } else if (const auto* b = std::get_if<Blob>(&values[i])) {
            texts[i] = b->bytes;
            // Format 1 sends the bytes raw with their length, so they may hold NULs. Format 0 is
            // text, which libpq reads up to its closing NUL.
            formats[i] = 1;
        } else {
            // The pointer stays null, which libpq sends as SQL NULL. An empty string has a pointer
            // and stays an empty string.
            continue;  // NULL
        }
        pointers[i] = texts[i].data();
        lengths[i] = static_cast<int>(texts[i].size());
    }
    const std::unique_ptr<PGresult, void (*)(PGresult*)> result(
        PQexecParams(connection_.get(), Numbered(sql).c_str(), static_cast<int>(values.size()),
                     nullptr, pointers.data(), lengths.data(), formats.data(), 0),
        PQclear);
    // No result at all, as when memory runs out, is treated as a fatal error.
    const ExecStatusType status = result ? PQresultStatus(result.get()) : PGRES_FATAL_ERROR;
    if (status != PGRES_TUPLES_OK && status != PGRES_COMMAND_OK) {
        error_ = PQerrorMessage(connection_.get());
        while (!error_.empty() && error_.back() == '\n') error_.pop_back();
        return std::nullopt;
    }
    if (changed) {
        // The count comes as text and is empty for statements such as BEGIN, which then report 0.
        const char* count = PQcmdTuples(result.get());
        *changed = count && *count ? std::strtoll(count, nullptr, 10) : 0;
    }
    std::vector<Row> rows;
    const int columns = PQnfields(result.get());
    for (int r = 0; r < PQntuples(result.get()); ++r) {
        Row row;
        for (int c = 0; c < columns; ++c) {
            // NULL must be asked for separately, because PQgetvalue gives an empty string for it.
            if (PQgetisnull(result.get(), r, c)) {
                row.emplace_back();
                continue;
            }
            const char* text = PQgetvalue(result.get(), r, c);
            const int length = PQgetlength(result.get(), r, c);
            row.emplace_back(PQftype(result.get(), c) == ByteaType ? Unhex(text, length)
                                                                   : std::string(text, length));
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

std::optional<std::vector<Database::Row>> PostgresDatabase::Query(
    const std::string& sql, const std::vector<Value>& values) {
    return Run(sql, values, nullptr);
}

std::int64_t PostgresDatabase::Execute(const std::string& sql, const std::vector<Value>& values) {
    std::int64_t changed = 0;
    if (!Run(sql, values, &changed)) return -1;
    return changed;
}

// BEGIN changes no rows, so success is 0 and only -1 means failure.
bool PostgresDatabase::Begin() { return Execute("BEGIN", {}) >= 0; }

}  // namespace tessaro::service
