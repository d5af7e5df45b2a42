#pragma once

#include "online/CloudHttp.h"

#include <memory>
#include <string>

class CloudAuth;

// Reads open to anyone that answer a signed-in player more (their own
// attempt, their own rank): sent as the current user when there is one.
class CloudRead {
public:
    CloudRead() = delete;
    static CloudTask<HttpAnswer> Get(std::shared_ptr<CloudAuth> auth, std::string path);
};
