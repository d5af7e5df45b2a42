#pragma once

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

// Blocking HTTP exchanges with the endpoint's server; worker threads only.
class CloudHttp {
public:
    // Any answer at all, whatever its status; throws CloudError when there is none.
    static HttpAnswer Send(const std::string& method, const std::string& path, const std::string& body = "",
                           const std::string& bearer = "");
    // As Send, but an answer outside 2xx throws CloudError with the status and the server's message.
    static HttpAnswer Expect2xx(const std::string& method, const std::string& path, const std::string& body = "",
                                const std::string& bearer = "");
    // A path segment made safe to put in a URL path.
    static std::string EscapeSegment(const std::string& segment);
};
