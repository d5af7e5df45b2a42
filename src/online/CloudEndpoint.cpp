#include "online/CloudEndpoint.h"

#include <mutex>

namespace {

// Read by worker threads as they build their requests.
struct Settings {
    std::mutex lock;
    std::string baseUrl;
    std::string serviceName;
    std::filesystem::path dataDir;
    CloudEndpoint::Timeouts timeouts;
    std::uint64_t generation = 0;
};

Settings& Get() {
    static Settings settings;
    return settings;
}

}  // namespace

void CloudEndpoint::Configure(std::string baseUrl, std::filesystem::path dataDir, std::string serviceName) {
    Settings& s = Get();
    std::lock_guard guard(s.lock);
    while (!baseUrl.empty() && baseUrl.back() == '/') {
        baseUrl.pop_back();
    }
    s.serviceName = serviceName.empty() ? baseUrl : std::move(serviceName);
    s.baseUrl = std::move(baseUrl);
    s.dataDir = std::move(dataDir);
    ++s.generation;
}

void CloudEndpoint::Clear() {
    Settings& s = Get();
    std::lock_guard guard(s.lock);
    s.baseUrl.clear();
    s.serviceName.clear();
    s.dataDir.clear();
    ++s.generation;
}

bool CloudEndpoint::IsConfigured() { return !BaseUrl().empty(); }

std::string CloudEndpoint::BaseUrl() {
    Settings& s = Get();
    std::lock_guard guard(s.lock);
    return s.baseUrl;
}

std::string CloudEndpoint::ServiceName() {
    Settings& s = Get();
    std::lock_guard guard(s.lock);
    return s.serviceName;
}

std::filesystem::path CloudEndpoint::DataDir() {
    Settings& s = Get();
    std::lock_guard guard(s.lock);
    return s.dataDir;
}

CloudEndpoint::Timeouts CloudEndpoint::GetTimeouts() {
    Settings& s = Get();
    std::lock_guard guard(s.lock);
    return s.timeouts;
}

void CloudEndpoint::SetTimeouts(Timeouts timeouts) {
    Settings& s = Get();
    std::lock_guard guard(s.lock);
    s.timeouts = timeouts;
}

std::uint64_t CloudEndpoint::Generation() {
    Settings& s = Get();
    std::lock_guard guard(s.lock);
    return s.generation;
}
