#pragma once

#include <chrono>
#include <cstddef>

// What one client may cost the HTTP layer. A connection that breaks a limit
// is answered (408, 413, 414, 431) and closed; one over a connection cap is
// closed at once. Idle and slow connections cost memory, never a thread.
struct HttpLimits {
    using Duration = std::chrono::milliseconds;

    // Open connections in all, and from one client address.
    std::size_t maxConnections = 10000;
    std::size_t maxConnectionsPerClient = 256;
    // The request line and the header fields together, in bytes; and the number of fields.
    std::size_t maxHeaderBytes = 16 * 1024;
    std::size_t maxHeaderFields = 100;
    // The request target (path and query), in bytes.
    std::size_t maxTargetBytes = 8 * 1024;
    // From a request's first byte to the end of its header; then for its body.
    Duration headerTimeout{5000};
    Duration bodyTimeout{10000};
    // A kept-alive connection waiting for its next request.
    Duration idleTimeout{30000};
    // Writing one answer.
    Duration writeTimeout{10000};
    // At shutdown: how long requests already under way may take to finish.
    Duration drainTimeout{10000};
    // Threads that run the route handlers; 0 = one per core, at least 4.
    std::size_t workers = 0;
};
