#pragma once

#include "server/ApiContext.h"

#include "server/HttpRouter.h"

// Sign-in: anonymous players, accounts with a name and a password, the
// exchange of an account's id token for a session, refresh and sign-out.
class AuthRoutes {
public:
    static constexpr std::size_t kMinPasswordBytes = 8;
    static constexpr std::size_t kMaxPasswordBytes = 1024;

    static void Register(HttpRouter& router, ApiContext& context);
};
