#pragma once

#include "app/module/IServiceModule.h"

#include <filesystem>
#include <string>

// Opens the service module once per process, on a worker thread of its own,
// and hands it to whoever waits for it.
class ServiceModuleLoader {
public:
    // The module's file name; it is looked for beside the running program,
    // else where the build put it.
    static constexpr const char* kFileName = "tapcrawl-service.so";

    // Starts opening the module unless that has started; returns at once.
    static void LoadInBackground();
    // The module once it is open (starting the load if nothing has); nullptr
    // when it cannot be opened, with the reason in `error`.
    static IServiceModule* Wait(std::string& error);
};
