#include "online/Analytics.h"

#include "online/CloudEndpoint.h"
#include "online/CloudHttp.h"

Analytics* Analytics::s_instance = nullptr;

void Analytics::OnCreate() { s_instance = this; }

void Analytics::OnDestroy() {
    if (s_instance == this) {
        s_instance = nullptr;
    }
}

void Analytics::LogEvent(const std::string& name) {
    if (IsCollecting()) {
        Add({{"name", name}});
    }
}

void Analytics::LogEvent(const std::string& name, const std::string& parameter, int value) {
    if (IsCollecting()) {
        Add({{"name", name}, {"param", {{parameter, value}}}});
    }
}

void Analytics::LogEvent(const std::string& name, const std::string& parameter, const std::string& value) {
    if (IsCollecting()) {
        Add({{"name", name}, {"param", {{parameter, value}}}});
    }
}

bool Analytics::IsCollecting() { return s_instance && CloudEndpoint::IsConfigured(); }

void Analytics::Add(nlohmann::json event) {
    s_instance->m_pending.push_back(std::move(event));
    s_instance->SetFrameIdle(false);
}

void Analytics::OnUpdate() {
    if (m_sending && m_sending->IsPending()) {
        return;
    }
    // A batch that did not arrive is not sent again; analytics never hold up the game.
    m_sending.reset();
    if (m_pending.empty()) {
        // Nothing on the way and nothing to send: the frames pass by until the next event.
        SetFrameIdle(true);
        return;
    }
    const std::string body = nlohmann::json{{"events", std::move(m_pending)}}.dump();
    m_pending = nlohmann::json::array();
    m_sending = PendingRequest<bool>::Run([body]() -> CloudTask<bool> {
        co_await CloudHttp::Expect2xx("POST", "/v1/analytics", body);
        co_return true;
    });
}
