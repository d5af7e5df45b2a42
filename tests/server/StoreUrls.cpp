/*
 * Builds the list of store URLs, SQLite first, and treats an empty environment variable like an
 * unset one.
 */
#include "server/StoreUrls.h"

#include <cstdlib>

std::vector<std::string> StoreUrls(const std::filesystem::path& folder) {
    std::vector<std::string> urls = {"sqlite:" + (folder / "store.sqlite").string()};
    if (const char* pg = std::getenv("TAPCRAWL_TEST_PG"); pg && *pg) {
        urls.emplace_back(pg);
    }
    return urls;
}

std::string StoreKind(const std::string& url) { return url.substr(0, url.find(':')); }
