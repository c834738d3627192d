/*
 * Declares the PostgreSQL form of Database, made through Open since the constructor is private.
 * pg_conn is only named here, which keeps libpq's header out of the files that include this one.
 */
#pragma once

#include <memory>

#include "service/database.h"

struct pg_conn;

namespace tessaro::service {

class PostgresDatabase final : public Database {
public:
    static std::unique_ptr<Database> Open(const std::string& url, std::string& error);

    Kind Dialect() const override { return Kind::Postgres; }
    std::optional<std::vector<Row>> Query(const std::string& sql,
                                          const std::vector<Value>& values) override;
    std::int64_t Execute(const std::string& sql, const std::vector<Value>& values) override;
    bool Begin() override;

private:
    PostgresDatabase() = default;
    std::optional<std::vector<Row>> Run(const std::string& sql, const std::vector<Value>& values,
                                        std::int64_t* changed);
    struct Closer {
        void operator()(pg_conn* connection) const;
    };
    // Owned by this object; Closer ends the connection when it is destroyed.
    std::unique_ptr<pg_conn, Closer> connection_;
};

}  // namespace tessaro::service
