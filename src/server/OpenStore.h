#pragma once

#include "server/IStore.h"

#include <memory>
#include <string>

// Opens the store a database URL names: "sqlite:PATH" (created when missing) or
// "postgresql://user:password@host:port/db" (tables created when missing).
// Throws std::runtime_error for a URL of no known kind and when the store does not open.
std::unique_ptr<IStore> OpenStore(const std::string& db);
