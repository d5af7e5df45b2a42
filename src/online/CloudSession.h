#pragma once

#include "online/CloudHttp.h"

#include <functional>
#include <memory>
#include <string>

class CloudUser;

// The token exchanges of the hosted authentication service, shared by its
// sign-ins and by every request made as a user. Worker threads only.
class CloudSession {
public:
    using RenewedDelegate = std::function<void(const CloudUser&)>;

    // Posts `body` to an auth route and builds the user it answers with.
    static std::shared_ptr<CloudUser> SignIn(const std::string& route, const std::string& body);
    // Trades the user's refresh credential for a fresh token.
    static void Renew(CloudUser& user, const RenewedDelegate& renewed);
    // Sends as the user, getting a token first when it has none and once more
    // when the server no longer takes the one it has.
    static HttpAnswer SendAsUser(CloudUser& user, const std::string& method, const std::string& path,
                                 const std::string& body, const RenewedDelegate& renewed);
};
