#pragma once

#include "online/ICloudJob.h"
#include "online/eCloudJobStatus.h"

#include <memory>

// The base of every job: its status and handler slots.
class CloudBaseJob : public ICloudJob, public std::enable_shared_from_this<CloudBaseJob> {
public:
    CloudJobHandler& OnStarted() override { return m_onStarted; }
    CloudJobHandler& OnFinished() override { return m_onFinished; }
    // Status := Working, then StartImpl; true when the job is still working.
    bool Start() override;
    bool IsSucceeded() const override { return m_status == eCloudJobStatus::Succeeded; }
    bool IsFailed() const override { return m_status == eCloudJobStatus::Failed; }
    bool IsFinished() const override { return IsSucceeded() || IsFailed(); }
    eCloudJobStatus Status() const { return m_status; }

protected:
    virtual void StartImpl() = 0;
    void SetSucceeded() { m_status = eCloudJobStatus::Succeeded; }
    void SetFailed() { m_status = eCloudJobStatus::Failed; }

private:
    CloudJobHandler m_onStarted;
    CloudJobHandler m_onFinished;
    eCloudJobStatus m_status = eCloudJobStatus::None;
};
