#pragma once

#include "sim/RunBatch.h"

#include <nlohmann/json.hpp>

// The figures of a batch of bot runs: runs and turns, the levels reached as
// a histogram, score mean, median and 90th percentile, the causes of death
// (in all and per level ended on), the first item offer against the gold
// held, the cards created per level by kind, and the turns played per
// second of wall time.
class RunSummary {
public:
    static nlohmann::ordered_json Of(const BatchOptions& options, const RunBatch::Outcome& outcome);
};
