#pragma once

#include "command/CommandLog.h"
#include "engine/ResourceStore.h"
#include "sim/RunResult.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

// What `tapcrawl-sim run` plays.
namespace rules {
class RuleContent;
}

struct BatchOptions {
    int runs = 1;
    // The first run's seed (run i plays seed + i); drawn from the system when none.
    std::optional<std::uint64_t> seed;
    int hero = 1;
    std::string bot = "greedy";
    int jobs = 1;
    std::filesystem::path content = ResourceStore::DefaultRoot();
    // Where each run's command log is kept ("run-<seed>.json"), when given.
    std::optional<std::filesystem::path> logDir;
};

// Plays a number of whole runs with a bot on the rules. The runs share the
// content, read once; parallel jobs are threads, each playing every jobs-th run.
class RunBatch {
public:
    struct Outcome {
        std::uint64_t seed = 0;
        // One per run, in run order.
        std::vector<RunResult> results;
        double seconds = 0.0;
    };

    static std::optional<Outcome> Run(const BatchOptions& options, std::string& error);

private:
    // Plays runs job, job + jobs, job + 2 jobs, ... of the batch; a kept log starts as `blank`.
    static bool PlayShare(const BatchOptions& options, const rules::RuleContent& content, const CommandLog& blank,
                          std::uint64_t seed, int job, int jobs, std::vector<RunResult>& results, std::string& error);
};
