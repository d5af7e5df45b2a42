#pragma once

#include "ILoadTarget.h"

#include <httplib.h>

#include <string>

// Requests to a running service over one kept-alive HTTP connection.
class HttpLoadTarget : public ILoadTarget {
public:
    HttpLoadTarget(const std::string& host, int port);
    bool Send(eRequestKind kind, LoadPlayer& player) override;

private:
    bool SignIn(LoadPlayer& player);
    httplib::Client m_client;
};
