/*
 * Turns each request kind into one HTTP call on the client this instance keeps, and reduces the
 * answer to success or failure by its status code. SignIn has to succeed first for a player,
 * because it stores the uid that the record paths are built from and the token that Bearer puts in
 * the header.
 */
#include "HttpLoadTarget.h"

#include <nlohmann/json.hpp>

namespace {

constexpr const char* kJson = "application/json";

httplib::Headers Bearer(const LoadPlayer& player) { return {{"Authorization", "Bearer " + player.token}}; }

// An httplib Result is empty when no response arrived, so it is tested before its status is read.
bool IsStatus(const httplib::Result& res, int status) { return res && res->status == status; }

}  // namespace

HttpLoadTarget::HttpLoadTarget(const std::string& host, int port) : m_client(host, port) {
    m_client.set_keep_alive(true);
    // Without this, Nagle's algorithm could hold back small writes and add its delay to the
    // measured latencies.
    m_client.set_tcp_nodelay(true);
    m_client.set_connection_timeout(5);
    m_client.set_read_timeout(30);
}

bool HttpLoadTarget::Send(eRequestKind kind, LoadPlayer& player) {
    const std::string user = "/v1/db/users/" + player.uid;
    const std::string score = "/v1/db/scores/" + player.uid;
    switch (kind) {
    case eRequestKind::SignIn:
        return SignIn(player);
    case eRequestKind::UserRead:
        return IsStatus(m_client.Get(user.c_str(), Bearer(player)), 200);
    case eRequestKind::UserWrite:
        return IsStatus(m_client.Put(user.c_str(), Bearer(player), player.userJson, kJson), 200);
    case eRequestKind::ScorePost:
        return IsStatus(m_client.Put(score.c_str(), Bearer(player), player.scoreJson, kJson), 200);
    case eRequestKind::TopRead:
        return IsStatus(m_client.Get("/v1/db/scores?orderBy=score&limitToLast=30"), 200);
    case eRequestKind::RunCheck:
        return IsStatus(m_client.Post("/v1/runs", Bearer(player), player.runLog, kJson), 201);
    case eRequestKind::Health:
        return IsStatus(m_client.Get("/healthz"), 200);
    case eRequestKind::Count:
        break;
    }
    return false;
}

std::optional<std::string> HttpLoadTarget::ReadUser(const LoadPlayer& player) {
    const auto res = m_client.Get(("/v1/db/users/" + player.uid).c_str(), Bearer(player));
    return IsStatus(res, 200) ? std::optional(res->body) : std::nullopt;
}

bool HttpLoadTarget::SignIn(LoadPlayer& player) {
    const auto res = m_client.Post("/v1/auth/anonymous", "", kJson);
    if (!IsStatus(res, 200)) {
        return false;
    }
    // With exceptions off, a malformed body parses to a discarded value, which then fails
    // is_object() below.
    const auto session = nlohmann::json::parse(res->body, nullptr, false);
    if (!session.is_object() || !session.contains("uid") || !session.contains("token")) {
        return false;
    }
    player.uid = session["uid"].get<std::string>();
    player.token = session["token"].get<std::string>();
    return true;
}
