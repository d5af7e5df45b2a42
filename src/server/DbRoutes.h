#pragma once

#include "server/ApiContext.h"

#include "server/HttpRouter.h"

// The database tree: reads by path, the ordered scores query and whole-node
// writes under the access rules. Reading "version" and "scores" is public; a
// player reads and writes only their own "users/<uid>" and writes only their
// own "scores/<uid>", and only with a score a verified run of theirs reached;
// "version" is written only by the admin command.
class DbRoutes {
public:
    static constexpr std::size_t kMaxLimit = 1000;

    static void Register(HttpRouter& router, ApiContext& context);
};
