/*
 * Runs one client connection as a coroutine that reads a request, has a worker produce the answer,
 * writes it and starts over. Run drives this loop and keeps m_state current, which OnDrain reads
 * to tell a waiting connection from a busy one. Deadlines are set on m_stream ahead of its reads
 * and writes; one that passes ends the operation with an error, and the loop winds down. Bytes
 * read beyond one request stay in m_buffer for the next round. A request that breaks a limit or
 * does not parse goes through Refuse, after which the loop ends.
 */
#include "server/HttpConnection.h"

#include <boost/asio/co_spawn.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/redirect_error.hpp>
#include <boost/asio/use_awaitable.hpp>
#include <boost/beast/core/string.hpp>
#include <boost/beast/http/empty_body.hpp>
#include <boost/beast/http/error.hpp>
#include <boost/beast/http/parser.hpp>
#include <boost/beast/http/read.hpp>
#include <boost/beast/http/write.hpp>

#include <array>
#include <iterator>
#include <limits>

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;

namespace {

constexpr auto kAwait = asio::use_awaitable;
constexpr std::size_t kReadChunk = 4096;
// Room beyond the header limit for a body chunk or pipelined requests.
constexpr std::size_t kBufferSlack = 64 * 1024;
// After a refusal: how long, and how much, the client may still send before the connection closes.
constexpr auto kLinger = std::chrono::seconds(2);
constexpr std::size_t kMaxLingerBytes = 1024 * 1024;

// HTTP gives these statuses no body, so Write leaves out both the body and its Content-Length for
// them.
bool HasNoBody(int status) { return (status >= 100 && status < 200) || status == 204 || status == 304; }

// A request that does not parse; anything else that ends a read (end of
// stream, a deadline, a reset, a shutdown) closes without an answer.
bool IsMalformed(const boost::system::error_code& error) {
    // Parser errors share one category, which sets them apart from socket errors and timeouts. The
    // two excluded codes belong to that category too, but mean that the client stopped sending.
    return error.category() == http::make_error_code(http::error::bad_target).category() &&
           error != http::error::end_of_stream && error != http::error::partial_message;
}

}  // namespace

// With the default limits the buffer may grow to 16 KiB + 64 KiB = 80 KiB; a header read that
// needs more ends in buffer_overflow, which Run answers with 431.
HttpConnection::HttpConnection(HttpServer& server, asio::ip::tcp::socket socket, std::string client)
    : m_server(server), m_stream(std::move(socket)), m_buffer(server.m_limits.maxHeaderBytes + kBufferSlack),
      m_client(std::move(client)) {}

HttpConnection::~HttpConnection() { m_server.Forget(this, m_client); }

asio::awaitable<void> HttpConnection::Serve(std::shared_ptr<HttpConnection> self) { co_await self->Run(); }

void HttpConnection::OnDrain() {
    // In these two states the connection waits for a request that has not fully arrived.
    // Cancelling makes the pending read fail, and Run then leaves its loop without an answer. In
    // the later states the request goes on, and Run looks at m_draining itself.
    if (m_state == eState::Idle || m_state == eState::ReadingHeader) {
        m_stream.cancel();
    }
}

void HttpConnection::Close() { m_stream.close(); }

