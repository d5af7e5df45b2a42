#pragma once

#include "app/module/IServiceModule.h"
#include "online/httplib/HttplibBackend.h"

// The service module's one instance: HTTP over sockets and the embedded service.
class OnlineServiceModule : public IServiceModule {
public:
    IHttpBackend& Http() override { return m_http; }
    std::unique_ptr<IEmbeddedService> StartEmbedded(const EmbeddedServiceSettings& settings) override;

private:
    HttplibBackend m_http;
};
