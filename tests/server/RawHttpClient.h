#pragma once

#include <chrono>
#include <map>
#include <optional>
#include <string>
#include <string_view>

// A plain TCP connection to a server on loopback that sends bytes exactly as
// given and reads answers one by one: for what an HTTP client library would
// not send (pipelined requests, floods, half-sent requests, silence).
class RawHttpClient {
public:
    using Duration = std::chrono::milliseconds;

    struct Answer {
        int status = 0;
        // Names in lower case.
        std::map<std::string, std::string> headers;
        std::string body;

        // The value of the header `lowerCaseName`; "" when there is none.
        std::string Header(const std::string& lowerCaseName) const {
            const auto it = headers.find(lowerCaseName);
            return it == headers.end() ? "" : it->second;
        }
    };

    // Connects from `source`, any address of 127.0.0.0/8, so that tests can
    // play several client addresses. Throws std::runtime_error when it cannot.
    explicit RawHttpClient(int port, const std::string& source = "127.0.0.1");
    ~RawHttpClient();
    RawHttpClient(const RawHttpClient&) = delete;
    RawHttpClient& operator=(const RawHttpClient&) = delete;

    // False once the server closed or reset the connection.
    bool Send(std::string_view bytes);
    // The next answer (its body by Content-Length; none for HEAD answers
    // when `head`); none when the connection ended or `timeout` passed first.
    std::optional<Answer> Read(Duration timeout = std::chrono::seconds(10), bool head = false);
    // Whether the server ends the connection within `timeout` (whatever it sent before is dropped).
    bool ClosedWithin(Duration timeout);
    // Bytes the server sent that no Read took yet.
    const std::string& Pending() const { return m_pending; }

private:
    // Reads what arrives within `timeout`; false on the connection's end or the timeout.
    bool Receive(Duration timeout);

    int m_fd = -1;
    std::string m_pending;
};
