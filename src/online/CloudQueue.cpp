/*
 * Runs jobs one at a time in the order they were pushed, driven by the frame update. A running job
 * gets one Update per frame; when it finishes, its handler runs and the next job starts in that
 * same frame. With nothing left the queue goes idle, and Push wakes it.
 */
#include "online/CloudQueue.h"

#include "engine/Log.h"

#include <exception>
#include <string>

namespace {

// A failing handler must not stop the queue.
void InvokeGuarded(CloudJobHandler& handler, ICloudJob& job, const char* slot) {
    try {
        handler.Invoke(job);
    } catch (const std::exception& error) {
        Log::Write(std::string(slot) + " handler of " + job.Name() + " failed: " + error.what());
    }
}

}  // namespace

void CloudQueue::Push(std::shared_ptr<ICloudJob> job) {
    // The job must not be null, as the queue dereferences its entries unchecked.
    m_queue.push_back(std::move(job));
    SetFrameIdle(false);
}

bool CloudQueue::HasType(const std::type_info& type) const {
    // Dereferencing gives typeid the dynamic type, and the match is exact: a class derived from
    // the asked type does not count.
    if (const ICloudJob* current = m_current.get(); current && typeid(*current) == type) {
        return true;
    }
    for (const auto& job : m_queue) {
        if (const ICloudJob& queued = *job; typeid(queued) == type) {
            return true;
        }
    }
    return false;
}

void CloudQueue::OnUpdate() { ProcessQueue(); }

void CloudQueue::ProcessQueue() {
    if (m_current) {
        m_current->Update();
        if (!m_current->IsFinished()) {
            return;
        }
        const std::shared_ptr<ICloudJob> finished = m_current;
        // m_current is still set here, so HasType counts the finished job when its handler asks. A
        // job the handler pushes can start in the loop below.
        InvokeGuarded(finished->OnFinished(), *finished, "OnFinished");
        Log::Write(std::string("JobFinished : ") + finished->Name());
        m_current.reset();
    }
    while (!m_current && !m_queue.empty()) {
        std::shared_ptr<ICloudJob> next = std::move(m_queue.front());
        m_queue.pop_front();
        m_current = next;
        if (!next->Start()) {
            // Failed or finished inside its start: dropped without handlers.
            m_current.reset();
            // Goes on to the next job in the same frame: if A fails its start, B is started right
            // away.
            continue;
        }
        InvokeGuarded(next->OnStarted(), *next, "OnStarted");
        return;
    }
    if (!m_current && m_queue.empty()) {
        // The frames pass by the empty queue until the next push.
        SetFrameIdle(true);
    }
}
