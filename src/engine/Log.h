#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

// The application log: plain lines without levels. By default they go to
// standard output; a sink can redirect them (tests capture them).
class Log {
public:
    using Sink = std::function<void(const std::string&)>;

    static void Write(std::string_view line);
    // The same without copying a line that is a string already.
    static void Write(const std::string& line);
    static void Write(const char* line) { Write(std::string_view(line)); }
    // Installs a sink and returns the one it replaces; an empty sink drops every line.
    static Sink SetSink(Sink sink);
    // Some sink takes the lines: a caller may skip building a line nobody would read.
    static bool Enabled();
};

// Collects every log line written while it lives; restores the previous sink after.
// With echo set, lines are also passed on to the previous sink; without keep,
// they are swallowed instead of collected.
class LogCapture {
public:
    explicit LogCapture(bool echo = false, bool keep = true);
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<std::string>& Lines() const { return m_lines; }
    bool Contains(std::string_view line) const;
    void Clear() { m_lines.clear(); }

private:
    std::vector<std::string> m_lines;
    Log::Sink m_previous;
};
