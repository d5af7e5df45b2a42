#pragma once

#include <functional>
#include <string>

// One HTTP exchange with the hosted service, as the client asks for it.
struct HttpCall {
    std::string method;
    std::string baseUrl;  // scheme, host and port, no trailing slash
    std::string path;     // with its query
    std::string body;     // sent as JSON when not empty or when the method carries one
    std::string bearer;   // the Authorization token; empty: none
    int connectMs = 0;
    int readMs = 0;
    int writeMs = 0;
};

// Its outcome: an answer with a status, or the reason there was none.
struct HttpResult {
    bool answered = false;
    int status = 0;
    std::string body;
    std::string error;
};

// Carries HTTP exchanges for the cloud client: sockets on the desktop, the
// browser's fetch in a page. Each build links exactly one, its Default().
class IHttpBackend {
public:
    using DoneDelegate = std::function<void(HttpResult)>;

    virtual ~IHttpBackend() = default;
    // Starts one exchange; `done` is called exactly once with its outcome,
    // either before Send returns or later from the backend's own event.
    virtual void Send(const HttpCall& request, DoneDelegate done) = 0;

    static IHttpBackend& Default();
};
