#pragma once

#include "engine/ResourceStore.h"
#include "sim/RunResult.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

// What `tapcrawl-sim run` plays.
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

// Plays a number of whole runs with a bot, each on a fresh session. The
// engine's world, random streams and services are process-wide, so parallel
// jobs are separate processes (forked), each playing every jobs-th run.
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
    // Plays runs job, job + jobs, job + 2 jobs, ... of the batch.
    static bool PlayShare(const BatchOptions& options, std::uint64_t seed, const std::string& contentHash, int job,
                          int jobs, std::vector<RunResult>& results, std::string& error);
    static bool PlayForked(const BatchOptions& options, std::uint64_t seed, const std::string& contentHash,
                           std::vector<RunResult>& results, std::string& error);
};
