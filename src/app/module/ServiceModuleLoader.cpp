#include "app/module/ServiceModuleLoader.h"

#include <dlfcn.h>

#include <condition_variable>
#include <mutex>
#include <system_error>
#include <thread>

namespace {

struct LoadState {
    std::mutex lock;
    std::condition_variable done;
    bool started = false;
    bool finished = false;
    IServiceModule* module = nullptr;
    std::string error;
    std::thread worker;

    // A process that ends while the module is still opening waits for it.
    ~LoadState() {
        if (worker.joinable()) {
            worker.join();
        }
    }
};

LoadState& State() {
    static LoadState state;
    return state;
}

std::filesystem::path ModulePath() {
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    if (!error) {
        const std::filesystem::path beside = program.parent_path() / ServiceModuleLoader::kFileName;
        if (std::filesystem::exists(beside, error)) {
            return beside;
        }
    }
    return TAPCRAWL_SERVICE_MODULE;
}

// The module keeps every symbol but its entry point to itself (RTLD_LOCAL and
// its export list), so its copies of the game's layers never mix with ours.
// It stays open to the end of the process.
void Open(LoadState& state) {
    IServiceModule* module = nullptr;
    std::string error;
    const std::filesystem::path path = ModulePath();
    if (void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL)) {
        using Entry = IServiceModule* (*)();
        if (const auto entry = reinterpret_cast<Entry>(dlsym(handle, "tapcrawl_service_module"))) {
            module = entry();
        } else {
            error = path.string() + " has no entry point";
        }
    } else {
        const char* reason = dlerror();
        error = "cannot open " + path.string() + ": " + (reason ? reason : "unknown error");
    }
    std::lock_guard guard(state.lock);
    state.module = module;
    state.error = std::move(error);
    state.finished = true;
    state.done.notify_all();
}

}  // namespace

void ServiceModuleLoader::LoadInBackground() {
    LoadState& state = State();
    std::lock_guard guard(state.lock);
    if (state.started) {
        return;
    }
    state.started = true;
    state.worker = std::thread([&state] { Open(state); });
}

IServiceModule* ServiceModuleLoader::Wait(std::string& error) {
    LoadInBackground();
    LoadState& state = State();
    std::unique_lock guard(state.lock);
    state.done.wait(guard, [&state] { return state.finished; });
    error = state.error;
    return state.module;
}
