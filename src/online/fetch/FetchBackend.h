#pragma once

#include "online/IHttpBackend.h"

// The browser's HTTP: an asynchronous emscripten fetch per exchange. The
// page's event loop calls back between frames, and `done` runs there, on the
// page's only thread.
class FetchBackend : public IHttpBackend {
public:
    void Send(const HttpCall& request, DoneDelegate done) override;
};
