#pragma once

#include "online/CloudBaseJob.h"
#include "online/CloudDependencies.h"

// Checks that the hosted-service client can be used.
class CloudJobInit : public CloudBaseJob {
public:
    void Update() override;
    const char* Name() const override { return "CloudJobInit"; }

protected:
    void StartImpl() override;

private:
    PendingRequest<eDependencyStatus> m_task;
};
