#pragma once

#include "rules/RuleContent.h"
#include "server/IStore.h"
#include "server/RunCheckBudget.h"
#include "server/TokenSigner.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

// Checks a posted run: replays its command log on the plain rules with the
// server's own content, in the calling thread (a worker of the server), and
// answers whether the replay ends on the score and turn the log claims. A
// run played on a run ticket of the player, in no less time than its
// animations take and no more than the ticket's age, is kept as a verified
// run that may rank; each ticket and each log counts once. A run without a
// ticket is checked the same way but does not rank.
class RunCheck {
public:
    // What makes a checked run rank.
    struct Ranking {
        const TokenSigner& tokens;
        // How long a ticket may be played on.
        std::int64_t ticketSeconds = 0;
        // The share of its replay's animation time a run's play time must reach.
        double minPlayTimeShare = 0.5;
    };

    struct Outcome {
        // 201 checked, 400 not a command log, 403 another player's ticket,
        // 409 ticket or log counted before, 422 refused, 503 not checked.
        int status = 0;
        std::string error;
        VerifiedRun run;
        // The run was kept as one that may rank.
        bool ranked = false;
    };

    // `content` is the folder of the content tables; empty means the shipped
    // assets. Its tables are loaded here (RuleContentCache); throws
    // std::runtime_error when they do not load.
    RunCheck(IStore& store, std::filesystem::path content, RunCheckBudget budget = {});

    // How many checks ended how, since the start.
    struct Counts {
        std::uint64_t accepted = 0;
        std::uint64_t refused = 0;
        std::uint64_t notALog = 0;
        std::uint64_t unchecked = 0;
    };

    Outcome Check(const std::string& uid, const std::string& logText, const Ranking& ranking);
    Counts Outcomes() const;
    // Stops the checks under way (they answer 503) and every later one.
    void Abort() { m_stopping = true; }
    const std::string& ContentHash() const { return m_contentHash; }
    // The content tables runs are replayed with.
    const rules::RuleContent& Rules() const { return *m_rules; }

private:
    Outcome Judge(const std::string& uid, const std::string& logText, const Ranking& ranking);

    IStore& m_store;
    std::filesystem::path m_content;
    std::string m_contentHash;
    std::shared_ptr<const rules::RuleContent> m_rules;
    RunCheckBudget m_budget;
    std::atomic<bool> m_stopping = false;
    std::atomic<std::uint64_t> m_accepted = 0;
    std::atomic<std::uint64_t> m_refused = 0;
    std::atomic<std::uint64_t> m_notALog = 0;
    std::atomic<std::uint64_t> m_unchecked = 0;
};
