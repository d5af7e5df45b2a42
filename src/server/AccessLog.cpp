/*
 * Formats a request and its response as one JSON string without a trailing newline, with Timestamp
 * and Printable preparing the time and the raw text, and leaves the writing to the caller.
 */
#include "server/AccessLog.h"

#include <nlohmann/json.hpp>

#include <cstdio>
#include <ctime>

namespace {

// UTC with milliseconds: 2024-05-01T12:34:56.789Z.
std::string Timestamp(std::chrono::system_clock::time_point at) {
    // One count serves both parts: 1714566896789 gives the second 1714566896 and leaves 789 for
    // the fraction.
    const auto milliseconds =
        std::chrono::duration_cast<std::chrono::milliseconds>(at.time_since_epoch()).count();
    const std::time_t seconds = static_cast<std::time_t>(milliseconds / 1000);
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char text[80];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", utc.tm_year + 1900, utc.tm_mon + 1,
                  utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec, static_cast<int>(milliseconds % 1000));
    return text;
}

}  // namespace

std::string AccessLog::Printable(const std::string& text) {
    std::string out;
    for (const char c : text) {
        // Where char is signed, bytes from 0x80 up would be negative and spoil the comparison and
        // the table index. A newline becomes %0A.
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte >= 0x7f) {
            static constexpr char kHex[] = "0123456789ABCDEF";
            out += {'%', kHex[byte >> 4], kHex[byte & 15]};
        } else {
            out += c;
        }
    }
    return out;
}

std::string AccessLog::Line(const HttpRequest& req, const HttpResponse& res, std::size_t bodyBytes,
                            std::chrono::steady_clock::duration duration, std::chrono::system_clock::time_point at) {
    // ordered_json keeps the keys in this order. An empty route is written as null.
    nlohmann::ordered_json line = {
        {"time", Timestamp(at)},
        {"client", req.clientAddress},
        {"method", Printable(req.method)},
        {"route", req.route.empty() ? nlohmann::ordered_json() : nlohmann::ordered_json(req.route)},
        {"path", Printable(req.path)},
        {"status", res.status},
        {"bytes", bodyBytes},
        {"duration_ms", std::chrono::duration<double, std::milli>(duration).count()},
    };
    if (!res.error.empty()) {
        line["error"] = Printable(res.error);
    }
    // dump throws on invalid UTF-8; the fields passed through Printable are plain ASCII by now.
    return line.dump();
}
