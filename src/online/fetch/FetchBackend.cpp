#include "online/fetch/FetchBackend.h"

#include <emscripten/fetch.h>

#include <cstring>
#include <memory>
#include <vector>

namespace {

// What one fetch keeps alive until its answer: the texts its attributes point
// into and the delegate to call.
struct Exchange {
    std::string authorization;
    std::string body;
    std::vector<const char*> headers;
    IHttpBackend::DoneDelegate done;
};

void Finish(emscripten_fetch_t* fetch) {
    std::unique_ptr<Exchange> exchange(static_cast<Exchange*>(fetch->userData));
    HttpResult result;
    // Status 0: no answer at all (refused, unreachable, timed out or blocked
    // by the browser); any other status is the server's, 2xx or not.
    if (fetch->status != 0) {
        result.answered = true;
        result.status = fetch->status;
        result.body.assign(fetch->data, static_cast<std::size_t>(fetch->numBytes));
    } else {
        result.error = "no answer from the server";
    }
    emscripten_fetch_close(fetch);
    exchange->done(std::move(result));
}

}  // namespace

IHttpBackend& IHttpBackend::Default() {
    static FetchBackend backend;
    return backend;
}

void FetchBackend::Send(const HttpCall& request, DoneDelegate done) {
    auto exchange = std::make_unique<Exchange>();
    exchange->done = std::move(done);
    exchange->body = request.body;
    exchange->headers = {"Content-Type", "application/json"};
    if (!request.bearer.empty()) {
        exchange->authorization = "Bearer " + request.bearer;
        exchange->headers.push_back("Authorization");
        exchange->headers.push_back(exchange->authorization.c_str());
    }
    exchange->headers.push_back(nullptr);

    emscripten_fetch_attr_t attr;
    emscripten_fetch_attr_init(&attr);
    std::strncpy(attr.requestMethod, request.method.c_str(), sizeof(attr.requestMethod) - 1);
    attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
    // One timeout covers the whole exchange in a browser.
    attr.timeoutMSecs = static_cast<unsigned>(request.connectMs + request.readMs);
    attr.requestHeaders = exchange->headers.data();
    if (request.method != "GET") {
        attr.requestData = exchange->body.data();
        attr.requestDataSize = exchange->body.size();
    }
    attr.onsuccess = Finish;
    attr.onerror = Finish;
    attr.userData = exchange.release();
    const std::string url = request.baseUrl + request.path;
    emscripten_fetch(&attr, url.c_str());
}
