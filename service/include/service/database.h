#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace tessaro::service {

// Bytes bound as a blob, not as text.
struct Blob {
    std::string bytes;
};

// One connection to the service's store, SQLite or PostgreSQL, spoken to in
// the SQL both understand: `?` placeholders, values bound, never spliced.
// Not shared between threads.
class Database {
public:
    using Value = std::variant<std::nullptr_t, std::int64_t, std::string, Blob>;
    // A row's columns as text (a blob's bytes as they are); none for NULL.
    using Row = std::vector<std::optional<std::string>>;
    enum class Kind { Sqlite, Postgres };

    // `target`: "postgresql://..." (or "postgres://...") for PostgreSQL,
    // else the path of an SQLite file. Nothing, with the reason in `error`,
    // when it cannot be opened.
    static std::unique_ptr<Database> Open(const std::string& target, std::string& error);
    virtual ~Database() = default;

    virtual Kind Dialect() const = 0;
    // The rows the statement gives; nothing, with the reason in Error(), when it fails.
    virtual std::optional<std::vector<Row>> Query(const std::string& sql,
                                                  const std::vector<Value>& values = {}) = 0;
    // Rows a statement changed; -1 when it failed.
    virtual std::int64_t Execute(const std::string& sql, const std::vector<Value>& values = {}) = 0;
    const std::string& Error() const { return error_; }

    // A transaction that takes the write lock at once (so two writers
    // never both read and then block each other).
    virtual bool Begin() = 0;
    bool Commit() { return Execute("COMMIT") >= 0; }
    void Rollback() { Execute("ROLLBACK"); }

    // The words that lock a row read to be changed in the same transaction.
    std::string ForUpdate() const { return Dialect() == Kind::Postgres ? " FOR UPDATE" : ""; }
    // The words that lock a row read for a job and skip rows others locked.
    std::string SkipLocked() const {
        return Dialect() == Kind::Postgres ? " FOR UPDATE SKIP LOCKED" : "";
    }
    // The column type of bytes.
    std::string BlobType() const { return Dialect() == Kind::Postgres ? "BYTEA" : "BLOB"; }

protected:
    std::string error_;
};

// Commits at Commit(), rolls back if it goes out of scope before.
class Transaction {
public:
    explicit Transaction(Database& db) : db_(db), open_(db.Begin()) {}
    ~Transaction() {
        if (open_) db_.Rollback();
    }
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    bool Open() const { return open_; }
    bool Commit() {
        if (!open_) return false;
        open_ = false;
        return db_.Commit();
    }

private:
    Database& db_;
    bool open_;
};

}  // namespace tessaro::service
