#pragma once

#include "rules/RuleContent.h"

#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>

// The content tables run checks replay with, loaded once per content hash
// and shared read-only by every check on every thread of the process: the
// servers one process runs, side by side or one after another, read a folder
// once. It keeps the few it was last asked for; a server holds on to its own.
class RuleContentCache {
public:
    static constexpr std::size_t kKept = 4;

    // The tables of `folder`, whose ContentHash is `hash`; throws
    // std::runtime_error with the reason when they do not load.
    static std::shared_ptr<const rules::RuleContent> Of(const std::filesystem::path& folder, const std::string& hash);
};
