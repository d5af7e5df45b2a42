#include "online/CloudHttp.h"

#include "engine/JsonText.h"
#include "online/CloudEndpoint.h"

#include <cctype>
#include <nlohmann/json.hpp>

namespace {

std::string ServerMessage(const HttpAnswer& answer) {
    const auto json = JsonText::Parse(answer.body);
    if (json.is_object() && json.contains("error") && json["error"].is_string()) {
        return json["error"].get<std::string>();
    }
    return answer.body.substr(0, 200);
}

}  // namespace

bool HttpExchange::await_suspend(std::coroutine_handle<> task) {
    // The handle must be stored before Send, since the callback may run before Send returns.
    m_task = task;
    IHttpBackend::Default().Send(m_request, [this](HttpResult result) {
        m_result = std::move(result);
        // The result is stored before the flag is swapped, and only the side that finds it already
        // true continues the task. If the callback is second it resumes; if it is first,
        // await_suspend returns false and the task goes on. Nothing may touch this object after
        // the last swap, as the resumed task may have destroyed it.
        if (m_oneSideDone.exchange(true)) {
            m_task.resume();
        }
    });
    // An answer that came before Send returned: go on without suspending.
    return !m_oneSideDone.exchange(true);
}

HttpAnswer HttpExchange::await_resume() {
    if (!m_result.answered) {
        throw CloudError(m_request.method + " " + m_request.path + ": " + m_result.error);
    }
    return HttpAnswer{m_result.status, std::move(m_result.body)};
}

HttpExchange CloudHttp::Send(const std::string& method, const std::string& path, const std::string& body,
                             const std::string& bearer) {
    std::string base = CloudEndpoint::BaseUrl();
    if (base.empty()) {
        throw CloudError("no hosted service is configured");
    }
    const CloudEndpoint::Timeouts timeouts = CloudEndpoint::GetTimeouts();
    return HttpExchange(HttpCall{method, std::move(base), path, body, bearer, timeouts.connectMs, timeouts.readMs,
                                    timeouts.writeMs});
}

CloudTask<HttpAnswer> CloudHttp::Expect2xx(std::string method, std::string path, std::string body,
                                           std::string bearer) {
    // The parameters are taken by value so that they live in the coroutine frame and are still
    // valid for the error text after the suspension.
    HttpAnswer answer = co_await Send(method, path, body, bearer);
    if (answer.status < 200 || answer.status >= 300) {
        throw CloudError(method + " " + path + ": " + std::to_string(answer.status) + " " + ServerMessage(answer),
                         answer.status);
    }
    co_return answer;
}

std::string CloudHttp::EscapeSegment(const std::string& segment) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    // Unsigned bytes keep the table index within 0 to 15 and isalnum defined: '/' is 0x2F, giving
    // "%2F".
    for (const unsigned char c : segment) {
        if (std::isalnum(c) || c == '-' || c == '_' || c == '~' || c == '.') {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    // "." and ".." would walk the path; escape them whole.
    if (out == "." || out == "..") {
        out = out == "." ? "%2E" : "%2E%2E";
    }
    return out;
}
