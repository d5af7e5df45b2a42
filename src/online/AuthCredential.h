#pragma once

#include <string>

// What the authentication service takes for a sign-in with a platform
// account: the account's id token (no access token).
struct AuthCredential {
    std::string idToken;
};
