#pragma once

#include <iosfwd>
#include <string>
#include <vector>

// `tapcrawl-load`: simulated players against a tapcrawl-server on loopback,
// then the same work on the store directly, with the figures of both.
class LoadTool {
public:
    static constexpr int kFailed = 1;
    static constexpr int kUsage = 2;

    // `self` is the path this program was started as (to find tapcrawl-server beside it).
    static int Main(const std::string& self, const std::vector<std::string>& args, std::ostream& out,
                    std::ostream& err);
};
