/*
 * Opens the loopback socket in the constructor and reads back the port the kernel chose, so the
 * address is known before anything serves it.
 */
#include "app/module/LoopbackListener.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <string>

LoopbackListener::LoopbackListener() {
    m_socket = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the kernel pick a free one; getsockname then overwrites `address` with it.
    address.sin_port = 0;
    socklen_t length = sizeof address;
    if (m_socket < 0 || bind(m_socket, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        listen(m_socket, SOMAXCONN) != 0 ||
        getsockname(m_socket, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        // Read before Close, which may change errno.
        const std::string reason = std::strerror(errno);
        Close();
        throw std::runtime_error("cannot listen on 127.0.0.1: " + reason);
    }
    m_port = ntohs(address.sin_port);
}

LoopbackListener::~LoopbackListener() { Close(); }

void LoopbackListener::Close() {
    if (m_socket >= 0) {
        close(m_socket);
        // Keeps the destructor from closing a descriptor number that may since have been reused.
        m_socket = -1;
    }
}
