#pragma once

#include "ILoadTarget.h"

#include <httplib.h>

#include <optional>
#include <string>

// Requests to a running service over one kept-alive HTTP connection.
class HttpLoadTarget : public ILoadTarget {
public:
    HttpLoadTarget(const std::string& host, int port);
    bool Send(eRequestKind kind, LoadPlayer& player) override;
    // The player's own record as stored; none when the request failed.
    std::optional<std::string> ReadUser(const LoadPlayer& player);

private:
    bool SignIn(LoadPlayer& player);
    httplib::Client m_client;
};
