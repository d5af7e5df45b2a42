#pragma once

// A TCP socket on 127.0.0.1 at a free port, listening from construction on.
// The embedded service's address is known before its code is loaded: the
// cloud client may connect at once, and the kernel holds its connections
// until the service, once started, serves the socket.
class LoopbackListener {
public:
    // Throws std::runtime_error when no socket can be bound.
    LoopbackListener();
    ~LoopbackListener();
    LoopbackListener(const LoopbackListener&) = delete;
    LoopbackListener& operator=(const LoopbackListener&) = delete;

    int Port() const { return m_port; }
    int Socket() const { return m_socket; }
    // Stops listening (connections waiting on it are refused); safe to call twice.
    void Close();

private:
    int m_socket = -1;
    int m_port = 0;
};
