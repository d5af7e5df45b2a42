#pragma once

#include "sim/RunBatch.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

// A page for designers on a batch of bot runs per hero: one self-contained
// HTML file with inline SVG charts (no script, no font or picture from
// elsewhere) of the levels reached, the score distribution, the turns played
// by level reached and what ended the runs at each level, the heroes side by
// side. Its title names the runs' first seed and the content fingerprint.
class BalanceReport {
public:
    struct Hero {
        int id = 0;
        std::string name;
    };
    // One hero's batch.
    struct Batch {
        Hero hero;
        RunBatch::Outcome outcome;
    };

    // The heroes of the content under `content`, in table order; none with `error` set when it does not load.
    static std::optional<std::vector<Hero>> Heroes(const std::filesystem::path& content, std::string& error);
    static std::string Html(const std::vector<Batch>& batches, std::uint64_t seed, const std::string& contentHash,
                            const std::string& bot);
    static bool Write(const std::filesystem::path& file, const std::string& html, std::string& error);
};
