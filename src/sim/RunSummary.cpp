/*
 * Boils the results of a batch down to one ordered JSON report. A single pass over the runs fills
 * the lists of turns and scores and the histograms by level and cause; the first offers and the
 * cards are gathered by helpers in passes of their own. The lists must be sorted before the
 * percentiles and the maximum are taken from them.
 */
#include "sim/RunSummary.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <numeric>
#include <string>
#include <type_traits>
#include <vector>

namespace {

// The nearest-rank percentile of sorted values.
int Percentile(const std::vector<int>& sorted, double fraction) {
    if (sorted.empty()) {
        return 0;
    }
    // The rank counts from 1: 0.5 of 5 values gives 2.5, rounded up to rank 3, which is index 2.
    // With 4 values it is rank 2, so the median is the lower of the middle two, not their average.
    // The clamp keeps the rank inside the list, for instance when the fraction is 0.
    const auto rank = static_cast<std::size_t>(std::ceil(fraction * static_cast<double>(sorted.size())));
    return sorted[std::clamp<std::size_t>(rank, 1, sorted.size()) - 1];
}

double Mean(const std::vector<int>& values) {
    // The 0.0 start value makes the sum a double; an int start would add in int and could
    // overflow. An empty list gives 0 instead of a division by zero.
    return values.empty() ? 0.0
                          : std::accumulate(values.begin(), values.end(), 0.0) / static_cast<double>(values.size());
}

template <typename Key>
nlohmann::ordered_json CountsJson(const std::map<Key, int>& counts) {
    nlohmann::ordered_json json = nlohmann::ordered_json::object();
    for (const auto& [key, count] : counts) {
        // The choice has to be made at compile time, as std::to_string does not take a string. The
        // integer keys come out in numeric order, 2 before 10, because the map sorts them before
        // they become text and ordered_json keeps the order of insertion.
        if constexpr (std::is_same_v<Key, std::string>) {
            json[key] = count;
        } else {
            json[std::to_string(key)] = count;
        }
    }
    return json;
}

// The first offers of the runs that cleared a level: how many, how many held
// a good the hero could pay for, and the gold held and cheapest price as histograms.
nlohmann::ordered_json FirstOffersJson(const std::vector<RunResult>& results) {
    int runs = 0;
    int affordable = 0;
    std::map<int, int> gold;
    std::map<int, int> cheapest;
    for (const RunResult& result : results) {
        if (const auto& offer = result.firstOffer) {
            ++runs;
            affordable += offer->affordable ? 1 : 0;
            ++gold[offer->gold];
            ++cheapest[offer->cheapest];
        }
    }
    return {{"runs", runs}, {"affordable", affordable}, {"gold", CountsJson(gold)}, {"cheapest", CountsJson(cheapest)}};
}

// Per level, the runs that played it and the cards created in it by kind, summed over the runs.
nlohmann::ordered_json CardsJson(const std::vector<RunResult>& results) {
    std::map<int, int> runs;
    std::map<int, KindWaiting> cards;
    for (const RunResult& result : results) {
        for (const auto& [level, counts] : result.cards) {
            // A run has one entry per level, so it adds at most 1 here however many cards it saw;
            // dividing a kind's sum by this number gives the cards per run that played the level.
            ++runs[level];
            KindWaiting& sum = cards[level];
            for (const auto& [kind, count] : counts) {
                sum[kind] += count;
            }
        }
    }
    nlohmann::ordered_json json = nlohmann::ordered_json::object();
    for (const auto& [level, counts] : cards) {
        nlohmann::ordered_json entry = {{"runs", runs[level]}};
        for (const auto& [kind, count] : counts) {
            if (count != 0) {
                entry[ToString(kind)] = count;
            }
        }
        json[std::to_string(level)] = std::move(entry);
    }
    return json;
}

}  // namespace

nlohmann::ordered_json RunSummary::Of(const BatchOptions& options, const RunBatch::Outcome& outcome) {
    std::vector<int> turns;
    std::vector<int> scores;
    std::map<int, int> levels;
    std::map<std::string, int> causes;
    std::map<int, std::map<std::string, int>> ends;
    int revived = 0;
    for (const RunResult& result : outcome.results) {
        // The turn counter starts at 1, so a run has played one turn fewer than it shows.
        turns.push_back(result.turn - 1);
        scores.push_back(result.score);
        ++levels[result.level];
        ++causes[result.cause];
        ++ends[result.level][result.cause];
        revived += result.revived ? 1 : 0;
    }
    // Percentile expects ascending values, and the last of the sorted turns serves as the maximum
    // below.
    std::sort(turns.begin(), turns.end());
    std::sort(scores.begin(), scores.end());
    // The 0LL start value makes the sum a long long, so a large batch does not overflow an int.
    const long long totalTurns = std::accumulate(turns.begin(), turns.end(), 0LL);

    nlohmann::ordered_json endJson = nlohmann::ordered_json::object();
    for (const auto& [level, levelCauses] : ends) {
        endJson[std::to_string(level)] = CountsJson(levelCauses);
    }
    // Lists of pairs that begin with a string become JSON objects, in the order written here. An
    // empty batch gives zeros and empty objects, and the rate is 0 when no time was measured.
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
            {"levels", CountsJson(levels)},
            {"score", {{"mean", Mean(scores)}, {"median", Percentile(scores, 0.5)}, {"p90", Percentile(scores, 0.9)}}},
            {"death_causes", CountsJson(causes)},
            {"ends", endJson},
            {"first_offer", FirstOffersJson(outcome.results)},
            {"cards", CardsJson(outcome.results)},
            {"revived", revived},
            {"seconds", outcome.seconds},
            {"turns_per_second", outcome.seconds > 0.0 ? static_cast<double>(totalTurns) / outcome.seconds : 0.0}};
}