asio::awaitable<void> HttpConnection::Run() {
    const HttpLimits& limits = m_server.m_limits;
    boost::system::error_code error;
    bool first = true;
    for (;;) {
        if (m_buffer.size() == 0) {
            // Catches a drain that began while the last answer was being written, when OnDrain
            // left the connection alone.
            if (m_server.m_draining) {
                break;
            }
            m_state = eState::Idle;
            // A new connection gets the header deadline for its first bytes; the longer idle one
            // (30 s against 5 s by default) is for a client that has already sent a request.
            m_stream.expires_after(first ? limits.headerTimeout : limits.idleTimeout);
            const std::size_t got =
                co_await m_stream.async_read_some(m_buffer.prepare(kReadChunk), asio::redirect_error(kAwait, error));
            if (error) {
                break;
            }
            // The first bytes must be committed, or the header parser, which takes its input from
            // m_buffer before reading more, would miss them.
            m_buffer.commit(got);
        }
        first = false;
        // The clock starts once there are bytes to parse, so idle time does not count towards the
        // reported duration.
        const auto start = HttpServer::Clock::now();
        m_state = eState::ReadingHeader;
        http::request_parser<http::string_body> parser;
        parser.header_limit(static_cast<std::uint32_t>(limits.maxHeaderBytes));
        // The body's size is checked once the whole header is in, so that a
        // 413 is decided with every header field at hand (Origin for CORS).
        // (Boost 1.74 takes an empty limit for a limit of zero.)
        parser.body_limit(std::numeric_limits<std::uint64_t>::max());
        m_stream.expires_after(limits.headerTimeout);
        co_await http::async_read_header(m_stream, m_buffer, parser, asio::redirect_error(kAwait, error));
        if (error == http::error::header_limit || error == http::error::buffer_overflow) {
            co_await Refuse(431, parser.get(), start);
            break;
        }
        if (error) {
            if (IsMalformed(error)) {
                co_await Refuse(400, parser.get(), start);
            }
            break;
        }
        // A chunked body declares no length and passes here as 0; the body limit set before the
        // body is read catches it instead.
        if (const int status = Refusal(parser.get(), parser.content_length().value_or(0))) {
            co_await Refuse(status, parser.get(), start);
            break;
        }
        m_state = eState::ReadingBody;
        if (!parser.is_done()) {
            // The client holds its body back until told to go on. Asking for it after the checks
            // above spares it from sending a body that its declared length already rules out.
            if (beast::iequals(parser.get()[http::field::expect], "100-continue")) {
                http::response<http::empty_body> proceed{http::status::continue_, parser.get().version()};
                m_stream.expires_after(limits.writeTimeout);
                co_await http::async_write(m_stream, proceed, asio::redirect_error(kAwait, error));
                if (error) {
                    break;
                }
            }
            parser.body_limit(m_server.m_maxBodyBytes);
            m_stream.expires_after(limits.bodyTimeout);
            co_await http::async_read(m_stream, m_buffer, parser, asio::redirect_error(kAwait, error));
            if (error == http::error::body_limit) {
                co_await Refuse(413, parser.get(), start);
                break;
            }
            if (error) {
                if (IsMalformed(error)) {
                    co_await Refuse(400, parser.get(), start);
                }
                break;
            }
        }
        const unsigned version = parser.get().version();
        auto request = std::make_shared<HttpRequest>(ToRequest(parser.get()));
        // ToRequest leaves the body out, so it can be moved here rather than copied.
        request->body = std::move(parser.get().body());

        m_state = eState::Answering;
        const HttpServer::Hooks& hooks = m_server.m_hooks;
        // The shared request outlives the worker's call and is used again by Report. The closure
        // itself is handed to co_spawn, because a lambda coroutine reaches its captures through
        // the closure object.
        auto answer = [request, &hooks]() -> asio::awaitable<HttpResponse> { co_return hooks.answer(*request); };
        HttpResponse response = co_await asio::co_spawn(m_server.m_workers, std::move(answer), kAwait);

        // Read after the worker is done, so a drain that began meanwhile turns this answer into
        // the connection's last.
        const bool keepAlive = request->keepAlive && !m_server.m_draining;
        m_state = eState::Writing;
        HttpServer::Delivery delivery;
        delivery.written = co_await Write(response, version, request->method == "HEAD", keepAlive, delivery.bodyBytes);
        delivery.duration = HttpServer::Clock::now() - start;
        Report(request, std::move(response), delivery);
        if (!delivery.written || !keepAlive) {
            break;
        }
    }
    m_state = eState::Closing;
    // The error overload keeps a socket the client has already dropped from throwing here.
    m_stream.socket().shutdown(asio::ip::tcp::socket::shutdown_both, error);
    m_stream.close();
}

