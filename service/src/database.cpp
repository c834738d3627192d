#include "service/database.h"

#include "postgres_database.h"
#include "sqlite_database.h"

namespace tessaro::service {

std::unique_ptr<Database> Database::Open(const std::string& target, std::string& error) {
    if (target.rfind("postgresql://", 0) == 0 || target.rfind("postgres://", 0) == 0)
        return PostgresDatabase::Open(target, error);
    return SqliteDatabase::Open(target, error);
}

}  // namespace tessaro::service
