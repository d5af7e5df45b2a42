#include "online/CloudHttp.h"

#include "online/CloudEndpoint.h"

#include <httplib.h>
#include <cctype>
#include <nlohmann/json.hpp>

namespace {

std::string ServerMessage(const HttpAnswer& answer) {
    const auto json = nlohmann::json::parse(answer.body, nullptr, false);
    if (json.is_object() && json.contains("error") && json["error"].is_string()) {
        return json["error"].get<std::string>();
    }
    return answer.body.substr(0, 200);
}

}  // namespace

HttpAnswer CloudHttp::Send(const std::string& method, const std::string& path, const std::string& body,
                           const std::string& bearer) {
    const std::string base = CloudEndpoint::BaseUrl();
    if (base.empty()) {
        throw CloudError("no hosted service is configured");
    }
    const CloudEndpoint::Timeouts timeouts = CloudEndpoint::GetTimeouts();
    httplib::Client client(base);
    client.set_connection_timeout(timeouts.connectMs / 1000, (timeouts.connectMs % 1000) * 1000);
    client.set_read_timeout(timeouts.readMs / 1000, (timeouts.readMs % 1000) * 1000);
    client.set_write_timeout(timeouts.writeMs / 1000, (timeouts.writeMs % 1000) * 1000);
    client.set_keep_alive(false);
    httplib::Headers headers;
    if (!bearer.empty()) {
        headers.emplace("Authorization", "Bearer " + bearer);
    }
    const char* type = "application/json";
    const auto send = [&]() -> httplib::Result {
        if (method == "GET") {
            return client.Get(path, headers);
        }
        if (method == "PUT") {
            return client.Put(path, headers, body, type);
        }
        if (method == "POST") {
            return client.Post(path, headers, body, type);
        }
        if (method == "DELETE") {
            return client.Delete(path, headers, body, type);
        }
        throw CloudError("unsupported method " + method);
    };
    const httplib::Result result = send();
    if (!result) {
        throw CloudError(method + " " + path + ": " + httplib::to_string(result.error()));
    }
    return HttpAnswer{result->status, result->body};
}

HttpAnswer CloudHttp::Expect2xx(const std::string& method, const std::string& path, const std::string& body,
                                const std::string& bearer) {
    HttpAnswer answer = Send(method, path, body, bearer);
    if (answer.status < 200 || answer.status >= 300) {
        throw CloudError(method + " " + path + ": " + std::to_string(answer.status) + " " + ServerMessage(answer),
                         answer.status);
    }
    return answer;
}

std::string CloudHttp::EscapeSegment(const std::string& segment) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    for (const unsigned char c : segment) {
        if (std::isalnum(c) || c == '-' || c == '_' || c == '~' || c == '.') {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    // "." and ".." would walk the path; escape them whole.
    if (out == "." || out == "..") {
        out = out == "." ? "%2E" : "%2E%2E";
    }
    return out;
}
