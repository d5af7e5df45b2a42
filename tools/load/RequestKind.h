#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

// The requests a simulated player makes.
enum class eRequestKind {
    SignIn,     // anonymous sign-in: a new session
    UserRead,   // the player's own record
    UserWrite,  // the player's record replaced after a run
    ScorePost,  // the best-score record, backed by a verified run
    TopRead,    // the top table, 30 best scores
    RunCheck,   // a whole run log replayed by the server
    Health,     // GET /healthz: the cheapest round trip, the yardstick of the run check
    Count
};

constexpr std::size_t kRequestKindCount = static_cast<std::size_t>(eRequestKind::Count);

inline const char* RequestKindName(eRequestKind kind) {
    constexpr std::array<const char*, kRequestKindCount> kNames = {"signin",   "user_read", "user_write", "score_post",
                                                                   "top_read", "run_check", "healthz"};
    return kNames[static_cast<std::size_t>(kind)];
}

// One simulated player: who they are and the records they write.
struct LoadPlayer {
    std::string uid;
    std::string token;
    std::string userJson;
    std::string scoreJson;
    std::int64_t score = 0;
    int hero = 1;
    // A whole run's command log, for the run check; "" when this player posts none.
    std::string runLog;
};
