#include "server/OpenStore.h"

#include "server/PostgresStore.h"
#include "server/SqliteStore.h"

#include <stdexcept>
#include <string_view>

std::unique_ptr<IStore> OpenStore(const std::string& db, const StoreTimeouts& timeouts) {
    constexpr std::string_view kSqlite = "sqlite:";
    if (db.starts_with(kSqlite)) {
        const std::string file = db.substr(kSqlite.size());
        if (file.empty()) {
            throw std::runtime_error("the database URL \"sqlite:\" names no file");
        }
        return std::make_unique<SqliteStore>(file);
    }
    if (db.starts_with("postgresql://") || db.starts_with("postgres://")) {
        return std::make_unique<PostgresStore>(db, PostgresStore::kDefaultPoolSize, timeouts);
    }
    throw std::runtime_error("unknown database URL (expected sqlite:PATH or postgresql://...): " + db.substr(0, db.find(':')));
}
