/*
 * Maps each request kind to the store calls behind it, with no HTTP in between. Send answers true
 * when the store work gave a usable result, so an absent record or an empty score list counts as a
 * failure.
 */
#include "StoreLoadTarget.h"

#include <chrono>
#include <string>

StoreLoadTarget::StoreLoadTarget(IStore& store, int worker) : m_store(store), m_worker(worker) {}

bool StoreLoadTarget::Send(eRequestKind kind, LoadPlayer& player) {
    switch (kind) {
    case eRequestKind::SignIn: {
        // A sign-in stores one refresh token.
        const auto now = std::chrono::duration_cast<std::chrono::seconds>(
                             std::chrono::system_clock::now().time_since_epoch())
                             .count();
        // Worker and counter keep tokens apart within a run; the time separates runs, as the
        // counter starts again with each object.
        const std::string tokenHash = "load-" + std::to_string(m_worker) + "-" + std::to_string(++m_sessions) +
                                      "-" + std::to_string(now) + "-" + player.uid;
        m_store.AddRefreshToken(tokenHash, player.uid, now + 3600);
        return true;
    }
    case eRequestKind::UserRead:
        return m_store.ReadNode("users/" + player.uid).has_value();
    case eRequestKind::UserWrite:
        m_store.WriteNode("users/" + player.uid, player.userJson);
        return true;
    case eRequestKind::ScorePost:
        // The service checks the verified run before it writes the score.
        if (!m_store.FindRunId(player.uid, player.score, player.hero)) {
            return false;
        }
        m_store.WriteNode("scores/" + player.uid, player.scoreJson);
        return true;
    case eRequestKind::TopRead:
        return !m_store.ScoresByScore(30).empty();
    // A run check has no store work here, so it answers false.
    case eRequestKind::RunCheck:
    case eRequestKind::Count:
        break;
    }
    return false;
}
