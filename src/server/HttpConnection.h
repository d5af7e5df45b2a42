#pragma once

#include "server/HttpServer.h"

#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/core/tcp_stream.hpp>
#include <boost/beast/http/message.hpp>
#include <boost/beast/http/string_body.hpp>

#include <memory>
#include <string>

// One client connection of an HttpServer, served by one coroutine on the
// event loop: wait for a request (the idle deadline), read its header and
// body (each under its own deadline and limits), let a worker answer it,
// write the answer (under a deadline), and again while the connection is
// kept alive.
class HttpConnection {
public:
    HttpConnection(HttpServer& server, boost::asio::ip::tcp::socket socket, std::string client);
    ~HttpConnection();
    HttpConnection(const HttpConnection&) = delete;
    HttpConnection& operator=(const HttpConnection&) = delete;

    // The coroutine; `self` keeps the connection alive while it runs.
    static boost::asio::awaitable<void> Serve(std::shared_ptr<HttpConnection> self);
    // Loop thread, at shutdown: closes the connection unless a request is under way.
    void OnDrain();
    // Loop thread: closes the connection whatever it is doing.
    void Close();

private:
    enum class eState { Idle, ReadingHeader, ReadingBody, Answering, Writing, Closing };
    using BeastRequest = boost::beast::http::request<boost::beast::http::string_body>;

    boost::asio::awaitable<void> Run();
    // The status a request that read whole would be refused with, 0 when none.
    int Refusal(const BeastRequest& request, std::uint64_t contentLength) const;
    HttpRequest ToRequest(const BeastRequest& request) const;
    // Writes `response`; false when it could not be written in time.
    boost::asio::awaitable<bool> Write(HttpResponse& response, unsigned version, bool head, bool keepAlive,
                                       std::size_t& bodyBytes);
    // Answers a request the limits refused, then closes.
    boost::asio::awaitable<void> Refuse(int status, const BeastRequest& partial, HttpServer::Clock::time_point start);
    // Sends what is queued, then reads and drops what the client still sends
    // for a moment, so that it sees the answer before the connection closes.
    boost::asio::awaitable<void> LingerAndClose();
    // Hands the answer to the `answered` hook on a worker.
    void Report(std::shared_ptr<const HttpRequest> request, HttpResponse response,
                const HttpServer::Delivery& delivery);

    HttpServer& m_server;
    boost::beast::tcp_stream m_stream;
    boost::beast::flat_buffer m_buffer;
    std::string m_client;
    eState m_state = eState::Idle;
};
