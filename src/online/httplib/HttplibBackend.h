#pragma once

#include "online/IHttpBackend.h"

// The desktop's HTTP: one blocking cpp-httplib client per exchange, so it
// runs on the worker thread of the request that sends; `done` is called
// before Send returns.
class HttplibBackend : public IHttpBackend {
public:
    void Send(const HttpCall& request, DoneDelegate done) override;
};
