#pragma once

#include "online/CloudHttp.h"

#include <functional>
#include <memory>
#include <string>

class CloudUser;

// The token exchanges of the hosted authentication service, shared by its
// sign-ins and by every request made as a user; each is a task to await.
class CloudSession {
public:
    using RenewedDelegate = std::function<void(const CloudUser&)>;

    // Posts `body` to an auth route and builds the user it answers with.
    static CloudTask<std::shared_ptr<CloudUser>> SignIn(std::string route, std::string body);
    // Trades the user's refresh credential for a fresh token.
    static CloudTask<void> Renew(std::shared_ptr<CloudUser> user, RenewedDelegate renewed);
    // Sends as the user, getting a token first when it has none and once more
    // when the server no longer takes the one it has.
    static CloudTask<HttpAnswer> SendAsUser(std::shared_ptr<CloudUser> user, std::string method, std::string path,
                                            std::string body, RenewedDelegate renewed);
};
