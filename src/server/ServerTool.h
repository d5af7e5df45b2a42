#pragma once

#include <iosfwd>
#include <string>
#include <vector>

// The `tapcrawl-server` command line:
//   tapcrawl-server [--db URL] [--listen HOST:PORT] [--secret-file FILE]
//                   [--content DIR] [--static DIR] [--max-body BYTES]
//                   [--allow-origin ORIGIN]...
//   tapcrawl-server admin set-version N [--db URL]
// Serving prints "listening on HOST:PORT" once bound, then one line per
// request on `err`, until SIGINT or SIGTERM. The secret comes from
// --secret-file or TAPCRAWL_SECRET; without one the server does not start.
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
