/*
 * Turns a command line into one of four jobs, scenario, replay, run or compare, and its result
 * into JSON on `out` plus an exit code. Main picks the handler by the first word; the handler
 * parses the rest with Arguments::Parse against its own option lists, checks the values, and only
 * then hands the work to the simulator classes. One `error` string travels through those calls,
 * and the handler reports it. Mistakes in the command line leave through Usage with code 2, work
 * that fails leaves through Failure with code 1.
 */
#include "sim/SimTool.h"

#include "command/ContentHash.h"
#include "command/StateDump.h"
#include "engine/ResourceStore.h"
#include "sim/BalanceReport.h"
#include "sim/Bots.h"
#include "sim/Replay.h"
#include "sim/RunBatch.h"
#include "sim/RunSummary.h"
#include "sim/ScenarioRunner.h"
#include "sim/SideBySide.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <ostream>

namespace {

// Written by hand, apart from the lists each handler passes to Arguments::Parse, so a new option
// has to be added in both places. The line about the bots is appended by UsageText.
constexpr const char* kUsageText =
    "usage: tapcrawl-sim scenario FILE.json [--content DIR] [--log LOG.json]\n"
    "       tapcrawl-sim replay LOG.json [--check] [--content DIR] [--board SCENARIO.json] [--final FILE.json]\n"
    "       tapcrawl-sim run --runs N [--seed S] [--hero ID|all] [--bot NAME] [--jobs J] [--content DIR] [--log-dir DIR]\n"
    "                        [--report FILE.html]\n"
    "       tapcrawl-sim compare --runs N [--seed S] [--hero ID|all] [--bot NAME|both] [--content DIR]\n";

// The names --bot takes, as a list for the reader.
std::string BotNames() {
    std::string names;
    for (const std::string& name : Bots::Names()) {
        // The separator goes in front of every name but the first, so the names a and b give "a,
        // b".
        names += (names.empty() ? "" : ", ") + name;
    }
    return names;
}

// The usage lines and the names --bot takes.
std::string UsageText() {
    // The default bot is read from a fresh BatchOptions, so the text follows when that default
    // changes.
    return std::string(kUsageText) + "bots for --bot: " + BotNames() + " (" + BatchOptions{}.bot + " unless named)\n";
}

// The arguments after the command word: positional ones and --options, each
// option either a flag or followed by its value.
struct Arguments {
    std::vector<std::string> positional;
    // Keyed by the option with its dashes, such as "--seed". An option given twice keeps its later
    // value, since both assign to the same key.
    std::map<std::string, std::string> values;
    std::vector<std::string> flags;

    // The two lists belong to one command, so an option that only another command takes is refused
    // as unknown. On failure `error` is set and nothing is returned; on success `error` is left as
    // it was.
    static std::optional<Arguments> Parse(const std::vector<std::string>& args, const std::vector<std::string>& valued,
                                          const std::vector<std::string>& flagged, std::string& error) {
        Arguments parsed;
        // Starts at 1 because args[0] is the command word.
        for (std::size_t i = 1; i < args.size(); ++i) {
            const std::string& arg = args[i];
            // Only a double dash marks an option, so a word like "-x" is kept as positional and
            // refused later by the handler's count of files.
            if (!arg.starts_with("--")) {
                parsed.positional.push_back(arg);
            } else if (std::find(flagged.begin(), flagged.end(), arg) != flagged.end()) {
                parsed.flags.push_back(arg);
            } else if (std::find(valued.begin(), valued.end(), arg) != valued.end()) {
                if (i + 1 >= args.size()) {
                    error = arg + " needs a value";
                    return std::nullopt;
                }
                // Takes the next word as the value whatever it looks like, and moves past it so
                // that the loop does not read it again. In {run, --runs, 5} the option is at 1,
                // the value at 2, and the loop ends at 3.
                parsed.values[arg] = args[++i];
            } else {
                error = "unknown option " + arg;
                return std::nullopt;
            }
        }
        return parsed;
    }

