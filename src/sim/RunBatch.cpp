/*
 * Plays a batch of seeded bot runs, split over threads, and returns their results in seed order.
 * The calling thread checks the options, opens one session for the content and a blank log, then
 * plays share 0 itself while the other shares run on threads. Each share writes only to its own
 * result vector and error string, so these need no lock; they are read after the threads are
 * joined.
 */
#include "sim/RunBatch.h"

#include "core/GVar.h"
#include "data/DataLoader.h"
#include "rules/RuleContent.h"
#include "sim/BotRun.h"
#include "sim/Bots.h"
#include "sim/PlaySession.h"

#include <algorithm>
#include <chrono>
#include <random>
#include <thread>

std::optional<RunBatch::Outcome> RunBatch::Run(const BatchOptions& options, std::string& error) {
    // This bot is thrown away; the check lets PlayShare use its own bot without testing for null.
    if (!Bots::Create(options.bot)) {
        error = "no bot is called \"" + options.bot + "\"";
        return std::nullopt;
    }
    if (options.logDir) {
        std::error_code code;
        std::filesystem::create_directories(*options.logDir, code);
        if (code) {
            error = "cannot make the log folder " + options.logDir->string() + ": " + code.message();
            return std::nullopt;
        }
    }
    Outcome outcome;
    std::random_device device;
    outcome.seed = options.seed.value_or((static_cast<std::uint64_t>(device()) << 32u) | device());
    // The content is read once; its tables serve every run on every thread.
    const auto session = PlaySession::Open(SessionOptions::ForBatch(options.content), error);
    if (!session) {
        return std::nullopt;
    }
    const rules::RuleContent content(GVar::Data());
    const CommandLog blank = session->Log();
    const auto start = std::chrono::steady_clock::now();
    // No more threads than runs: 8 jobs for 3 runs become 3. The inner max keeps the upper bound
    // at 1 when runs is 0, since clamp needs low <= high.
    const int jobs = std::clamp(options.jobs, 1, std::max(1, options.runs));
    std::vector<std::vector<RunResult>> shares(static_cast<std::size_t>(jobs));
    std::vector<std::string> errors(static_cast<std::size_t>(jobs));
    std::vector<std::thread> threads;
    for (int job = 1; job < jobs; ++job) {
        // `job` is copied because the loop changes it; the rest may be references because the
        // threads are joined before these locals go.
        threads.emplace_back([&, job] {
            const auto at = static_cast<std::size_t>(job);
            PlayShare(options, content, blank, outcome.seed, job, jobs, shares[at], errors[at]);
        });
    }
    PlayShare(options, content, blank, outcome.seed, 0, jobs, shares[0], errors[0]);
    for (std::thread& thread : threads) {
        thread.join();
    }
    for (int job = 0; job < jobs; ++job) {
        const auto at = static_cast<std::size_t>(job);
        if (!errors[at].empty()) {
            error = errors[at];
            return std::nullopt;
        }
        outcome.results.insert(outcome.results.end(), shares[at].begin(), shares[at].end());
    }
    outcome.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // The shares are joined job by job, so 5 runs on 2 jobs arrive as 0, 2, 4, 1, 3.
    std::sort(outcome.results.begin(), outcome.results.end(),
              [](const RunResult& a, const RunResult& b) { return a.seed < b.seed; });
    return outcome;
}

bool RunBatch::PlayShare(const BatchOptions& options, const rules::RuleContent& content, const CommandLog& blank,
                         std::uint64_t seed, int job, int jobs, std::vector<RunResult>& results, std::string& error) {
    const std::unique_ptr<IBot> bot = Bots::Create(options.bot);
    for (int run = job; run < options.runs; run += jobs) {
        const std::uint64_t runSeed = seed + static_cast<std::uint64_t>(run);
        // A fresh copy for each run, so one run's commands do not end up in the next run's file.
        CommandLog log = blank;
        auto result = BotRun::Play(content, *bot, runSeed, options.hero, error, options.logDir ? &log : nullptr);
        if (!result) {
            return false;
        }
        if (options.logDir && !log.Save(*options.logDir / ("run-" + std::to_string(runSeed) + ".json"), error)) {
            return false;
        }
        results.push_back(*result);
    }
    return true;
}
