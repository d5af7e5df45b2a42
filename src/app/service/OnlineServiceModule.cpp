/*
 * Gives the loader its entry point: the instance is built on the first call and keeps its address.
 */
#include "app/service/OnlineServiceModule.h"

#include "app/service/EmbeddedService.h"

std::unique_ptr<IEmbeddedService> OnlineServiceModule::StartEmbedded(const EmbeddedServiceSettings& settings) {
    return std::make_unique<EmbeddedService>(settings);
}

extern "C" IServiceModule* tapcrawl_service_module() {
    static OnlineServiceModule module;
    return &module;
}
