#pragma once

#include "server/IStore.h"
#include "server/ReplayLauncher.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

// Checks a posted run: replays its command log headlessly with the server's
// own rules and content and keeps it as a verified run of the player when
// the replay ends on the score and turn the log claims.
class RunCheck {
public:
    struct Outcome {
        int status = 0;  // 201 accepted, 400 not a command log, 422 refused, 503 not checked
        std::string error;
        VerifiedRun run;
    };

    static constexpr std::chrono::milliseconds kDefaultTimeout{30000};

    // `content` is the folder of the content tables; empty means the shipped
    // assets. `checker` is the tapcrawl-replay-check program the replays run
    // in (empty: ReplayLauncher::FindChecker); a replay is stopped after `timeout`.
    RunCheck(IStore& store, std::filesystem::path content, std::filesystem::path checker = {},
             std::chrono::milliseconds timeout = kDefaultTimeout);

    // How many checks ended how, since the start.
    struct Counts {
        std::uint64_t accepted = 0;
        std::uint64_t refused = 0;
        std::uint64_t notALog = 0;
        std::uint64_t unchecked = 0;
    };

    Outcome Check(const std::string& uid, const std::string& logText);
    Counts Outcomes() const;
    // Stops the checks under way (they answer 503) and every later one.
    void Abort() { m_replays.Abort(); }
    const std::string& ContentHash() const { return m_contentHash; }

private:
    Outcome Judge(const std::string& uid, const std::string& logText);

    IStore& m_store;
    std::filesystem::path m_content;
    std::string m_contentHash;
    ReplayLauncher m_replays;
    std::atomic<std::uint64_t> m_accepted = 0;
    std::atomic<std::uint64_t> m_refused = 0;
    std::atomic<std::uint64_t> m_notALog = 0;
    std::atomic<std::uint64_t> m_unchecked = 0;
};
