#pragma once

#include "server/HttpHeaders.h"

#include <string>
#include <utility>
#include <vector>

// One request as the routes see it, read whole by the HTTP layer.
struct HttpRequest {
    using Pairs = std::vector<std::pair<std::string, std::string>>;

    std::string method;  // as sent: "GET", "PUT", ...
    // The request target as sent: the path and the query, nothing decoded.
    std::string target;
    // The target's path, percent escapes decoded.
    std::string path;
    // The target's query, names and values decoded ('+' is a space).
    Pairs query;
    // What the route's pattern captured, by the names in the pattern.
    Pairs pathParams;
    // The pattern of the route that answered ("" until one did).
    std::string route;
    HttpHeaders headers;
    std::string body;
    // The peer's IP address.
    std::string clientAddress;
    bool keepAlive = true;

    // Fills target, path and query from a request target.
    void SetTarget(std::string text);

    bool HasHeader(std::string_view name) const { return headers.Has(name); }
    std::string Header(std::string_view name) const { return headers.Get(name); }
    bool HasQuery(std::string_view name) const;
    // The first value of the query parameter `name`; "" when there is none.
    std::string Query(std::string_view name) const;
    std::string PathParam(std::string_view name) const;

    // `text` with its %XX escapes decoded (and '+' as a space when `plusIsSpace`);
    // a '%' that starts no escape stays as it is.
    static std::string Decode(std::string_view text, bool plusIsSpace);
};
