#pragma once

#include "online/IHttpBackend.h"

// The game's HTTP: the service module's, which holds the socket client and
// its TLS libraries. A request sent before the module is open waits for it
// on the sender's worker thread; one sent when it cannot be opened fails
// with the reason.
class ModuleHttpBackend : public IHttpBackend {
public:
    void Send(const HttpCall& request, DoneDelegate done) override;
};
