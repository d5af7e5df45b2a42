/*
 * Answers a health probe with 200 or 503, by whether the store answers within kStoreTimeout.
 */
#include "server/HealthRoute.h"

#include "server/HttpJson.h"

void HealthRoute::Reply(HttpResponse& res, ApiContext& context) {
    if (!context.health.Answers(kStoreTimeout)) {
        return HttpJson::Error(res, 503, "the store does not answer");
    }
    HttpJson::Reply(res, 200, {{"status", "ok"}});
}
