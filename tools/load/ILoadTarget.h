#pragma once

#include "RequestKind.h"

// What a load worker sends its requests to: the service over HTTP, or the
// store itself doing the same work. One instance per worker thread.
class ILoadTarget {
public:
    virtual ~ILoadTarget() = default;
    // Makes one request of `kind` as `player`; false when it failed. A sign-in fills in uid and token.
    virtual bool Send(eRequestKind kind, LoadPlayer& player) = 0;
};
