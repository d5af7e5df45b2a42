/*
 * Passes log lines to one process-wide sink, which starts as standard output and can be swapped.
 * LogCapture swaps in its own sink and puts the old one back on destruction, so nested captures
 * must end in reverse order.
 */
#include "engine/Log.h"

#include <algorithm>
#include <cstdio>

namespace {

void WriteToStdout(const std::string& line) {
    std::fwrite(line.data(), 1, line.size(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

// The local static is built on first use, so logging works even during another file's static
// initialization.
Log::Sink& CurrentSink() {
    static Log::Sink sink = WriteToStdout;
    return sink;
}

}  // namespace

void Log::Write(std::string_view line) {
    if (CurrentSink()) {
        CurrentSink()(std::string(line));
    }
}

void Log::Write(const std::string& line) {
    if (CurrentSink()) {
        CurrentSink()(line);
    }
}

bool Log::Enabled() { return static_cast<bool>(CurrentSink()); }

Log::Sink Log::SetSink(Sink sink) {
    Sink previous = std::move(CurrentSink());
    CurrentSink() = std::move(sink);
    return previous;
}

LogCapture::LogCapture(bool echo, bool keep) {
    if (!echo && !keep) {
        // Swallowing: no sink at all, so that writers can tell nobody listens.
        m_previous = Log::SetSink(nullptr);
        return;
    }
    // The sink holds `this` and reads m_previous at each call, so it sees the value assigned here
    // after SetSink returns.
    m_previous = Log::SetSink([this, echo, keep](const std::string& line) {
        if (keep) {
            m_lines.push_back(line);
        }
        if (echo && m_previous) {
            m_previous(line);
        }
    });
}

LogCapture::~LogCapture() { Log::SetSink(std::move(m_previous)); }

bool LogCapture::Contains(std::string_view line) const {
    return std::find(m_lines.begin(), m_lines.end(), line) != m_lines.end();
}
