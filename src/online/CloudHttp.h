#pragma once

#include "online/CloudTask.h"
#include "online/IHttpBackend.h"

#include <atomic>
#include <coroutine>
#include <stdexcept>
#include <string>

// A failed exchange with the hosted service: no connection, a timeout, or an
// answer that is not the one asked for. Its text is what the job logs.
class CloudError : public std::runtime_error {
public:
    explicit CloudError(const std::string& what, int status = 0) : std::runtime_error(what), m_status(status) {}
    // The HTTP status of the answer; 0 when there was none.
    int Status() const { return m_status; }

private:
    int m_status;
};

struct HttpAnswer {
    int status = 0;
    std::string body;
};

// One exchange awaited by a CloudTask: it hands the request to the backend
// and resumes the task with the answer, or throws CloudError when there is none.
class HttpExchange {
public:
    explicit HttpExchange(HttpCall request) : m_request(std::move(request)) {}

    bool await_ready() const noexcept { return false; }
    bool await_suspend(std::coroutine_handle<> task);
    HttpAnswer await_resume();

private:
    HttpCall m_request;
    HttpResult m_result;
    std::coroutine_handle<> m_task;
    // Whichever of Send's return and the answer comes second continues the task.
    std::atomic<bool> m_oneSideDone{false};
};

// HTTP exchanges with the endpoint's server, awaited inside a CloudTask.
class CloudHttp {
public:
    // Any answer at all, whatever its status; throws CloudError when there is none.
    static HttpExchange Send(const std::string& method, const std::string& path, const std::string& body = "",
                             const std::string& bearer = "");
    // As Send, but an answer outside 2xx throws CloudError with the status and the server's message.
    static CloudTask<HttpAnswer> Expect2xx(std::string method, std::string path, std::string body = "",
                                           std::string bearer = "");
    // A path segment made safe to put in a URL path.
    static std::string EscapeSegment(const std::string& segment);
};
