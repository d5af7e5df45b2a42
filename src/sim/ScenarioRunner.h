#pragma once

#include "command/CommandLog.h"
#include "sim/Scenario.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <string>
#include <utility>
#include <vector>

class DataCard;
class PlaySession;

// Plays a scenario on the rules: deals its first board, puts the scenario's
// cards in, then plays its steps one by one (a wait for frames changes
// nothing on the rules). Every step is reported as the run's state
// (StateReport) with the step's number, its command, whether the turn
// advanced, and the log lines and sound cues of the step; step 0 is the
// first board before any command.
class ScenarioRunner {
public:
    using ReportDelegate = std::function<void(const nlohmann::ordered_json&)>;

    // False with `error` set when the session does not open, a board card does
    // not fit, or a step does not apply; the steps before are reported.
    // `log`, when given, receives the run's command log (its commands, without the waits).
    static bool Run(const Scenario& scenario, const ReportDelegate& report, std::string& error,
                    CommandLog* log = nullptr);
    // Replaces the listed cells of the session's board with new cards made by
    // the board's factory, as a refill would make them, and shows them. False
    // with `error` set for a cell off the board, the hero's cell or a record
    // index past the end of its table.
    static bool PlaceBoard(PlaySession& session, const std::vector<Scenario::Card>& board, std::string& error);

private:
    // The record of each board card, in order; false with `error` set as PlaceBoard says.
    static bool BoardRecords(const std::vector<Scenario::Card>& board, CellIndex heroCell,
                             std::vector<std::pair<CellIndex, const DataCard*>>& records, std::string& error);
};
