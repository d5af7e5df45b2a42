/*
 * Matches a method and a path against the routes in the order they were added. Add cuts a pattern
 * into segments once, and Find has Fits walk each candidate's segments along the path. The first
 * fit wins, so a literal route must be added before a parameter route that would also take its
 * path.
 */
#include "server/HttpRouter.h"

#include <algorithm>
#include <stdexcept>

namespace {

std::vector<std::string> Segments(const std::string& path) {
    std::vector<std::string> segments;
    // Starts behind the leading slash. "/" gives one empty segment and "/a/" gives "a" and "", so
    // a trailing slash counts.
    std::size_t start = 1;
    while (start <= path.size()) {
        const auto slash = path.find('/', start);
        const auto end = slash == std::string::npos ? path.size() : slash;
        segments.push_back(path.substr(start, end - start));
        start = end + 1;
    }
    return segments;
}

bool IsParam(const std::string& segment) {
    return segment.size() > 2 && segment.front() == '{' && segment.back() == '}';
}

bool IsRest(const std::string& segment) { return IsParam(segment) && segment[segment.size() - 2] == '*'; }

std::string ParamName(const std::string& segment) {
    // Cuts the braces and the star: "{id}" gives "id" and "{path*}" gives "path".
    return segment.substr(1, segment.size() - (IsRest(segment) ? 3 : 2));
}

}  // namespace

void HttpRouter::Add(const std::string& method, const std::string& pattern, Handler handler) {
    if (!pattern.starts_with('/')) {
        throw std::logic_error("a route's pattern starts with '/': " + pattern);
    }
    Route route{method, pattern, Segments(pattern), std::move(handler)};
    // Fits returns at a rest segment, so segments after it would never be compared.
    for (std::size_t i = 0; i + 1 < route.segments.size(); ++i) {
        if (IsRest(route.segments[i])) {
            throw std::logic_error("only the last segment of a route may take the rest of the path: " + pattern);
        }
    }
    m_routes.push_back(std::move(route));
}

bool HttpRouter::Fits(const Route& route, const std::string& path, HttpRequest::Pairs& params) {
    if (!path.starts_with('/')) {
        return false;
    }
    // Find reuses one list for all candidates; clearing it drops what a route that failed halfway
    // had captured.
    params.clear();
    std::size_t start = 1;
    for (std::size_t i = 0; i < route.segments.size(); ++i) {
        const std::string& segment = route.segments[i];
        // The path has run out of segments. For "/v1/db/{path*}", "/v1/db" fails here, while
        // "/v1/db/" fits with an empty rest.
        if (start > path.size()) {
            return false;
        }
        if (IsRest(segment)) {
            params.emplace_back(ParamName(segment), path.substr(start));
            return true;
        }
        const auto slash = path.find('/', start);
        const auto end = slash == std::string::npos ? path.size() : slash;
        const std::string part = path.substr(start, end - start);
        if (IsParam(segment)) {
            if (part.empty()) {
                return false;
            }
            params.emplace_back(ParamName(segment), part);
        } else if (part != segment) {
            return false;
        }
        start = end + 1;
    }
    // True when the last segment compared ended the path; "/a/b" against "/a" stops at 3, not 5,
    // and fails.
    return start == path.size() + 1;
}

std::optional<HttpRouter::Match> HttpRouter::Find(const std::string& method, const std::string& path) const {
    const std::string wanted = method == "HEAD" ? "GET" : method;
    Match match;
    for (const Route& route : m_routes) {
        if (route.method == wanted && Fits(route, path, match.params)) {
            // Points into m_routes, so a later Add may leave it dangling.
            match.handler = &route.handler;
            match.route = route.pattern;
            return match;
        }
    }
    return std::nullopt;
}

std::vector<std::string> HttpRouter::Patterns() const {
    std::vector<std::string> patterns;
    for (const Route& route : m_routes) {
        // One pattern may be registered under several methods.
        if (std::find(patterns.begin(), patterns.end(), route.pattern) == patterns.end()) {
            patterns.push_back(route.pattern);
        }
    }
    return patterns;
}
