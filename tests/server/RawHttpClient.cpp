/*
 * Speaks just enough HTTP over a blocking socket to split a byte stream into answers. Receive
 * appends what arrives to m_pending; Read waits there for a complete header and body, then removes
 * exactly that answer, so pipelined answers come out in order from successive calls. ClosedWithin
 * reads the socket directly and discards the bytes, so it belongs after the last Read that
 * matters.
 */
#include "RawHttpClient.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <stdexcept>

namespace {

sockaddr_in Loopback(const std::string& address, int port) {
    sockaddr_in at{};
    at.sin_family = AF_INET;
    at.sin_port = htons(static_cast<std::uint16_t>(port));
    if (inet_pton(AF_INET, address.c_str(), &at.sin_addr) != 1) {
        throw std::runtime_error("not an IPv4 address: " + address);
    }
    return at;
}

std::string Lower(std::string text) {
    // The lambda takes an unsigned char because tolower is undefined for negative values other
    // than EOF, which a plain char above 127 can be.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

}  // namespace

RawHttpClient::RawHttpClient(int port, const std::string& source) {
    m_fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (m_fd < 0) {
        throw std::runtime_error(std::string("socket: ") + std::strerror(errno));
    }
    // Port 0 lets the system choose a free source port.
    const sockaddr_in from = Loopback(source, 0);
    const sockaddr_in to = Loopback("127.0.0.1", port);
    const int one = 1;
    // Without this, small writes could be held back and merged, and a half-sent request would not
    // go out as the test wrote it.
    setsockopt(m_fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    if (bind(m_fd, reinterpret_cast<const sockaddr*>(&from), sizeof from) != 0 ||
        connect(m_fd, reinterpret_cast<const sockaddr*>(&to), sizeof to) != 0) {
        // Taken before close, which may overwrite errno. The close is needed because a constructor
        // that throws gets no destructor call.
        const std::string why = std::strerror(errno);
        close(m_fd);
        throw std::runtime_error("cannot connect from " + source + " to port " + std::to_string(port) + ": " + why);
    }
}

RawHttpClient::~RawHttpClient() { close(m_fd); }

bool RawHttpClient::Send(std::string_view bytes) {
    while (!bytes.empty()) {
        // send may take part of the bytes, so the loop goes on with the rest. MSG_NOSIGNAL turns a
        // write to a closed connection into an error instead of a SIGPIPE that would end the test
        // process.
        const ssize_t sent = send(m_fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
        if (sent <= 0) {
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(sent));
    }
    return true;
}

bool RawHttpClient::Receive(Duration timeout) {
    pollfd ready{m_fd, POLLIN, 0};
    if (poll(&ready, 1, static_cast<int>(timeout.count())) <= 0) {
        return false;
    }
    char buffer[16384];
    const ssize_t got = recv(m_fd, buffer, sizeof buffer, 0);
    if (got <= 0) {
        return false;
    }
    m_pending.append(buffer, static_cast<std::size_t>(got));
    return true;
}

std::optional<RawHttpClient::Answer> RawHttpClient::Read(Duration timeout, bool head) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    const auto left = [&] {
        // One deadline covers all receives of a Read. The floor of 0 matters: poll treats a
        // negative timeout as waiting forever.
        return std::max(Duration(0), std::chrono::duration_cast<Duration>(deadline - std::chrono::steady_clock::now()));
    };
    std::size_t headerEnd;
    while ((headerEnd = m_pending.find("\r\n\r\n")) == std::string::npos) {
        if (!Receive(left())) {
            return std::nullopt;
        }
    }
    Answer answer;
    const std::string header = m_pending.substr(0, headerEnd);
    const auto lineEnd = header.find("\r\n");
    const std::string statusLine = header.substr(0, lineEnd);
    // "HTTP/1.1 200" is 12 characters, with the status at positions 9 to 11.
    if (!statusLine.starts_with("HTTP/1.") || statusLine.size() < 12) {
        return std::nullopt;
    }
    answer.status = std::stoi(statusLine.substr(9, 3));
    std::size_t at = lineEnd == std::string::npos ? header.size() : lineEnd + 2;
    while (at < header.size()) {
        // The last header line has no CRLF behind it, as the blank line was cut off; find then
        // gives npos and the line runs to the end of the header.
        const auto end = std::min(header.find("\r\n", at), header.size());
        const std::string line = header.substr(at, end - at);
        const auto colon = line.find(':');
        if (colon != std::string::npos) {
            const auto valueStart = line.find_first_not_of(' ', colon + 1);
            answer.headers[Lower(line.substr(0, colon))] = valueStart == std::string::npos ? "" : line.substr(valueStart);
        }
        at = end + 2;
    }
    std::size_t length = 0;
    if (!head && answer.headers.count("content-length")) {
        length = std::stoul(answer.headers["content-length"]);
    }
    // With headerEnd 40 and length 5, this waits for 49 bytes; the body starts at 44 and anything
    // from 49 on stays for the next Read. On a timeout nothing is removed, so a later Read can
    // carry on.
    while (m_pending.size() < headerEnd + 4 + length) {
        if (!Receive(left())) {
            return std::nullopt;
        }
    }
    answer.body = m_pending.substr(headerEnd + 4, length);
    m_pending.erase(0, headerEnd + 4 + length);
    return answer;
}

bool RawHttpClient::ClosedWithin(Duration timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        // Recomputed each round, so a server that keeps sending cannot stretch the wait.
        const auto left = std::chrono::duration_cast<Duration>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            return false;
        }
        pollfd ready{m_fd, POLLIN, 0};
        if (poll(&ready, 1, static_cast<int>(left.count())) <= 0) {
            return false;
        }
        char buffer[16384];
        // 0 is an orderly close and a negative result an error such as a reset; both count as
        // ended.
        if (recv(m_fd, buffer, sizeof buffer, 0) <= 0) {
            return true;
        }
    }
}
