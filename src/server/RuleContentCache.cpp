/*
 * Looks tables up by hash alone in a process-wide list ordered by last use, and loads the folder
 * on a miss.
 */
#include "server/RuleContentCache.h"

#include "data/DataLoader.h"
#include "engine/ResourceStore.h"

#include <algorithm>
#include <mutex>
#include <stdexcept>
#include <utility>
#include <vector>

namespace {

struct Kept {
    std::string hash;
    std::shared_ptr<const rules::RuleContent> content;
};

std::mutex g_mutex;
// The last asked for at the back.
std::vector<Kept> g_kept;

}  // namespace

std::shared_ptr<const rules::RuleContent> RuleContentCache::Of(const std::filesystem::path& folder,
                                                               const std::string& hash) {
    // Held through the load as well, so threads asking for the same new content load it once,
    // while other callers wait.
    std::lock_guard lock(g_mutex);
    const auto found = std::find_if(g_kept.begin(), g_kept.end(), [&hash](const Kept& kept) { return kept.hash == hash; });
    if (found != g_kept.end()) {
        // With A B C D kept, asking for B leaves A C D B.
        std::rotate(found, found + 1, g_kept.end());
        return g_kept.back().content;
    }
    ResourceStore resources(folder);
    DataLoader loader;
    if (!loader.LoadQuietly(resources)) {
        throw std::runtime_error("the content under " + folder.string() + " does not load: " + loader.LastError());
    }
    auto content = std::make_shared<const rules::RuleContent>(loader);
    // Reached only after a successful load, so a failing folder pushes nothing out. Holders of the
    // dropped tables keep them through their shared_ptr.
    if (g_kept.size() == kKept) {
        g_kept.erase(g_kept.begin());
    }
    g_kept.push_back({hash, content});
    return content;
}
