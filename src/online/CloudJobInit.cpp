/*
 * Starts the dependency check and polls it from Update until it ends. A request that completes is
 * not yet a success: the job succeeds only on the status Available, so a missing endpoint fails it
 * as a faulted request does.
 */
#include "online/CloudJobInit.h"

#include "core/TextFormat.h"
#include "engine/Log.h"

void CloudJobInit::StartImpl() { m_task = CloudDependencies::CheckAndFixDependenciesAsync(); }

void CloudJobInit::Update() {
    Log::Write("CloudJobInit Update");
    if (m_task.IsFaulted() || m_task.IsCanceled()) {
        Log::Write("CloudJobInit Failed - " + m_task.Error());
        SetFailed();
    } else if (m_task.IsCompletedSuccessfully()) {
        // While the request is pending neither branch is taken, and the job stays unfinished for
        // the next Update.
        if (m_task.Result() == eDependencyStatus::Available) {
            Log::Write("Cloud.DependencyStatus.Available");
            SetSucceeded();
        } else {
            Log::Write(TextFormat::Format("Could not resolve all Cloud dependencies: {0}",
                                          {CloudDependencies::Name(m_task.Result())}));
            SetFailed();
        }
    }
}
