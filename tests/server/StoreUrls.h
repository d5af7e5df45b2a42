#pragma once

#include <filesystem>
#include <string>
#include <vector>

// The database URLs the store suites run against: a fresh SQLite file in
// `folder` always, plus the PostgreSQL database named by TAPCRAWL_TEST_PG when it is set.
std::vector<std::string> StoreUrls(const std::filesystem::path& folder);

// A readable test name for a store URL: "sqlite" or "postgresql".
std::string StoreKind(const std::string& url);
