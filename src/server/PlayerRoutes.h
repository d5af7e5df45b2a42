#pragma once

#include "server/ApiContext.h"

#include "server/HttpRouter.h"

// A player's achievements, analytics events and verified runs.
class PlayerRoutes {
public:
    static constexpr std::size_t kMaxEventsPerBatch = 100;
    static constexpr std::size_t kMaxEventNameBytes = 40;
    static constexpr std::size_t kMaxParamTextBytes = 100;
    static constexpr int kMaxHero = 1000;

    static void Register(HttpRouter& router, ApiContext& context);
};