    bool Has(const std::string& flag) const { return std::find(flags.begin(), flags.end(), flag) != flags.end(); }
    std::filesystem::path Content() const {
        const auto it = values.find("--content");
        return it != values.end() ? std::filesystem::path(it->second) : ResourceStore::DefaultRoot();
    }
};

// Accepts the text only if all of it is a number that fits T. "12x" stops at the x and fails, as
// do an empty text, a leading space or plus sign and a value out of range; "-1" fails for an
// unsigned T.
template <typename T>
std::optional<T> ParseNumber(const std::string& text) {
    T value{};
    const auto [end, code] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (code != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

// Returns the exit code, so a handler can report and leave in one statement.
int Usage(std::ostream& err, const std::string& message) {
    err << "tapcrawl-sim: " << message << "\n" << UsageText();
    return SimTool::kUsage;
}

// For a command line that was understood but whose work failed, hence no usage lines.
int Failure(std::ostream& err, const std::string& message) {
    err << "tapcrawl-sim: " << message << "\n";
    return SimTool::kFailed;
}

}  // namespace

// Expects the command word first in `args`, without the program's name before it. The handlers get
// the whole list, as Parse skips that first word itself.
int SimTool::Main(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    if (args.empty()) {
        return Usage(err, "no command given");
    }
    const std::string& command = args.front();
    if (command == "scenario") {
        return Scenario(args, out, err);
    }
    if (command == "replay") {
        return Replay(args, out, err);
    }
    if (command == "run") {
        return Run(args, out, err);
    }
    if (command == "compare") {
        return Compare(args, out, err);
    }
    // Help that was asked for is a result: it goes to `out` with code 0, while the same text after
    // a mistake goes to `err` with code 2.
    if (command == "--help" || command == "help") {
        out << UsageText();
        return 0;
    }
    return Usage(err, "unknown command \"" + command + "\"");
}

int SimTool::Scenario(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    std::string error;
    const auto parsed = Arguments::Parse(args, {"--content", "--log"}, {}, error);
    if (!parsed) {
        return Usage(err, error);
    }
    if (parsed->positional.size() != 1) {
        return Usage(err, "scenario takes one scenario file");
    }
    // Inside SimTool the bare name Scenario is the member function, but a name before :: is looked
    // up only among types and namespaces, so this reaches the class. Replay::OnRules below works
    // the same way.
    const auto scenario = Scenario::Load(parsed->positional.front(), parsed->Content(), error);
    if (!scenario) {
        return Failure(err, error);
    }
    CommandLog log;
    // Each report is written and flushed as it comes, so the lines of earlier steps are already
    // out when a later step fails.
    const bool played = ScenarioRunner::Run(
        *scenario, [&out](const nlohmann::ordered_json& report) { out << report.dump() << "\n" << std::flush; }, error,
        &log);
    if (!played) {
        return Failure(err, parsed->positional.front() + ": " + error);
    }
    // Reached only when the whole scenario was played, so a failed one leaves no log file behind.
    // Without --log the recorded commands are dropped.
    const auto logFile = parsed->values.find("--log");
    if (logFile != parsed->values.end() && !log.Save(logFile->second, error)) {
        return Failure(err, error);
    }
    return 0;
}

int SimTool::Replay(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    std::string error;
    const auto parsed = Arguments::Parse(args, {"--content", "--board", "--final"}, {"--check"}, error);
    if (!parsed) {
        return Usage(err, error);
    }
    if (parsed->positional.size() != 1) {
        return Usage(err, "replay takes one run log");
    }
    const std::string& file = parsed->positional.front();
    const auto log = CommandLog::Load(file, error);
    if (!log) {
        return Failure(err, error);
    }
    // A scenario's run starts on the scenario's cards.
    std::vector<Scenario::Card> board;
    if (const auto it = parsed->values.find("--board"); it != parsed->values.end()) {
        const auto scenario = Scenario::Load(it->second, parsed->Content(), error);
        if (!scenario) {
            return Failure(err, error);
        }
        board = scenario->board;
    }
    // Without --board the vector is still empty here.
    const auto result = Replay::OnRules(*log, parsed->Content(), error, board);
    if (!result) {
        return Failure(err, file + ": " + error);
    }
    // Comes before the report and the --check tests, so the state file is written for a replay
    // that differs from its log too. If it cannot be written, no report is printed.
    if (const auto it = parsed->values.find("--final"); it != parsed->values.end()) {
        // Binary mode keeps the line ends as they are on every platform; an existing file is
        // replaced.
        std::ofstream final(it->second, std::ios::binary | std::ios::trunc);
        final << StateDump::ToText(StateDump::WithHash(result->hash, result->rules)) << "\n";
        if (!final) {
            return Failure(err, "cannot write " + it->second);
        }
    }
    nlohmann::ordered_json report = result->state;
    report["recorded"] = {{"score", log->finalScore}, {"turn", log->finalTurn}};
    report["hashes_checked"] = result->hashesChecked;
    // Both arms must share a type, so the text is wrapped as JSON and nullptr converts to a JSON
    // null.
    report["divergence"] = result->divergence ? nlohmann::ordered_json(result->divergence->Describe()) : nullptr;
    report["matches"] = result->matches;
    out << report.dump() << "\n";
    // The report is already on `out`, so --check only adds the message and the exit code; without
    // it a differing replay still ends with 0. The divergence is tested first because it can name
    // the place where the two part.
    if (parsed->Has("--check") && result->divergence) {
        return Failure(err, file + ": the replay parts from the recording at " + result->divergence->Describe());
    }
    // With --check on, this is reached only when no divergence was found, so the message gives the
    // final figures of both sides instead.
    if (parsed->Has("--check") && !result->matches) {
        return Failure(err, file + ": the replay ends on score " + std::to_string(result->score) + ", turn " +
                                std::to_string(result->turn) + "; the log recorded score " +
                                std::to_string(log->finalScore) + ", turn " + std::to_string(log->finalTurn));
    }
    return 0;
}

int SimTool::Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    std::string error;
    const auto parsed = Arguments::Parse(
        args, {"--runs", "--seed", "--hero", "--bot", "--jobs", "--content", "--log-dir", "--report"}, {}, error);
    if (!parsed) {
        return Usage(err, error);
    }
    if (!parsed->positional.empty()) {
        return Usage(err, "run takes no file, got " + parsed->positional.front());
    }
    BatchOptions options;
    const auto& values = parsed->values;
    // Reads one optional whole number. A missing option succeeds and leaves `target` at its
    // default, and a bad one leaves it untouched too: "--jobs 0" with a least of 1 sets the
    // problem "--jobs needs a whole number from 1, got 0".
    const auto number = [&values](const char* name, int least, int& target, std::string& problem) {
        const auto it = values.find(name);
        if (it == values.end()) {
            return true;
        }
        const auto value = ParseNumber<int>(it->second);
        if (!value || *value < least) {
            problem = std::string(name) + " needs a whole number from " + std::to_string(least) + ", got " + it->second;
            return false;
        }
        target = *value;
        return true;
    };
    // Tested apart because `number` takes a missing option as fine, which would quietly use the
    // default count.
    if (!values.contains("--runs")) {
        return Usage(err, "run needs --runs N");
    }
    const auto hero = values.find("--hero");
    const bool everyHero = hero != values.end() && hero->second == "all";
    // Stops at the first bad option, so `error` names that one. With "all" the --hero check is
    // skipped, since the word would fail as a number.
    if (!number("--runs", 1, options.runs, error) || (!everyHero && !number("--hero", 1, options.hero, error)) ||
        !number("--jobs", 1, options.jobs, error)) {
        return Usage(err, error);
    }
    if (const auto it = values.find("--seed"); it != values.end()) {
        // Left unset without --seed; the first batch then supplies the seed in its outcome.
        options.seed = ParseNumber<std::uint64_t>(it->second);
        if (!options.seed) {
            return Usage(err, "--seed needs a whole number from 0, got " + it->second);
        }
    }
    if (const auto it = values.find("--bot"); it != values.end()) {
        options.bot = it->second;
    }
    // The bot made here is thrown away; it only proves that the name is known before any run
    // starts.
    if (!Bots::Create(options.bot)) {
        return Usage(err, "no bot is called \"" + options.bot + "\" (the bots are " + BotNames() + ")");
    }
    options.content = parsed->Content();
    if (const auto it = values.find("--log-dir"); it != values.end()) {
        options.logDir = it->second;
    }
    // The heroes to play: the one asked for, or every hero of the content, each on the same seeds.
    std::vector<BalanceReport::Hero> heroes{{options.hero, "hero " + std::to_string(options.hero)}};
    const auto report = values.find("--report");
    // The roster is read only for --hero all or for the names in a report. A single hero without
    // --report plays without it.
    if (everyHero || report != values.end()) {
        auto roster = BalanceReport::Heroes(options.content, error);
        if (!roster) {
            return Failure(err, error);
        }
        if (everyHero) {
            heroes = std::move(*roster);
        } else if (const auto named = std::find_if(roster->begin(), roster->end(),
                                                   [&](const BalanceReport::Hero& h) { return h.id == options.hero; });
                   named != roster->end()) {
            // An id that the roster lacks keeps the stand-by name, such as "hero 3".
            heroes.front().name = named->name;
        }
    }
    std::vector<BalanceReport::Batch> batches;
    // Every hero plays the same seeds, so with all of them each keeps its logs in a folder of its own.
    const std::optional<std::filesystem::path> logDir = options.logDir;
    for (const BalanceReport::Hero& each : heroes) {
        // The same options serve every batch, so whatever a pass changes in them carries over to
        // the next hero.
        options.hero = each.id;
        // Builds on the untouched copy of the folder, not on options.logDir, which already holds
        // the last hero's folder. Heroes 1 and 2 thus get DIR/hero-1 and DIR/hero-2, not
        // DIR/hero-1/hero-2.
        if (logDir && everyHero) {
            options.logDir = *logDir / ("hero-" + std::to_string(each.id));
        }
        auto outcome = RunBatch::Run(options, error);
        // Stops the whole command; summaries of heroes already played stay on `out`, but no HTML
        // report is written.
        if (!outcome) {
            return Failure(err, error);
        }
        // Pins the seed for the heroes that follow. Without this, a run with no --seed would give
        // each batch its own chance to pick one, and the heroes could not be compared.
        options.seed = outcome->seed;
        // Must come before the push_back below, which moves the outcome away.
        out << RunSummary::Of(options, *outcome).dump() << "\n";
        batches.push_back({each, std::move(*outcome)});
    }
    if (report != values.end()) {
        const std::string html =
            BalanceReport::Html(batches, *options.seed, ContentHash::Of(options.content), options.bot);
        if (!BalanceReport::Write(report->second, html, error)) {
            return Failure(err, error);
        }
    }
    return 0;
}

int SimTool::Compare(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    std::string error;
    const auto parsed = Arguments::Parse(args, {"--runs", "--seed", "--hero", "--bot", "--content"}, {}, error);
    if (!parsed) {
        return Usage(err, error);
    }
    if (!parsed->positional.empty()) {
        return Usage(err, "compare takes no file, got " + parsed->positional.front());
    }
    const auto& values = parsed->values;
    SideBySide::Options options;
    options.content = parsed->Content();
    const auto runs = values.find("--runs");
    const auto count = runs != values.end() ? ParseNumber<int>(runs->second) : std::nullopt;
    // A missing --runs, a text that is no number and a count below 1 all end in this one message.
    if (!count || *count < 1) {
        return Usage(err, "compare needs --runs N, a whole number from 1");
    }
    options.runs = *count;
    if (const auto it = values.find("--seed"); it != values.end()) {
        options.seed = ParseNumber<std::uint64_t>(it->second);
        if (!options.seed) {
            return Usage(err, "--seed needs a whole number from 0, got " + it->second);
        }
    }
    // `it` stays in scope for the else branch, which handles a single id. Without --hero neither
    // branch runs and the options keep their own default heroes.
    if (const auto it = values.find("--hero"); it != values.end() && it->second == "all") {
        const auto roster = BalanceReport::Heroes(options.content, error);
        if (!roster) {
            return Failure(err, error);
        }
        // Drops the default heroes first, since the loop only adds.
        options.heroes.clear();
        for (const BalanceReport::Hero& hero : *roster) {
            options.heroes.push_back(hero.id);
        }
    } else if (it != values.end()) {
        const auto hero = ParseNumber<int>(it->second);
        if (!hero || *hero < 1) {
            return Usage(err, "--hero needs a hero id from 1 or all, got " + it->second);
        }
        options.heroes = {*hero};
    }
    // "both" means the default list of bots, just like leaving the option out; any other name
    // replaces the list with that one bot.
    if (const auto it = values.find("--bot"); it != values.end() && it->second != "both") {
        if (!Bots::Create(it->second)) {
            return Usage(err, "no bot is called \"" + it->second + "\" (the bots are " + BotNames() + ")");
        }
        options.bots = {it->second};
    }
    const auto result = SideBySide::Run(options, error);
    if (!result) {
        return Failure(err, error);
    }
    nlohmann::ordered_json report = {{"seed", result->seed},
                                     {"runs", result->runs},
                                     {"commands", result->commands},
                                     {"divergence", result->divergence ? nlohmann::ordered_json(*result->divergence)
                                                                       : nlohmann::ordered_json()}};
    out << report.dump() << "\n";
    // A divergence is printed twice, in the JSON on `out` and as a message on `err`, and makes the
    // exit code 1.
    return result->divergence ? Failure(err, *result->divergence) : 0;
}
