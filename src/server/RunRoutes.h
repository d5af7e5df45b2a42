#pragma once

#include "server/ApiContext.h"

#include "server/HttpRouter.h"

// Run tickets (for any hero, or the daily challenge), posted runs and the
// public runs anyone may watch.
class RunRoutes {
public:
    static constexpr int kMaxHero = 1000;

    static void Register(HttpRouter& router, ApiContext& context);
};