// The first broken limit decides the status: with the default limits, a request of 101 fields gets
// 431 even if its target or body is too large as well.
int HttpConnection::Refusal(const BeastRequest& request, std::uint64_t contentLength) const {
    const HttpLimits& limits = m_server.m_limits;
    if (static_cast<std::size_t>(std::distance(request.begin(), request.end())) > limits.maxHeaderFields) {
        return 431;
    }
    if (request.target().size() > limits.maxTargetBytes) {
        return 414;
    }
    return contentLength > m_server.m_maxBodyBytes ? 413 : 0;
}

HttpRequest HttpConnection::ToRequest(const BeastRequest& in) const {
    HttpRequest out;
    out.method = std::string(in.method_string());
    out.SetTarget(std::string(in.target()));
    for (const auto& field : in) {
        out.headers.Add(field.name_string(), field.value());
    }
    out.clientAddress = m_client;
    out.keepAlive = in.keep_alive();
    return out;
}

asio::awaitable<bool> HttpConnection::Write(HttpResponse& response, unsigned version, bool head, bool keepAlive,
                                            std::size_t& bodyBytes) {
    http::response<http::string_body> out;
    out.result(static_cast<unsigned>(response.status));
    out.version(version);
    for (const auto& [name, value] : response.headers) {
        // insert keeps fields that repeat a name, such as two Set-Cookie fields, where set would
        // keep one.
        out.insert(name, value);
    }
    out.keep_alive(keepAlive);
    bodyBytes = 0;
    if (!HasNoBody(response.status)) {
        // A HEAD answer tells the length of the body a GET would get.
        out.content_length(response.body.size());
        if (!head) {
            // The size is taken before the move, which leaves the response without its body; from
            // then on bodyBytes carries the length to the `answered` hook.
            bodyBytes = response.body.size();
            out.body() = std::move(response.body);
        }
    }
    boost::system::error_code error;
    m_stream.expires_after(m_server.m_limits.writeTimeout);
    co_await http::async_write(m_stream, out, asio::redirect_error(kAwait, error));
    co_return !error;
}

asio::awaitable<void> HttpConnection::Refuse(int status, const BeastRequest& partial,
                                             HttpServer::Clock::time_point start) {
    // Closing makes OnDrain leave the connection alone, so a shutdown does not cut the refusal
    // off.
    m_state = eState::Closing;
    const auto request = std::make_shared<const HttpRequest>(ToRequest(partial));
    HttpResponse response = m_server.m_hooks.refuse(*request, status);
    HttpServer::Delivery delivery;
    // The request may have failed before its version was parsed, so the answer goes out as
    // HTTP/1.1. The rest of the input cannot be relied on to start a new request, hence no
    // keep-alive.
    delivery.written = co_await Write(response, 11, false, false, delivery.bodyBytes);
    delivery.duration = HttpServer::Clock::now() - start;
    Report(request, std::move(response), delivery);
    if (delivery.written) {
        co_await LingerAndClose();
    }
}

asio::awaitable<void> HttpConnection::LingerAndClose() {
    boost::system::error_code error;
    // Closing a socket with unread input can make TCP send a reset, which may destroy the answer
    // before the client has read it. So the sending side ends first and the input is drained.
    m_stream.socket().shutdown(asio::ip::tcp::socket::shutdown_send, error);
    // Set once for the whole loop: a client that keeps trickling bytes does not extend it.
    m_stream.expires_after(kLinger);
    std::array<char, 4096> sink;
    std::size_t dropped = 0;
    while (!error && dropped < kMaxLingerBytes) {
        dropped += co_await m_stream.async_read_some(asio::buffer(sink), asio::redirect_error(kAwait, error));
    }
}

void HttpConnection::Report(std::shared_ptr<const HttpRequest> request, HttpResponse response,
                            const HttpServer::Delivery& delivery) {
    if (!m_server.m_hooks.answered) {
        return;
    }
    // The posted work owns the request and the response and copies `delivery`, so it does not need
    // this connection to live on. It does refer to the server's hooks, which must outlast it.
    asio::post(m_server.m_workers,
               [&hooks = m_server.m_hooks, request = std::move(request), response = std::move(response), delivery] {
                   hooks.answered(*request, response, delivery);
               });
}
