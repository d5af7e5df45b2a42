#pragma once

#include "server/IStore.h"
#include "server/StoreTimeouts.h"

#include <memory>
#include <string>

// Opens the store a database URL names: "sqlite:PATH" (created when missing) or
// "postgresql://user:password@host:port/db" (tables created when missing).
// Throws std::runtime_error for a URL of no known kind and when the store does
// not open or cannot be written. PostgreSQL calls wait no longer than `timeouts`.
std::unique_ptr<IStore> OpenStore(const std::string& db, const StoreTimeouts& timeouts = {});
