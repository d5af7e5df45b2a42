#pragma once

#include <iosfwd>
#include <string>
#include <vector>

// The `tapcrawl-server` command line:
//   tapcrawl-server [--db URL] [--listen HOST:PORT] [--secret-file FILE]
//                   [--content DIR] [--static DIR] [--max-body BYTES]
//                   [--allow-origin ORIGIN]... [HTTP limits, see the usage text]
//   tapcrawl-server admin set-version N [--db URL]
// Serving prints "listening on HOST:PORT" once bound, then a line per request
// (method, path, status) on `err`, or the JSON access log with
// --access-log, until SIGINT or SIGTERM; then it finishes the requests under
// way and returns 0. The secret comes from
// --secret-file or TAPCRAWL_SECRET; without one the server does not start.
// A port in use is an error: it returns kFailed and says so on `err`.
class ServerTool {
public:
    static constexpr int kFailed = 1;
    static constexpr int kUsage = 2;
    static constexpr const char* kDefaultDb = "sqlite:tapcrawl-server.sqlite";

    static int Main(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

private:
    static int Serve(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
    static int Admin(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
};
