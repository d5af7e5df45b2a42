/*
 * Carries out one HTTP exchange with a blocking client and reports it through a single call of
 * done. The client and headers are locals of Send, so exchanges on different worker threads share
 * no state here.
 */
#include "online/httplib/HttplibBackend.h"

#include <httplib.h>

// The fetch backend defines this same function, so a build links only one of the two.
IHttpBackend& IHttpBackend::Default() {
    static HttplibBackend backend;
    return backend;
}

void HttplibBackend::Send(const HttpCall& request, DoneDelegate done) {
    httplib::Client client(request.baseUrl);
    // The setters take whole seconds plus microseconds: 2500 ms becomes 2 s and 500000 µs.
    client.set_connection_timeout(request.connectMs / 1000, (request.connectMs % 1000) * 1000);
    client.set_read_timeout(request.readMs / 1000, (request.readMs % 1000) * 1000);
    client.set_write_timeout(request.writeMs / 1000, (request.writeMs % 1000) * 1000);
    client.set_keep_alive(false);
    httplib::Headers headers;
    if (!request.bearer.empty()) {
        headers.emplace("Authorization", "Bearer " + request.bearer);
    }
    const char* type = "application/json";
    const auto exchange = [&]() -> httplib::Result {
        if (request.method == "GET") {
            return client.Get(request.path, headers);
        }
        if (request.method == "PUT") {
            return client.Put(request.path, headers, request.body, type);
        }
        if (request.method == "POST") {
            return client.Post(request.path, headers, request.body, type);
        }
        return client.Delete(request.path, headers, request.body, type);
    };
    // The exchange lambda treats whatever is not GET, PUT or POST as a DELETE, so other methods
    // have to be turned away before it is called.
    if (request.method != "GET" && request.method != "PUT" && request.method != "POST" && request.method != "DELETE") {
        done(HttpResult{false, 0, "", "unsupported method " + request.method});
        return;
    }
    const httplib::Result result = exchange();
    // False only when no response arrived. A 404 or 500 is still a response and is passed on below
    // as answered, with its status.
    if (!result) {
        done(HttpResult{false, 0, "", httplib::to_string(result.error())});
        return;
    }
    done(HttpResult{true, result->status, result->body, ""});
}
