#pragma once

#include "online/IHttpBackend.h"

#include <filesystem>
#include <memory>

// What the embedded service starts with on the player's device.
struct EmbeddedServiceSettings {
    // Its database and signing secret live in the player's data folder.
    std::filesystem::path dataDir;
    // The content its run check replays with; empty: the shipped assets.
    std::filesystem::path contentDir;
    // The loopback socket that listens already, at the address the cloud
    // client was given; the service serves a copy of it.
    int listenSocket = -1;
};

// A running embedded service; destroying it stops the service.
class IEmbeddedService {
public:
    virtual ~IEmbeddedService() = default;
};

// The game's code that needs the large libraries (HTTP over sockets with TLS;
// the embedded service with its stores, crypto and Unicode tables). It lives
// in a shared module of its own, so that the dynamic loader maps none of them
// before the first frame; the game opens it on a worker thread afterwards.
class IServiceModule {
public:
    virtual ~IServiceModule() = default;
    // The HTTP the cloud client's requests travel on.
    virtual IHttpBackend& Http() = 0;
    // Starts the embedded service; throws std::runtime_error with the reason it could not.
    virtual std::unique_ptr<IEmbeddedService> StartEmbedded(const EmbeddedServiceSettings& settings) = 0;
};

// The module's only exported symbol: its one instance.
extern "C" IServiceModule* tapcrawl_service_module();
