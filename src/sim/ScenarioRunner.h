#pragma once

#include "sim/Scenario.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <string>

// Plays a scenario on a fresh session: deals its first board, puts the
// scenario's cards in, then plays its steps one by one, each followed by
// frames until the stage is at rest. Every step is reported as the run's
// state (StateReport) with the step's number, its command, whether the turn
// advanced, and the log lines and sound cues of the step; step 0 is the
// first board before any command.
class ScenarioRunner {
public:
    using ReportDelegate = std::function<void(const nlohmann::ordered_json&)>;

    // False with `error` set when the session does not open, a board card does
    // not fit, or a step does not apply; the steps before are reported.
    static bool Run(const Scenario& scenario, const ReportDelegate& report, std::string& error);
};
