#pragma once

#include "server/ApiContext.h"
#include "server/HttpResponse.h"

#include <chrono>

// GET /healthz for a load balancer: 200 while the store answers within a
// second, 503 otherwise, so an instance whose database hangs or is gone is
// taken out of service instead of holding its clients.
class HealthRoute {
public:
    static constexpr std::chrono::milliseconds kStoreTimeout{1000};

    static void Reply(HttpResponse& res, ApiContext& context);
};
