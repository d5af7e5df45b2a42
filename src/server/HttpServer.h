#pragma once

#include "server/HttpLimits.h"
#include "server/HttpRequest.h"
#include "server/HttpResponse.h"

// Boost 1.74's Asio uses std::exchange and the coroutine traits without
// including their headers.
#include <coroutine>
#include <utility>

#include <boost/asio/awaitable.hpp>
#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/thread_pool.hpp>

#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <unordered_set>

class HttpConnection;

// HTTP/1.1 on one event loop: every connection is a coroutine on one thread
// that reads a request, hands it to a bounded pool of worker threads, and
// writes the answer when the worker is done. A handler may block (on the
// store, on a run check) without holding up any other connection; an idle or
// slow connection costs a little memory and a descriptor. Requests on one
// connection are answered one after the other, so pipelined requests get
// their answers in order.
class HttpServer {
public:
    using Clock = std::chrono::steady_clock;

    // How an answer went out.
    struct Delivery {
        std::size_t bodyBytes = 0;
        // From the request's first byte until its answer was written.
        Clock::duration duration{};
        bool written = false;
    };

    struct Hooks {
        // Runs on a worker: the answer to a request read whole.
        std::function<HttpResponse(HttpRequest&)> answer;
        // Runs on the event loop, so it must be quick: the answer to a request
        // refused by the limits with `status` (400, 413, 414, 431). `request`
        // holds what was read of it: for a 413 the whole header, else maybe nothing.
        std::function<HttpResponse(const HttpRequest&, int status)> refuse;
        // Runs on a worker after each answer, refusals included.
        std::function<void(const HttpRequest&, const HttpResponse&, const Delivery&)> answered;
    };

    struct Stats {
        std::size_t openConnections = 0;
        // Connections closed at once because a cap was reached.
        std::size_t refusedConnections = 0;
    };

    // Binds `host`:`port` (0 = any free port) and starts serving. Throws
    // std::runtime_error naming the address when it cannot be bound, for
    // example when another server has it already. A `listenSocket` of 0 or
    // more is a socket already listening: it is served instead (on a copy;
    // the caller closes its own).
    HttpServer(const std::string& host, int port, const HttpLimits& limits, std::size_t maxBodyBytes, Hooks hooks,
               int listenSocket = -1);
    ~HttpServer();
    HttpServer(const HttpServer&) = delete;
    HttpServer& operator=(const HttpServer&) = delete;

    int Port() const { return m_port; }
    Stats GetStats() const;

    // Stops accepting and closes the connections that wait for a request;
    // requests already under way are answered (with Connection: close).
    // True when they all finished within the drain timeout.
    bool Drain();
    // Closes every connection and waits for the loop and the workers. Safe to call twice.
    void Stop();

private:
    friend class HttpConnection;

    // Binds and listens on host:port.
    void Listen(const std::string& host, int port);
    // Takes over a socket that listens already.
    void Adopt(int listenSocket);
    boost::asio::awaitable<void> Accept();
    void Admit(boost::asio::ip::tcp::socket socket);
    // Loop thread: a connection has ended.
    void Forget(HttpConnection* connection, const std::string& client);
    // Runs `work` on the loop thread and waits for it.
    void OnLoop(const std::function<void()>& work);

    const HttpLimits m_limits;
    const std::size_t m_maxBodyBytes;
    const Hooks m_hooks;
    int m_port = 0;

    // Touched on the loop thread only.
    std::unordered_set<HttpConnection*> m_connections;
    std::unordered_map<std::string, std::size_t> m_perClient;
    bool m_draining = false;

    std::atomic<std::size_t> m_open = 0;
    std::atomic<std::size_t> m_refused = 0;
    std::mutex m_drainMutex;
    std::condition_variable m_drained;
    bool m_stopped = false;

    boost::asio::thread_pool m_workers;
    // Destroyed first: its pending coroutines still call Forget as they go.
    boost::asio::io_context m_io;
    boost::asio::executor_work_guard<boost::asio::io_context::executor_type> m_keepRunning;
    boost::asio::ip::tcp::acceptor m_acceptor;
    std::thread m_loop;
};
