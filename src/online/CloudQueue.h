#pragma once

#include "engine/Component.h"
#include "online/ICloudJob.h"

#include <deque>
#include <memory>
#include <typeinfo>

// The cloud jobs, first in, first out, one running at a time. The queue is
// stepped once per frame while it has work: at most one job finishes and one
// starts in a step, and a job is first polled in the frame after its start.
class CloudQueue : public Component {
public:
    // Idle until a job is pushed.
    CloudQueue() { SetFrameIdle(true); }

    void Push(std::shared_ptr<ICloudJob> job);
    int JobCount() const { return (m_current ? 1 : 0) + static_cast<int>(m_queue.size()); }
    bool IsEmpty() const { return JobCount() == 0; }
    // The running job or a waiting one is exactly of class T (base classes do not match).
    template <typename T>
    bool HasType() const {
        return HasType(typeid(T));
    }
    bool HasType(const std::type_info& type) const;
    // The per-frame step.
    void ProcessQueue();

protected:
    void OnUpdate() override;

private:
    std::shared_ptr<ICloudJob> m_current;
    std::deque<std::shared_ptr<ICloudJob>> m_queue;
};
