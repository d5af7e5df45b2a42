#include "server/HttpServer.h"

#include "server/HttpConnection.h"

#include <boost/asio/co_spawn.hpp>
#include <boost/asio/detached.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/redirect_error.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/use_awaitable.hpp>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <future>
#include <stdexcept>

namespace asio = boost::asio;
using asio::ip::tcp;

namespace {

// A failed accept (descriptors used up, a peer gone before it was taken) is
// retried after this pause instead of at once, so the loop does not spin.
constexpr auto kAcceptPause = std::chrono::milliseconds(50);

std::size_t WorkerCount(const HttpLimits& limits) {
    return limits.workers > 0 ? limits.workers : std::max<std::size_t>(4, std::thread::hardware_concurrency());
}

// The connection caps, not the soft descriptor limit (often 1024), should
// bound how many clients are served, so the soft limit is raised to the hard one.
void RaiseDescriptorLimit() {
    rlimit limit{};
    if (getrlimit(RLIMIT_NOFILE, &limit) == 0 && limit.rlim_cur < limit.rlim_max) {
        limit.rlim_cur = limit.rlim_max;
        setrlimit(RLIMIT_NOFILE, &limit);
    }
}

std::string AddressOf(const tcp::endpoint& endpoint) {
    asio::ip::address address = endpoint.address();
    if (address.is_v6() && address.to_v6().is_v4_mapped()) {
        address = asio::ip::make_address_v4(asio::ip::v4_mapped, address.to_v6());
    }
    return address.to_string();
}

}  // namespace

HttpServer::HttpServer(const std::string& host, int port, const HttpLimits& limits, std::size_t maxBodyBytes,
                       Hooks hooks, int listenSocket)
    : m_limits(limits), m_maxBodyBytes(maxBodyBytes), m_hooks(std::move(hooks)), m_workers(WorkerCount(limits)),
      m_keepRunning(asio::make_work_guard(m_io)), m_acceptor(m_io) {
    RaiseDescriptorLimit();
    if (listenSocket >= 0) {
        Adopt(listenSocket);
    } else {
        Listen(host, port);
    }
    m_port = m_acceptor.local_endpoint().port();
    asio::co_spawn(m_io, Accept(), asio::detached);
    m_loop = std::thread([this] { m_io.run(); });
}

void HttpServer::Adopt(int listenSocket) {
    // A copy of its own, so the caller keeps (and closes) the one it gave.
    const int own = fcntl(listenSocket, F_DUPFD_CLOEXEC, 0);
    sockaddr_storage address{};
    socklen_t length = sizeof address;
    if (own < 0 || getsockname(own, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        const std::string reason = std::strerror(errno);
        if (own >= 0) {
            close(own);
        }
        throw std::runtime_error("cannot serve on the given socket: " + reason);
    }
    boost::system::error_code error;
    m_acceptor.assign(address.ss_family == AF_INET6 ? tcp::v6() : tcp::v4(), own, error);
    if (error) {
        close(own);
        throw std::runtime_error("cannot serve on the given socket: " + error.message());
    }
}

void HttpServer::Listen(const std::string& host, int port) {
    const std::string address = host + ":" + std::to_string(port);
    boost::system::error_code error;
    tcp::resolver resolver(m_io);
    const auto endpoints = resolver.resolve(host, std::to_string(port), tcp::resolver::numeric_service, error);
    if (error || endpoints.empty()) {
        throw std::runtime_error("cannot listen on " + address + ": " + (error ? error.message() : "no address"));
    }
    const tcp::endpoint endpoint = *endpoints.begin();
    m_acceptor.open(endpoint.protocol(), error);
    if (!error) {
        // Lets a restarted server bind while the old one's connections sit in
        // TIME_WAIT. (SO_REUSEPORT is not set: it would let a second server
        // bind the same port and take half of the connections.)
        m_acceptor.set_option(tcp::acceptor::reuse_address(true), error);
        // Processes this one starts never inherit the listening socket.
        fcntl(m_acceptor.native_handle(), F_SETFD, FD_CLOEXEC);
        m_acceptor.bind(endpoint, error);
    }
    if (error == asio::error::address_in_use) {
        throw std::runtime_error("cannot listen on " + address +
                                 ": the address is already in use (is another server running there?)");
    }
    if (!error) {
        m_acceptor.listen(asio::socket_base::max_listen_connections, error);
    }
    if (error) {
        throw std::runtime_error("cannot listen on " + address + ": " + error.message());
    }
}

HttpServer::~HttpServer() { Stop(); }

HttpServer::Stats HttpServer::GetStats() const { return {m_open.load(), m_refused.load()}; }

asio::awaitable<void> HttpServer::Accept() {
    for (;;) {
        boost::system::error_code error;
        tcp::socket socket = co_await m_acceptor.async_accept(asio::redirect_error(asio::use_awaitable, error));
        if (!m_acceptor.is_open() || error == asio::error::operation_aborted) {
            co_return;
        }
        if (error) {
            asio::steady_timer pause(m_io, kAcceptPause);
            co_await pause.async_wait(asio::redirect_error(asio::use_awaitable, error));
            continue;
        }
        Admit(std::move(socket));
    }
}

void HttpServer::Admit(tcp::socket socket) {
    boost::system::error_code error;
    const tcp::endpoint peer = socket.remote_endpoint(error);
    if (error) {
        return;
    }
    std::string client = AddressOf(peer);
    const auto known = m_perClient.find(client);
    const std::size_t fromClient = known == m_perClient.end() ? 0 : known->second;
    if (m_draining || m_open >= m_limits.maxConnections || fromClient >= m_limits.maxConnectionsPerClient) {
        ++m_refused;
        socket.close(error);
        return;
    }
    socket.set_option(tcp::no_delay(true), error);
    ++m_perClient[client];
    ++m_open;
    auto connection = std::make_shared<HttpConnection>(*this, std::move(socket), std::move(client));
    m_connections.insert(connection.get());
    asio::co_spawn(m_io, HttpConnection::Serve(std::move(connection)), asio::detached);
}

void HttpServer::Forget(HttpConnection* connection, const std::string& client) {
    m_connections.erase(connection);
    if (const auto it = m_perClient.find(client); it != m_perClient.end() && --it->second == 0) {
        m_perClient.erase(it);
    }
    if (--m_open == 0) {
        std::lock_guard lock(m_drainMutex);
        m_drained.notify_all();
    }
}

void HttpServer::OnLoop(const std::function<void()>& work) {
    std::promise<void> done;
    asio::post(m_io, [&] {
        work();
        done.set_value();
    });
    done.get_future().wait();
}

bool HttpServer::Drain() {
    if (m_stopped) {
        return true;
    }
    OnLoop([this] {
        m_draining = true;
        boost::system::error_code ignored;
        m_acceptor.close(ignored);
        for (HttpConnection* connection : m_connections) {
            connection->OnDrain();
        }
    });
    std::unique_lock lock(m_drainMutex);
    return m_drained.wait_for(lock, m_limits.drainTimeout, [this] { return m_open == 0; });
}

void HttpServer::Stop() {
    if (m_stopped) {
        return;
    }
    m_stopped = true;
    OnLoop([this] {
        m_draining = true;
        boost::system::error_code ignored;
        m_acceptor.close(ignored);
        for (HttpConnection* connection : m_connections) {
            connection->Close();
        }
    });
    // Handlers still running finish first; their answers meet closed connections.
    m_workers.join();
    m_keepRunning.reset();
    m_io.stop();
    m_loop.join();
}
