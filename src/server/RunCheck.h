#pragma once

#include "server/IStore.h"
#include "server/RunCheckProcess.h"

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

    // `content` is the folder of the content tables; empty means the shipped
    // assets. `program` replays a log (see RunCheckProcess); empty means the
    // one beside the running executable.
    RunCheck(IStore& store, std::filesystem::path content, std::filesystem::path program = {});

    Outcome Check(const std::string& uid, const std::string& logText);
    const std::string& ContentHash() const { return m_contentHash; }

private:
    IStore& m_store;
    std::filesystem::path m_content;
    std::string m_contentHash;
    RunCheckProcess m_replay;
};
