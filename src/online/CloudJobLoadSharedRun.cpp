/*
 * The database only gates the start: the fetch itself needs just the run id.
 */
#include "online/CloudJobLoadSharedRun.h"

#include "online/SharedRunRequest.h"

PendingRequest<std::optional<SharedRun>> CloudJobLoadSharedRun::Request(const DBReference&) {
    return SharedRunRequest::LoadAsync(m_runId);
}
