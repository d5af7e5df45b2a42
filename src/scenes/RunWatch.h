#pragma once

#include "command/CommandLog.h"

#include <filesystem>
#include <optional>
#include <string>
#include <utility>

class World;

// What a watched run is, shown above the watch bar: whose run, which hero,
// its score and when it was played.
struct WatchTitle {
    std::string player;  // empty: the player's own run
    int hero = 0;
    int score = 0;
    std::string date;    // as it is shown, e.g. "2027-01-04 07:58"
};

// The door to watching a run: a command log from any source (a file, a
// text, one already read) and its title. Opening a watch loads the play
// screen, which takes the request and plays the log back read-only; when
// the viewer leaves, `returnScene` opens. A world service (the app owns one).
class RunWatch {
public:
    struct Request {
        CommandLog log;
        WatchTitle title;
        std::string returnScene;
    };

    // Opens the play screen watching `log`. False with `error` set when the
    // world has no RunWatch or the log was played on other content (it
    // would not replay to the same run).
    static bool Open(World& world, CommandLog log, WatchTitle title, std::string returnScene, std::string& error);
    static bool OpenText(World& world, const std::string& json, WatchTitle title, std::string returnScene,
                         std::string& error);
    static bool OpenFile(World& world, const std::filesystem::path& file, WatchTitle title, std::string returnScene,
                         std::string& error);
    // The title a log gives by itself: its hero and recorded score.
    static WatchTitle TitleOf(const CommandLog& log);

    void Put(Request request) { m_pending = std::move(request); }
    // The watch the next play screen shows, once.
    std::optional<Request> Take();

    // A ranked run to fetch and watch as soon as a screen can (a shared link opened the game).
    void PutShared(std::string runId) { m_sharedRunId = std::move(runId); }
    // The run asked for, once; "" when there is none.
    std::string TakeShared() { return std::exchange(m_sharedRunId, std::string()); }

private:
    std::optional<Request> m_pending;
    std::string m_sharedRunId;
};
