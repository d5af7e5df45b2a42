#pragma once

#include <iosfwd>
#include <string>
#include <vector>

// The `tapcrawl-sim` command line:
//   scenario FILE.json [--content DIR] [--log LOG.json]
//   replay LOG.json [--check] [--content DIR] [--board SCENARIO.json] [--final FILE.json]
//   run --runs N [--seed S] [--hero ID] [--bot NAME] [--jobs J] [--content DIR] [--log-dir DIR]
// A scenario's --log keeps its run's command log; a replay's --board starts
// on a scenario's cards (for such a log), --check fails when a state hash or
// the final figures differ from the log's, and --final writes the final rule
// state (StateDump) with its hash. Results go to `out` as JSON (a line per
// scenario step, one object for a replay or a batch); a bad argument, an
// unreadable file or a step that does not apply is named on `err` with a
// non-zero exit code.
class SimTool {
public:
    static constexpr int kFailed = 1;
    static constexpr int kUsage = 2;

    static int Main(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

private:
    static int Scenario(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
    static int Replay(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
    // New bot runs on the play screen and on the plain rules side by side.
    static int Compare(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
    static int Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
};
