/*
 * Condenses a batch's results into one JSON report. A single pass collects turns and scores and
 * counts levels, causes and revivals; the sorted lists then give the medians, the 90th percentile
 * and the maximum. An empty batch yields zeros and empty objects.
 */
#include "sim/RunSummary.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <numeric>
#include <vector>

namespace {

// The nearest-rank percentile of sorted values.
int Percentile(const std::vector<int>& sorted, double fraction) {
    if (sorted.empty()) {
        return 0;
    }
    // Ranks count from 1: for five values and 0.5, ceil(2.5) is 3, which is index 2. The clamp
    // keeps a fraction of 0 from giving rank 0 and an index below the start.
    const auto rank = static_cast<std::size_t>(std::ceil(fraction * static_cast<double>(sorted.size())));
    return sorted[std::clamp<std::size_t>(rank, 1, sorted.size()) - 1];
}

double Mean(const std::vector<int>& values) {
    // The 0.0 start value makes the sum a double; an int start would cut the sum to int at each
    // step.
    return values.empty() ? 0.0
                          : std::accumulate(values.begin(), values.end(), 0.0) / static_cast<double>(values.size());
}

}  // namespace

nlohmann::ordered_json RunSummary::Of(const BatchOptions& options, const RunBatch::Outcome& outcome) {
    std::vector<int> turns;
    std::vector<int> scores;
    std::map<int, int> levels;
    std::map<std::string, int> causes;
    int revived = 0;
    for (const RunResult& result : outcome.results) {
        // The turn counter starts at 1, so a run has played one turn fewer than it shows.
        turns.push_back(result.turn - 1);
        scores.push_back(result.score);
        ++levels[result.level];
        ++causes[result.cause];
        revived += result.revived ? 1 : 0;
    }
    // Percentile needs sorted input, and the largest turn count is read from the back.
    std::sort(turns.begin(), turns.end());
    std::sort(scores.begin(), scores.end());
    const long long totalTurns = std::accumulate(turns.begin(), turns.end(), 0LL);

    // Starts as an object so that no runs give {} rather than null. The map is keyed by int and
    // ordered_json keeps insertion order, so level 2 comes before level 10.
    nlohmann::ordered_json levelJson = nlohmann::ordered_json::object();
    for (const auto& [level, count] : levels) {
        levelJson[std::to_string(level)] = count;
    }
    nlohmann::ordered_json causeJson = nlohmann::ordered_json::object();
    for (const auto& [cause, count] : causes) {
        causeJson[cause] = count;
    }
    // The seconds are elapsed time for the whole batch, so the rate covers the jobs together: 1200
    // turns in 4 seconds give 300.
    return {{"runs", outcome.results.size()},
            {"bot", options.bot},
            {"hero", options.hero},
            {"seed", outcome.seed},
            {"jobs", options.jobs},
            {"turns",
             {{"total", totalTurns},
              {"mean", Mean(turns)},
              {"median", Percentile(turns, 0.5)},
              {"max", turns.empty() ? 0 : turns.back()}}},
            {"levels", levelJson},
            {"score", {{"mean", Mean(scores)}, {"median", Percentile(scores, 0.5)}, {"p90", Percentile(scores, 0.9)}}},
            {"death_causes", causeJson},
            {"revived", revived},
            {"seconds", outcome.seconds},
            {"turns_per_second", outcome.seconds > 0.0 ? static_cast<double>(totalTurns) / outcome.seconds : 0.0}};
}
