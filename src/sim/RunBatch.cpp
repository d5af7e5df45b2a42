#include "sim/RunBatch.h"

#include "command/ContentHash.h"
#include "data/DataTableShare.h"
#include "sim/BotRun.h"
#include "sim/Bots.h"
#include "sim/PlaySession.h"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <random>

std::optional<RunBatch::Outcome> RunBatch::Run(const BatchOptions& options, std::string& error) {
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
    const std::string contentHash = ContentHash::Of(options.content);
    const auto start = std::chrono::steady_clock::now();
    const int jobs = std::clamp(options.jobs, 1, std::max(1, options.runs));
    const bool played = jobs == 1 ? PlayShare(options, outcome.seed, contentHash, 0, 1, outcome.results, error)
                                  : PlayForked(options, outcome.seed, contentHash, outcome.results, error);
    if (!played) {
        return std::nullopt;
    }
    outcome.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::sort(outcome.results.begin(), outcome.results.end(),
              [](const RunResult& a, const RunResult& b) { return a.seed < b.seed; });
    return outcome;
}

bool RunBatch::PlayShare(const BatchOptions& options, std::uint64_t seed, const std::string& contentHash, int job,
                         int jobs, std::vector<RunResult>& results, std::string& error) {
    const std::unique_ptr<IBot> bot = Bots::Create(options.bot);
    // The runs read the content once and share its tables, pictures and clips.
    SessionOptions sessionOptions = SessionOptions::ForBatch(options.content, contentHash);
    // State hashes are only worth their time in logs that are kept.
    sessionOptions.hashes = options.logDir.has_value();
    const DataTableShare tables;
    for (int run = job; run < options.runs; run += jobs) {
        const std::uint64_t runSeed = seed + static_cast<std::uint64_t>(run);
        // A fresh session per run, so that a run starts exactly as its replay does.
        auto session = PlaySession::Open(sessionOptions, error);
        if (!session) {
            return false;
        }
        CommandLog log;
        auto result = BotRun::Play(*session, *bot, runSeed, options.hero, error, options.logDir ? &log : nullptr);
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

bool RunBatch::PlayForked(const BatchOptions& options, std::uint64_t seed, const std::string& contentHash,
                          std::vector<RunResult>& results, std::string& error) {
    const int jobs = std::min(options.jobs, options.runs);
    std::vector<std::filesystem::path> files;
    std::vector<pid_t> children;
    std::fflush(nullptr);
    for (int job = 0; job < jobs; ++job) {
        files.push_back(std::filesystem::temp_directory_path() /
                        ("tapcrawl-sim-" + std::to_string(::getpid()) + "-" + std::to_string(job) + ".jsonl"));
        const pid_t child = ::fork();
        if (child < 0) {
            error = "cannot start job " + std::to_string(job);
            break;
        }
        if (child == 0) {
            // The job's results, one JSON line per run; an error line ends a failed share.
            std::vector<RunResult> share;
            std::string shareError;
            const bool played = PlayShare(options, seed, contentHash, job, jobs, share, shareError);
            std::ofstream out(files.back());
            for (const RunResult& result : share) {
                out << result.ToJson().dump() << "\n";
            }
            if (!played) {
                out << nlohmann::json{{"error", shareError}}.dump() << "\n";
            }
            out.close();
            ::_exit(played && out ? 0 : 1);
        }
        children.push_back(child);
    }
    for (const pid_t child : children) {
        int status = 0;
        ::waitpid(child, &status, 0);
    }
    for (std::size_t job = 0; job < children.size(); ++job) {
        std::ifstream in(files[job]);
        for (std::string line; std::getline(in, line);) {
            const nlohmann::json entry = nlohmann::json::parse(line, nullptr, false);
            if (const auto result = RunResult::FromJson(entry)) {
                results.push_back(*result);
            } else if (error.empty()) {
                error = entry.is_object() && entry.contains("error") ? entry["error"].get<std::string>()
                                                                     : "job " + std::to_string(job) + " sent " + line;
            }
        }
        in.close();
        std::error_code ignored;
        std::filesystem::remove(files[job], ignored);
    }
    if (error.empty() && static_cast<int>(results.size()) != options.runs) {
        error = "the jobs finished " + std::to_string(results.size()) + " of " + std::to_string(options.runs) + " runs";
    }
    return error.empty();
}
