/*
 * Reduces the configured origins to one spelling at construction, then compares a request's Origin
 * header with that set by exact string match. The set is only read afterwards: Decorate adds
 * headers to an answer and Preflight answers OPTIONS. Preflight leaves Access-Control-Allow-Origin
 * to Decorate, which must run on the same response for a browser to accept the preflight.
 */
#include "server/CorsPolicy.h"

#include "server/HttpJson.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <stdexcept>

namespace {

std::string Lower(std::string text) {
    // The lambda takes unsigned char because std::tolower is undefined for the negative values a
    // plain char may hold.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

bool IsHostName(const std::string& host) {
    return !host.empty() && std::all_of(host.begin(), host.end(),
                                        [](unsigned char c) { return std::isalnum(c) || c == '.' || c == '-'; });
}

// "[...]" holding hex digits, colons and dots (an embedded IPv4 address).
bool IsBracketedAddress(const std::string& host) {
    // The size test comes first: it keeps front() and back() off an empty string and refuses "[]",
    // for which all_of over nothing would be true.
    return host.size() > 2 && host.front() == '[' && host.back() == ']' &&
           std::all_of(host.begin() + 1, host.end() - 1,
                       [](unsigned char c) { return std::isxdigit(c) || c == ':' || c == '.'; });
}

}  // namespace

CorsPolicy::CorsPolicy(const std::vector<std::string>& origins) {
    for (const std::string& entry : origins) {
        std::string problem;
        const auto origin = Normalize(entry, problem);
        if (!origin) {
            throw std::runtime_error("the allowed origin \"" + entry + "\" is not scheme://host[:port]: " + problem);
        }
        m_origins.insert(*origin);
    }
}

std::optional<std::string> CorsPolicy::Normalize(const std::string& text, std::string& problem) {
    if (text == "*") {
        problem = "a wildcard would let every site's pages call the service; list each origin";
        return std::nullopt;
    }
    const auto schemeEnd = text.find("://");
    if (schemeEnd == std::string::npos) {
        problem = "it has no scheme";
        return std::nullopt;
    }
    const std::string scheme = Lower(text.substr(0, schemeEnd));
    if (scheme != "http" && scheme != "https") {
        problem = "the scheme is not http or https";
        return std::nullopt;
    }
    const std::string authority = text.substr(schemeEnd + 3);
    if (authority.find_first_of("/?#") != std::string::npos) {
        problem = "an origin has no path, query or fragment (not even a trailing /)";
        return std::nullopt;
    }
    if (authority.find('@') != std::string::npos) {
        problem = "an origin has no user name or password";
        return std::nullopt;
    }
    // The port follows the last colon that is not inside an IPv6 address's brackets.
    const auto closing = authority.rfind(']');
    const auto colon = authority.rfind(':');
    // In "[::1]" the last colon is at 2, before the bracket at 4, so there is no port; in
    // "[::1]:8080" it is at 5, so the port is "8080".
    const bool hasPort = colon != std::string::npos && (closing == std::string::npos || colon > closing);
    const std::string host = Lower(hasPort ? authority.substr(0, colon) : authority);
    if (!IsHostName(host) && !IsBracketedAddress(host)) {
        problem = "the host is empty or has characters a host name does not";
        return std::nullopt;
    }
    std::string port;
    if (hasPort) {
        const std::string digits = authority.substr(colon + 1);
        int number = 0;
        const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
        // from_chars stops at the first character it cannot use without reporting an error, so the
        // end test is what refuses "80x". The empty test covers a bare trailing colon, and a
        // number too large for int arrives as an error.
        if (digits.empty() || error != std::errc() || end != digits.data() + digits.size() || number < 1 ||
            number > 65535) {
            problem = "the port is not a number from 1 to 65535";
            return std::nullopt;
        }
        // A browser leaves the scheme's own port out of the Origin it sends.
        const bool defaultPort = (scheme == "http" && number == 80) || (scheme == "https" && number == 443);
        if (!defaultPort) {
            // Written back from the number, so leading zeros vanish: ":08080" becomes ":8080",
            // which the exact match in Allows needs.
            port = ":" + std::to_string(number);
        }
    }
    return scheme + "://" + host + port;
}

void CorsPolicy::Decorate(const HttpRequest& req, HttpResponse& res) const {
    // With no origins listed the answer does not depend on Origin, so Vary is left as it was.
    if (m_origins.empty()) {
        return;
    }
    // Caches must not hand one origin's answer to another.
    const std::string vary = res.headers.Get("Vary");
    // Extends a Vary a handler has already set instead of replacing it: "Accept" becomes "Accept,
    // Origin".
    res.SetHeader("Vary", vary.empty() ? "Origin" : vary + ", Origin");
    const std::string origin = req.Header("Origin");
    if (Allows(origin)) {
        res.SetHeader("Access-Control-Allow-Origin", origin);
    }
}

void CorsPolicy::Preflight(const HttpRequest& req, HttpResponse& res) const {
    if (!req.HasHeader("Origin")) {
        res.status = 204;
        res.SetHeader("Allow", std::string(kAllowedMethods) + ", OPTIONS");
        return;
    }
    if (!Allows(req.Header("Origin"))) {
        HttpJson::Error(res, 403, "this origin may not call the service from a browser");
        return;
    }
    res.status = 204;
    res.SetHeader("Access-Control-Allow-Methods", kAllowedMethods);
    res.SetHeader("Access-Control-Allow-Headers", kAllowedHeaders);
    // A browser may reuse the preflight answer for this long, so a change to the allowed methods
    // or headers can reach it up to 600 seconds late.
    res.SetHeader("Access-Control-Max-Age", std::to_string(kPreflightSeconds));
}
