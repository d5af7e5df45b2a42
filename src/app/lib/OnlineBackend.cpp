/*
 * Turns the stored setting or the command line into one service address, then starts the code
 * behind it. Start settles the mode and configures CloudEndpoint, and LoadService later opens the
 * service module. In embedded mode it also runs StartEmbedded on m_starter, which hands the
 * listening socket to the module. That thread writes m_service and uses m_listener, so both must
 * outlive it.
 */
#include "app/lib/OnlineBackend.h"

#include "engine/KeyValueStore.h"
#include "online/CloudEndpoint.h"
#ifndef __EMSCRIPTEN__
#include "app/module/LoopbackListener.h"
#include "app/module/ServiceModuleLoader.h"
#endif

#include <iostream>
#include <stdexcept>

OnlineBackend::OnlineBackend() = default;

// The join must come before the reset, because StartEmbedded may still be assigning m_service on
// the other thread.
OnlineBackend::~OnlineBackend() {
    CloudEndpoint::Clear();
#ifndef __EMSCRIPTEN__
    if (m_starter.joinable()) {
        m_starter.join();
    }
    m_service.reset();
#endif
}

std::optional<std::string> OnlineBackend::Start(const AppOptions& options, const std::filesystem::path& dataDir,
                                                KeyValueStore& prefs, bool deferLoad) {
    eOnlineMode mode = options.online;
    std::string url = options.serverUrl;
    if (mode == eOnlineMode::Setting) {
        const std::string stored = prefs.GetString(kModeKey, "embedded");
        if (stored == "offline") {
            mode = eOnlineMode::Offline;
        } else if (stored == "server") {
            mode = eOnlineMode::Server;
            url = prefs.GetString(kServerKey, "");
            // Returning here leaves m_online false, so a later LoadService does nothing.
            if (!AppOptions::IsServerUrl(url)) {
                return "the stored server address \"" + url + "\" is not an http:// or https:// URL; playing offline";
            }
        } else {
            mode = eOnlineMode::Embedded;
        }
    }
    if (mode == eOnlineMode::Offline) {
        return std::nullopt;
    }
    if (mode == eOnlineMode::Embedded) {
#ifdef __EMSCRIPTEN__
        return std::string("a browser page has no embedded service; playing offline");
#else
        try {
            m_listener = std::make_unique<LoopbackListener>();
        } catch (const std::exception& error) {
            return std::string("the embedded service did not start: ") + error.what() + "; playing offline";
        }
        // Kept as members because StartEmbedded reads them on its own thread, possibly long after
        // Start has returned.
        m_dataDir = dataDir;
        m_contentDir = options.contentDir;
        url = "http://127.0.0.1:" + std::to_string(m_listener->Port());
#endif
    }
    CloudEndpoint::Configure(url, dataDir, mode == eOnlineMode::Embedded ? kEmbeddedServiceName : "");
    m_online = true;
    if (!deferLoad) {
        LoadService();
    }
    return std::nullopt;
}

void OnlineBackend::LoadService() {
#ifndef __EMSCRIPTEN__
    if (!m_online || m_loadRequested) {
        return;
    }
    // Set before the thread starts: assigning to m_starter a second time while it is joinable
    // would terminate the process.
    m_loadRequested = true;
    ServiceModuleLoader::LoadInBackground();
    // A listener exists only in embedded mode; with a remote server the module is opened just for
    // its HTTP.
    if (m_listener) {
        m_starter = std::thread([this] { StartEmbedded(); });
    }
#endif
}

#ifndef __EMSCRIPTEN__
void OnlineBackend::StartEmbedded() {
    std::string error;
    if (IServiceModule* module = ServiceModuleLoader::Wait(error)) {
        try {
            m_service = module->StartEmbedded({m_dataDir, m_contentDir, m_listener->Socket()});
        } catch (const std::exception& failure) {
            error = failure.what();
        }
    }
    // The service serves its own copy of the socket; without a service,
    // closing it refuses the connections that wait on it.
    m_listener->Close();
    // Reached without a service when the module did not open or its start threw; `error` holds the
    // reason in both cases.
    if (!m_service) {
        CloudEndpoint::Clear();
        std::cerr << "tapcrawl: the embedded service did not start: " << error << "; playing offline\n";
    }
}
#endif
