#pragma once

#include "engine/Delegate.h"

class ICloudJob;

// Called with the job that started or finished, in the order the functions were added.
using CloudJobHandler = MulticastDelegate<ICloudJob&>;

// One request to the hosted services, run by the CloudQueue.
class ICloudJob {
public:
    virtual ~ICloudJob() = default;
    virtual CloudJobHandler& OnStarted() = 0;
    virtual CloudJobHandler& OnFinished() = 0;
    // Issues the request; false when the job already failed or finished inside.
    virtual bool Start() = 0;
    // One poll of the pending request.
    virtual void Update() = 0;
    virtual bool IsSucceeded() const = 0;
    virtual bool IsFailed() const = 0;
    virtual bool IsFinished() const = 0;
    // The job's class name, as the queue's log line prints it.
    virtual const char* Name() const = 0;
};
