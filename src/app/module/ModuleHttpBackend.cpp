/*
 * Forwards requests to the service module's HTTP, blocking in Wait until loading ends; after a
 * failed load `done` runs directly on the calling thread.
 */
#include "app/module/ModuleHttpBackend.h"

#include "app/module/ServiceModuleLoader.h"

IHttpBackend& IHttpBackend::Default() {
    static ModuleHttpBackend backend;
    return backend;
}

void ModuleHttpBackend::Send(const HttpCall& request, DoneDelegate done) {
    std::string error;
    IServiceModule* module = ServiceModuleLoader::Wait(error);
    if (!module) {
        done(HttpResult{false, 0, "", error});
        return;
    }
    module->Http().Send(request, std::move(done));
}
