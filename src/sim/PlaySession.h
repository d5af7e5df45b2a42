#pragma once

#include "command/CommandLog.h"
#include "engine/Log.h"
#include "engine/ResourceStore.h"
#include "engine/World.h"
#include "platform/headless/HeadlessPlatform.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class CardHero;
class SceneObject;
class Stage;

// How a play session is opened.
struct SessionOptions {
    // The content folder (its tables under Json/).
    std::filesystem::path content = ResourceStore::DefaultRoot();
    // The content's fingerprint when the caller knows it already; computed when empty.
    std::string contentHash;
    // Keep the log lines and sound cues for the state reports; a bot run drops both.
    bool capture = true;
    // Log every command with the state hash it comes to rest on; a batch that keeps no logs skips the hashing.
    bool hashes = true;
    // A store on `content` that the sessions of a batch share: it keeps the
    // pictures and clips it has looked up on disk. A session makes its own when
    // none is given (or it has another root).
    std::shared_ptr<ResourceStore> resources;

    // The options of a batch of bot runs on `content`: nothing captured, one
    // resource store for all, the fingerprint (worked out when not given) once.
    static SessionOptions ForBatch(std::filesystem::path content, std::string contentHash = {});
};

// One headless run of the game: a world on the headless platform with the
// root services and the content tables, the play screen with its stage and a
// skill panel, and the run's command log. The fake clock advances only when
// frames are stepped, one 1/60 s frame at a time, as fast as the host allows.
// The engine keeps its world, random streams and root services process-wide,
// so only one session may be open at a time.
class PlaySession {
public:
    // The longest a stage may take to come to rest after one command.
    static constexpr float kRestLimitSeconds = 60.0f;

    // Opens a session on `options.content`; none with `error` set when the tables do not load.
    static std::unique_ptr<PlaySession> Open(const SessionOptions& options, std::string& error);
    ~PlaySession() = default;
    PlaySession(const PlaySession&) = delete;
    PlaySession& operator=(const PlaySession&) = delete;

    // Starts a run: seeds the rule and cosmetic streams from `seed`, chooses
    // the hero, builds a new play screen and deals the first board. False with
    // `error` set when no hero has the id `hero`, or the board does not come to rest.
    bool Start(std::uint64_t seed, int hero, std::string& error);

    Stage& GetStage() const { return *m_stage; }
    CardHero* Hero() const;
    World& GetWorld() { return m_world; }
    const std::filesystem::path& ContentRoot() const { return m_resources->Root(); }
    const std::string& ContentHash() const { return m_log.content; }

    // The run's log: the commands so far, with the run's current score and turn as its final figures.
    CommandLog Log() const;
    // The figures of the run a retry is about to leave: a log the retry ends
    // keeps them, as the window's does.
    void NoteLeftWith(int score, int turn) { m_leftWith = {score, turn}; }
    const std::vector<Command>& Commands() const { return m_log.commands; }
    // Hashes()[i]: the state hash at rest after Commands()[i].
    const std::vector<std::optional<std::uint64_t>>& Hashes() const { return m_log.hashes; }
    bool HashesCommands() const { return m_hashes; }
    // Logs `command` with the state hash the stage rests on after it, when it has come to rest.
    void Record(const Command& command, std::optional<std::uint64_t> hash) {
        m_log.commands.push_back(command);
        m_log.hashes.push_back(hash);
    }

    // No slide runs, no card animates, no step sequence of the stage runs or
    // waits (the item offer's delay included).
    bool AtRest() const;
    // Steps frames until the stage is at rest; false when it is not within `maxSeconds`.
    bool RunUntilRest(float maxSeconds = kRestLimitSeconds);
    void StepFrames(int frames);

    // The log lines written and the sound cues played since the last call (empty without capture).
    std::vector<std::string> TakeLogLines();
    std::vector<std::string> TakeCues();

private:
    explicit PlaySession(const SessionOptions& options);
    void CloseScreen();

    bool m_capture;
    bool m_hashes;
    // Declared before the world, so that it still takes the lines the world writes as it ends.
    // Without capture it only keeps them off the standard output.
    LogCapture m_logCapture;
    HeadlessPlatform m_platform;
    std::shared_ptr<ResourceStore> m_resources;
    World m_world;
    SceneObject* m_screen = nullptr;
    Stage* m_stage = nullptr;
    CommandLog m_log;
    std::optional<std::pair<int, int>> m_leftWith;
};
