// The whole content load (read, map, complete, link) of the shipped tables
// against a bare parse of the same bytes; the goal is a ratio of at most 2.

#include "data/DataLoader.h"
#include "engine/Log.h"
#include "engine/ResourceStore.h"
#include "engine/World.h"
#include "platform/headless/HeadlessPlatform.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The tables one Load() reads, in the English language.
const char* const kTables[] = {"_Stages",  "Texts_ENG", "Tooltips_ENG", "ItemBuys", "Skills",  "Loots",   "Golds",
                               "Heroes",   "Monsters",  "Bosses",       "Potions",  "Poisons", "Shields", "Weapons",
                               "Hearts",   "Randoms",   "Antidote",     "Blocker",  "Trashes"};

// Returns one string per entry of kTables, in the same order. A file that cannot be opened gives
// an empty string rather than an error here, and nlohmann's parse throws on that.
std::vector<std::string> ReadTables() {
    std::vector<std::string> texts;
    for (const char* table : kTables) {
        std::ifstream in(ResourceStore::DefaultRoot() / "Json" / (std::string(table) + ".json"), std::ios::binary);
        texts.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    return texts;
}

void BM_BareParse(benchmark::State& state) {
    // Read before the loop, so disk time stays out of the baseline, while the load it is compared
    // with includes its reading.
    const std::vector<std::string> texts = ReadTables();
    for (auto _ : state) {
        for (const std::string& text : texts) {
            // The parsed tree is a temporary, so freeing it is timed along with building it.
            benchmark::DoNotOptimize(nlohmann::json::parse(text));
        }
    }
}
BENCHMARK(BM_BareParse);

void BM_DataLoaderLoad(benchmark::State& state) {
    const Log::Sink previous = Log::SetSink({});
    HeadlessPlatform platform;
    ResourceStore resources(ResourceStore::DefaultRoot());
    World world(platform, resources);
    // One loader serves all iterations, which keeps the making of world and component out of the
    // timing.
    auto& loader = world.CreateObject("Data").AddComponent<DataLoader>();
    for (auto _ : state) {
        if (!loader.Load()) {
            state.SkipWithError(loader.LastError().c_str());
            // SkipWithError does not leave the loop by itself; the break does, and still reaches
            // the line that restores the log sink.
            break;
        }
    }
    Log::SetSink(previous);
}
BENCHMARK(BM_DataLoaderLoad);

// Prints the benchmarks as usual, then the ratio of the load to the bare parse.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            // Time per iteration in the run's own unit. Neither benchmark sets one, so the units
            // cancel in the ratio; with repetitions, the last plain run overwrites the earlier
            // ones.
            m_seconds[run.benchmark_name()] = run.GetAdjustedRealTime();
        }
    }

    void Finalize() override {
        ConsoleReporter::Finalize();
        const auto bare = m_seconds.find("BM_BareParse");
        const auto load = m_seconds.find("BM_DataLoaderLoad");
        // A filter that leaves out either benchmark means no ratio line. With 4 ms bare and 6 ms
        // load it prints 1.50.
        if (bare != m_seconds.end() && load != m_seconds.end() && bare->second > 0.0) {
            std::printf("load / bare parse = %.2f (goal <= 2)\n", load->second / bare->second);
        }
    }

private:
    std::map<std::string, double> m_seconds;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    // Initialize has already taken the library's own flags out of argv, so whatever is left is
    // unknown.
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
