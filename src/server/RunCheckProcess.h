#pragma once

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>

// Starts `tapcrawl-runcheck` as a fresh process for one check (posix_spawn,
// never fork: the server has threads, open databases and, when the game
// embeds it, a window), hands it the log and reads its one-line answer. The
// child inherits only its two pipe ends and is killed when the deadline passes.
class RunCheckProcess {
public:
    struct Answer {
        bool replayed = false;  // the replay ran to the log's end
        bool matches = false;   // ... on the log's score and turn
        int score = 0;
        int turn = 0;
        std::string error;      // why it did not replay
    };

    // `program` empty means tapcrawl-runcheck beside the running executable.
    RunCheckProcess(std::filesystem::path program, std::filesystem::path content, std::chrono::milliseconds deadline);

    // Nothing when the check itself could not be made (no process, no answer
    // in time); `error` then says why.
    std::optional<Answer> Check(const std::string& logText, std::string& error) const;
    const std::filesystem::path& Program() const { return m_program; }

    // The default program: beside /proc/self/exe.
    static std::filesystem::path BesideThisExecutable();

private:
    std::filesystem::path m_program;
    std::filesystem::path m_content;
    std::chrono::milliseconds m_deadline;
};
