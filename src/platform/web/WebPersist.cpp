/*
 * Watches a folder and has the page save it when something changed. After a frame, the paths, file
 * sizes and write times below the folder are hashed into one number, and a number other than the
 * last one calls the page's hook.
 */
#include "platform/web/WebPersist.h"

#include <emscripten.h>

#include <functional>
#include <string>
#include <system_error>

namespace {

std::uint64_t Mix(std::uint64_t hash, std::uint64_t value) {
    // FNV-1a over the value's bytes.
    for (int i = 0; i < 8; ++i) {
        hash ^= (value >> (i * 8)) & 0xFF;
        hash *= 1099511628211ULL;
    }
    return hash;
}

}  // namespace

// The first frame always writes back: start-up may just have created the
// folder and its settings store.
WebPersist::WebPersist(std::filesystem::path folder) : m_folder(std::move(folder)), m_fingerprint(0) {}

void WebPersist::AfterFrame() {
    const std::uint64_t now = Fingerprint(m_folder);
    if (now == m_fingerprint) return;
    m_fingerprint = now;
    Flush();
}

void WebPersist::Flush() {
    EM_ASM({
        if (Module['tapcrawlPersist']) Module['tapcrawlPersist']();
    });
}

std::uint64_t WebPersist::Fingerprint(const std::filesystem::path& folder) {
    // A missing or empty folder leaves this starting value, which is not 0, so it too differs from
    // the constructor's fingerprint.
    std::uint64_t hash = 14695981039346656037ULL;
    std::error_code error;
    for (std::filesystem::recursive_directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        // Kept apart from `error`, so a file that vanishes during the walk does not end it.
        std::error_code entryError;
        hash = Mix(hash, std::hash<std::string>()(it->path().string()));
        if (!it->is_regular_file(entryError)) continue;
        hash = Mix(hash, it->file_size(entryError));
        hash = Mix(hash, static_cast<std::uint64_t>(it->last_write_time(entryError).time_since_epoch().count()));
    }
    return hash;
}
