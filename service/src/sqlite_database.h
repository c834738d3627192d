/*
 * Declares the SQLite form of Database, made through Open since the constructor is private.
 * sqlite3 is only named here, so including files do not need SQLite's header.
 */
#pragma once

#include <memory>

#include "service/database.h"

struct sqlite3;

namespace tessaro::service {

class SqliteDatabase final : public Database {
public:
    static std::unique_ptr<Database> Open(const std::string& path, std::string& error);

    Kind Dialect() const override { return Kind::Sqlite; }
    std::optional<std::vector<Row>> Query(const std::string& sql,
                                          const std::vector<Value>& values) override;
    std::int64_t Execute(const std::string& sql, const std::vector<Value>& values) override;
    bool Begin() override;

private:
    SqliteDatabase() = default;
    struct Closer {
        void operator()(sqlite3* db) const;
    };
    std::unique_ptr<sqlite3, Closer> db_;
    // Filled by Query when a statement has run to its end, and read by Execute.
    std::int64_t changes_ = 0;
};

}  // namespace tessaro::service
