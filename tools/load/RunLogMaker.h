#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Plays whole runs with the greedy bot on the shipped content and answers
// their command logs, ready to post to the run check.
class RunLogMaker {
public:
    // `count` logs from the seeds `firstSeed`, `firstSeed` + 1, ...; throws
    // std::runtime_error when the content does not load or a run does not finish.
    static std::vector<std::string> Make(std::size_t count, std::uint64_t firstSeed, int hero);
};
