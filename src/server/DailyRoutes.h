#pragma once

#include "server/ApiContext.h"

#include "server/HttpRouter.h"

// The daily challenge: today's seed and hero, and each day's ranking.
class DailyRoutes {
public:
    static constexpr std::size_t kDefaultRankingLimit = 50;
    static constexpr std::size_t kMaxRankingLimit = 100;

    static void Register(HttpRouter& router, ApiContext& context);
};
