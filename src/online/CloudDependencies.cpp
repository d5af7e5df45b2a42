/*
 * Turns the endpoint setting and one health request into a dependency status: no endpoint gives a
 * request that is already completed, otherwise a coroutine asks the server.
 */
#include "online/CloudDependencies.h"

#include "online/CloudEndpoint.h"
#include "online/CloudHttp.h"

PendingRequest<eDependencyStatus> CloudDependencies::CheckAndFixDependenciesAsync() {
    if (!CloudEndpoint::IsConfigured()) {
        PendingRequest<eDependencyStatus>::Source source;
        source.SetResult(eDependencyStatus::UnavailableMissing);
        return source.Request();
    }
    // The lambda captures nothing, so the coroutine depends on no closure that could die while it
    // is suspended. A 503 gives UnavailableOther, but no answer at all throws CloudError out of
    // the co_await.
    return PendingRequest<eDependencyStatus>::Run([]() -> CloudTask<eDependencyStatus> {
        const HttpAnswer answer = co_await CloudHttp::Send("GET", "/healthz");
        co_return answer.status == 200 ? eDependencyStatus::Available : eDependencyStatus::UnavailableOther;
    });
}

std::string CloudDependencies::Name(eDependencyStatus status) {
    switch (status) {
        case eDependencyStatus::Available: return "Available";
        case eDependencyStatus::UnavailableMissing: return "UnavailableMissing";
        case eDependencyStatus::UnavailableOther: return "UnavailableOther";
    }
    return "Unknown";
}
