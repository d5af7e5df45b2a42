#pragma once

#include "server/ApiContext.h"

#include "server/HttpRouter.h"

// A player's achievements and analytics events.
class PlayerRoutes {
public:
    static constexpr std::size_t kMaxEventsPerBatch = 100;
    static constexpr std::size_t kMaxEventNameBytes = 40;
    static constexpr std::size_t kMaxParamTextBytes = 100;

    static void Register(HttpRouter& router, ApiContext& context);
};
