/*
 * Carries a command log from the screen that chose it to the play screen that replays it. OpenText
 * and OpenFile turn their source into a log and pass it to Open, which checks it, stores the
 * request and loads the scene. Take hands the request over on the other side.
 */
#include "scenes/RunWatch.h"

#include "command/ContentHash.h"
#include "engine/World.h"
#include "scenes/GameScenes.h"

bool RunWatch::Open(World& world, CommandLog log, WatchTitle title, std::string returnScene, std::string& error) {
    RunWatch* watch = world.Service<RunWatch>();
    if (!watch) {
        error = "this screen cannot watch runs";
        return false;
    }
    const std::string content = ContentHash::Of(world.Resources().Root());
    // Checked before anything is stored, so a refused log leaves the current scene and a waiting
    // request as they were.
    if (log.content != content) {
        error = "the run was played on other content (" + log.content + "), this game has " + content;
        return false;
    }
    // Stored before the load, so the request is there when the play screen asks for it.
    watch->Put({std::move(log), std::move(title), std::move(returnScene)});
    world.LoadScene(GameScenes::Main);
    return true;
}

bool RunWatch::OpenText(World& world, const std::string& json, WatchTitle title, std::string returnScene,
                        std::string& error) {
    std::optional<CommandLog> log = CommandLog::FromJson(json, error);
    // If reading failed, Open is not called and the error stays as the reader left it.
    return log && Open(world, std::move(*log), std::move(title), std::move(returnScene), error);
}

bool RunWatch::OpenFile(World& world, const std::filesystem::path& file, WatchTitle title, std::string returnScene,
                        std::string& error) {
    std::optional<CommandLog> log = CommandLog::Load(file, error);
    return log && Open(world, std::move(*log), std::move(title), std::move(returnScene), error);
}

WatchTitle RunWatch::TitleOf(const CommandLog& log) {
    WatchTitle title;
    title.hero = log.hero;
    title.score = log.finalScore;
    return title;
}

std::optional<RunWatch::Request> RunWatch::Take() {
    std::optional<Request> request = std::move(m_pending);
    // Moving from an optional leaves it engaged, so without the reset a second call would return
    // an emptied request.
    m_pending.reset();
    return request;
}
