#pragma once

#include <filesystem>
#include <iosfwd>

// The far side of a run check: a fresh process that reads one command log on
// its standard input, replays it headlessly on the content under `content`
// and writes one line: "ok <matches> <score> <turn>" or "error <message>".
// It shares nothing with the server that started it: no sockets, no database
// handles, no window, no game in progress.
class RunCheckChild {
public:
    static int Main(std::istream& in, std::ostream& out, const std::filesystem::path& content);
};
