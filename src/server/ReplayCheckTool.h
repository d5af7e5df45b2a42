#pragma once

#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

// `tapcrawl-replay-check --content DIR --parent PID`: the process a run check
// runs in. It reads a command log on standard input, replays it with the
// content of DIR and prints one line: "ok <matches> <score> <turn> <seconds>"
// or "error <message>", where <seconds> is the game time the replay's
// animations and step sequences took, the least a real player's run takes. It ends when the process PID (the server that started
// it) ends, whenever that happens.
//
// The rules keep their world, random streams and services process-wide, so
// a replay inside the server would swap them under a game that embeds the
// service; a process of its own also lets several checks run at once.
class ReplayCheckTool {
public:
    static constexpr const char* kName = "tapcrawl-replay-check";

    // What a replay ended on; `replayed` false (with `error`) when a command did not apply.
    struct Answer {
        bool replayed = false;
        bool matches = false;
        int score = 0;
        int turn = 0;
        // Game time from the first board at rest to the last command's rest.
        double seconds = 0.0;
        std::string error;
    };

    // Replays `log` on a fresh session with the content of `content`, timed on the session's clock.
    static Answer Replay(const std::string& logText, const std::filesystem::path& content);

    static int Main(const std::vector<std::string>& args, std::istream& in, std::ostream& out, std::ostream& err);

    static std::string Format(const Answer& answer);
    // None when `line` is no answer (the process stopped before it wrote one).
    static std::optional<Answer> Parse(const std::string& line);
};
