/*
 * Runs one replay as a process: Main reads the whole log from its input, Replay applies it and
 * Format puts the outcome on one line. Parse turns that line back into an Answer at the launching
 * end, so Format and Parse have to change together. A log that does not parse or replay still
 * gives an answer and exit status 0. Wrong arguments end with 2 and a lost parent with 1, both
 * with nothing written to `out`.
 */
#include "server/ReplayCheckTool.h"

#include "command/CommandLog.h"
#include "sim/Replay.h"

#include <nlohmann/json.hpp>
#include <sys/prctl.h>
#include <unistd.h>

#include <csignal>
#include <iostream>
#include <iterator>
#include <sstream>

int ReplayCheckTool::Main(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
                          std::ostream& err) {
    std::string content;
    long parent = 0;
    // Names and values go in pairs. An unknown or repeated name among four arguments leaves the
    // folder or the pid unset, which the check below turns into the usage message.
    for (std::size_t i = 0; i + 1 < args.size(); i += 2) {
        if (args[i] == "--content") {
            content = args[i + 1];
        } else if (args[i] == "--parent") {
            parent = std::strtol(args[i + 1].c_str(), nullptr, 10);
        }
    }
    if (content.empty() || parent <= 0 || args.size() != 4) {
        err << kName << ": usage: " << kName << " --content DIR --parent PID (a command log on standard input)\n";
        return 2;
    }
    // Killed with the server: a server killed outright leaves no check behind.
    // The check against the parent's pid catches a server that died before this line.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (getppid() != static_cast<pid_t>(parent)) {
        return 1;
    }
    // The parentheses around the first iterator keep this from being read as a function
    // declaration.
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    out << Format(Replay(text, content)) << "\n" << std::flush;
    return 0;
}

ReplayCheckTool::Answer ReplayCheckTool::Replay(const std::string& logText, const std::filesystem::path& content) {
    Answer answer;
    const auto log = CommandLog::FromJson(logText, answer.error);
    if (!log) {
        return answer;
    }
    // The leading :: picks the replay class, not this member function of the same name.
    const auto replayed = ::Replay::Run(*log, content, answer.error);
    if (!replayed) {
        return answer;
    }
    answer.replayed = true;
    answer.score = replayed->score;
    answer.turn = replayed->turn;
    answer.matches = replayed->matches;
    answer.seconds = replayed->seconds;
    return answer;
}

std::string ReplayCheckTool::Format(const Answer& answer) {
    std::ostringstream line;
    if (answer.replayed) {
        // The stream's default precision keeps six significant digits: 1234.5678 seconds go out as
        // 1234.57.
        line << "ok " << (answer.matches ? 1 : 0) << ' ' << answer.score << ' ' << answer.turn << ' '
             << answer.seconds;
    } else {
        // One line, whatever the message holds.
        std::string message = answer.error;
        for (char& c : message) {
            c = c == '\n' || c == '\r' ? ' ' : c;
        }
        line << "error " << message;
    }
    return line.str();
}

std::optional<ReplayCheckTool::Answer> ReplayCheckTool::Parse(const std::string& line) {
    std::istringstream in(line);
    std::string kind;
    in >> kind;
    Answer answer;
    if (kind == "ok") {
        int matches = 0;
        // Takes the fields in Format's order; "ok 1 1200" lacks two of them and is no answer.
        if (!(in >> matches >> answer.score >> answer.turn >> answer.seconds)) {
            return std::nullopt;
        }
        answer.replayed = true;
        answer.matches = matches != 0;
        return answer;
    }
    if (kind == "error") {
        std::getline(in >> std::ws, answer.error);
        return answer;
    }
    return std::nullopt;
}
