#pragma once

#include "engine/Component.h"
#include "online/PendingRequest.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <string>

// Named events for the hosted analytics service, each with at most one named
// parameter. Events are collected and sent in batches from the main loop, one
// request at a time; without a hosted service they are dropped.
class Analytics : public Component {
public:
    // Idle until there is an event to send.
    Analytics() { SetFrameIdle(true); }

    static void LogEvent(const std::string& name);
    static void LogEvent(const std::string& name, const std::string& parameter, int value);
    static void LogEvent(const std::string& name, const std::string& parameter, const std::string& value);

    // Events waiting to be sent.
    const nlohmann::json& Pending() const { return m_pending; }

protected:
    void OnCreate() override;
    void OnUpdate() override;
    void OnDestroy() override;

private:
    // Events are kept only with a hosted service to send them to; without one none is even built.
    static bool IsCollecting();
    static void Add(nlohmann::json event);

    nlohmann::json m_pending = nlohmann::json::array();
    std::optional<PendingRequest<bool>> m_sending;
    static Analytics* s_instance;
};
